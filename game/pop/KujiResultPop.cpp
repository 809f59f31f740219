/*
 * Plays the result of a three-prize draw as a small state machine and leaves taps as bits in
 * buttonFlg for the owner. _start fills the prize slots while they are still hidden, then
 * play_loop moves animStat from drop through pause, roll and fade to shown, one small step per
 * call. skipAnimation cuts this short through reveal, which sets the final picture without the
 * fade. A light made visible in _start marks a first prize for all later states. _start must run
 * before play_loop, because opening records the resting height that the drop aims at.
 */
#include "game/pop/KujiResultPop.h"

#include <string>

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/SoundMaster.h"
#include "game/lib/Tutility.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

KujiResultPop::KujiResultPop() {
  closeButton = find<rt::MovieClip>("closeButton");
  skipButton = find<rt::MovieClip>("skipButton");
  adDummy = find<rt::MovieClip>("adDummy");
  animationMC = find<rt::MovieClip>("animationMC");
  garapon = find<rt::MovieClip>("animationMC.garapon");
  fade = find<rt::MovieClip>("animationMC.fade");
  logo = find<rt::MovieClip>("animationMC.logo");
  kirakira = find<rt::MovieClip>("animationMC.kirakira");
  if (auto* clicks = main ? main->myClickManager.get() : nullptr) {
    if (closeButton)
      clicks->addEventListener(closeButton, [this](rt::MouseEvent&) { buttonFlg |= 1; });
    if (skipButton)
      clicks->addEventListener(skipButton, [this](rt::MouseEvent&) { buttonFlg |= 2; });
  }
  registerButtons({closeButton, skipButton});
  // Slots run from 1 to ELEMENT_NUM, like the prize array that _start receives; slot 0 is not
  // filled.
  for (std::int32_t i = 1; i <= ELEMENT_NUM; ++i) {
    const std::string n = std::to_string(i);
    balls[i] = find<rt::MovieClip>("animationMC.garapon.ball" + n);
    lights[i] = find<rt::MovieClip>("animationMC.light" + n);
    elements[i] = find<rt::MovieClip>("animationMC.element" + n);
    // Balls, lights and cards all start hidden. The cards appear in the fade or in reveal, and a
    // light only if _start finds a first prize.
    for (const auto& o : {balls[i], lights[i], elements[i]}) {
      corvalt::McUtil::disableTap(o);
      if (o) o->setVisible(false);
    }
    elementBitmap[i] = rt::make<rt::Bitmap>(nullptr, true);
    // Child index 0 puts the picture beneath the card's other children, so the rank text is drawn
    // over it.
    if (elements[i]) elements[i]->addChildAt(elementBitmap[i], 0);
  }
  for (const auto& o : {closeButton, fade, logo})
    if (o) o->setVisible(false);
  if (skipButton) skipButton->setVisible(main && main->adManager && main->adManager->isNoAdMode());
  corvalt::McUtil::disableTap(animationMC);
  Tutility::_stopAllClips(*this);
}

std::shared_ptr<KujiResultPop> KujiResultPop::create() {
  return rt::Library::instance().create<KujiResultPop>("KujiResultPop");
}

// Needs the bitmaps made in the constructor, so it cannot follow _delete, which resets them.
// Opening comes first, then the slots are filled under the drum animation.
void KujiResultPop::_start(MainScene* mainSceneTemp,
                           const std::array<std::int32_t, 4>& kujiPrizeVecTemp,
                           std::int32_t gachaType) {
  mainScene = mainSceneTemp;
  openCommon();
  for (std::int32_t i = 1; i <= ELEMENT_NUM; ++i) {
    const std::int32_t rank = kujiPrizeVecTemp[std::size_t(i)];
    if (main && main->bitmapDataMaster)
      elementBitmap[i]->setBitmapData(
          main->bitmapDataMaster->getGameBmp(ConstantTag::BMP_KUJI_PRIZE + std::to_string(rank)));
    if (elements[i])
      if (auto text = elements[i]->find<rt::TextField>("rankText"))
        text->setText(std::to_string(rank) + "等");
    // Timeline frames count from 1, so a rank below 1 falls back to the first frame; rank 3 stops
    // the ball on frame 3.
    if (balls[i]) balls[i]->gotoAndStop(std::max(1, rank));
    // Visible with alpha 0 means "first prize, not revealed yet": the fade, reveal and the turning
    // loop pick their lights by the visible flag, and the alpha keeps the light unseen until the
    // reveal.
    if (rank == ConstantTag::KUJI_PRIZE_1 && lights[i]) {
      lights[i]->setVisible(true);
      lights[i]->setAlpha(0);
    }
  }
  const bool normal = gachaType == ConstantTag::KUJI_TYPE_NORMAL;
  if (garapon)
    for (const char* part : {"bone", "roll", "handle"})
      if (auto clip = garapon->find<rt::MovieClip>(part)) clip->gotoAndStop(normal ? 1 : 2);
  if (kirakira) {
    kirakira->setVisible(!normal);
    kirakira->setAlpha(0);
  }
  if (main && main->adManager) main->adManager->closeFooter();
}

// The drum's own height is saved before it is lifted to -60. The stat check protects that value,
// since a second call while open could record the lifted height as the resting one. The argument
// is ignored, so the sound plays either way.
void KujiResultPop::openCommon(bool) {
  if (stat > 0) return;
  stat = 1;
  setVisible(true);
  setX(0);
  setY(0);
  playSE("se_appear");
  garaponDefY = garapon ? static_cast<std::int32_t>(garapon->y()) : 0;
  if (garapon) garapon->setY(-60);
}

// Undoes openCommon at once: stat 0 allows another opening, and x 2000, which openCommon sets back
// to 0, moves the dialog aside. The ad rectangle is closed and the footer that _start closed comes
// back.
void KujiResultPop::closeCommon(bool) {
  stop();
  setVisible(false);
  setX(2000);
  stat = 0;
  rectanStop();
  playSE("se_cancel");
  if (main && main->adManager) main->adManager->showFooter();
}

void KujiResultPop::stopSE(const char* name) {
  if (main && main->soundMaster) main->soundMaster->stopSE(name);
}

void KujiResultPop::play_loop() {
  const std::int32_t fps = main ? main->fps : 20;
  switch (animStat) {
    // Falls 15 units per call and snaps to the resting height, so an overshoot does not stay. With
    // a resting height of 100, the eleventh step from -60 reaches 105 and is set back to 100.
    case ANIM_DROP:
      if (!garapon) break;
      garapon->setY(garapon->y() + 15);
      if (kirakira && kirakira->alpha() < 1) kirakira->setAlpha(kirakira->alpha() + 0.05);
      if (garapon->y() >= garaponDefY) {
        garapon->setY(garaponDefY);
        if (kirakira) kirakira->setAlpha(1);
        delayCnt = 0;
        rectanStart();
        animStat = ANIM_PAUSE;
      }
      break;
    case ANIM_PAUSE:
      // The count must exceed half a second's worth of calls: at 20 fps the roll starts on the
      // eleventh.
      if (++delayCnt > fps * 0.5) {
        delayCnt = 0;
        animStat = ANIM_ROLL;
        playSE("se_kuji_roll");
        if (garapon) garapon->gotoAndPlay(2);
      }
      break;
    // Labels on the drum's timeline time the sounds. The roll sound is stopped again at "animEnd",
    // so it ends there even if no call saw its own stop label.
    case ANIM_ROLL: {
      const std::string label = garapon ? garapon->currentFrameLabel() : "animEnd";
      if (label == "se_kuji_roll_stop") stopSE("se_kuji_roll");
      if (label == "se_punin") playSE("se_gacha_start");
      if (label == "animEnd") {
        stopSE("se_kuji_roll");
        delayCnt = 0;
        if (fade) {
          fade->setVisible(true);
          fade->setAlpha(0);
        }
        fadeStep = 0;
        if (garapon) garapon->stop();
        animStat = ANIM_FADE;
      }
      break;
    }
    case ANIM_FADE:
      // Without a cover there is no fade to run, so the result is shown directly.
      if (!fade) {
        reveal();
        break;
      }
      // fadeStep 0 covers and 1 uncovers. Steps of 0.15 need seven calls each way, as six reach
      // only 0.9. The drum is swapped for the cards when the cover is fully opaque, which hides
      // the change.
      if (fadeStep == 0) {
        fade->setAlpha(fade->alpha() + 0.15);
        if (fade->alpha() >= 1) {
          fade->setAlpha(1);
          if (garapon) garapon->setVisible(false);
          if (kirakira) kirakira->setVisible(false);
          if (logo) logo->setVisible(true);
          for (std::int32_t i = 1; i <= ELEMENT_NUM; ++i) {
            if (elements[i]) elements[i]->setVisible(true);
            if (lights[i] && lights[i]->visible()) lights[i]->setAlpha(1);
          }
          playSE("se_gacha_sample");
          fadeStep = 1;
        }
      } else {
        fade->setAlpha(fade->alpha() - 0.15);
        if (fade->alpha() <= 0) {
          fade->setAlpha(0);
          fade->setVisible(false);
          if (closeButton) closeButton->setVisible(true);
          if (skipButton) skipButton->setVisible(false);
          animStat = ANIM_SHOWN;
        }
      }
      break;
    case ANIM_SHOWN:
      // Two degrees per call, so a light turns once in 180 calls.
      for (std::int32_t i = 1; i <= ELEMENT_NUM; ++i)
        if (lights[i] && lights[i]->visible()) lights[i]->setRotation(lights[i]->rotation() + 2);
      break;
    default:
      break;
  }
}

// Sets the end state from whichever step the animation is in: animStat jumps to ANIM_SHOWN, so
// play_loop only turns the lights from then on.
void KujiResultPop::reveal() {
  animStat = ANIM_SHOWN;
  if (closeButton) closeButton->setVisible(true);
  if (skipButton) skipButton->setVisible(false);
  if (garapon) {
    garapon->gotoAndStop(1);
    garapon->setVisible(false);
  }
  if (kirakira) kirakira->setVisible(false);
  if (logo) logo->setVisible(true);
  if (fade) fade->setAlpha(0);
  for (std::int32_t i = 1; i <= ELEMENT_NUM; ++i) {
    if (elements[i]) elements[i]->setVisible(true);
    if (lights[i] && lights[i]->visible()) lights[i]->setAlpha(1);
  }
}

// All sounds are stopped before the reveal sound starts; the other order would cut that one off
// too. The ad rectangle opened after the drop is closed as well.
void KujiResultPop::skipAnimation() {
  if (main && main->soundMaster) main->soundMaster->stopSEAll();
  playSE("se_gacha_sample");
  reveal();
  rectanStop();
}

void KujiResultPop::rectanStart() {
  if (main && main->adManager && main->adManager->sinsaCheck())
    main->adManager->showRectan(adDummy.get());
}

void KujiResultPop::rectanStop() {
  if (main && main->adManager) main->adManager->closeRectan();
}

// Each bitmap is taken off its card while the card is still held, and the base class cleans up
// last, after the members have let go of their clips.
void KujiResultPop::_delete() {
  for (std::int32_t i = 1; i <= ELEMENT_NUM; ++i) {
    balls[i].reset();
    lights[i].reset();
    // The prize pictures are cached: detached before the disposer sees the cards.
    if (elementBitmap[i]) {
      elementBitmap[i]->setBitmapData(nullptr);
      if (auto* card = elementBitmap[i]->parent()) card->removeChild(elementBitmap[i].get());
    }
    elementBitmap[i].reset();
    elements[i].reset();
  }
  mainScene = nullptr;
  closeButton.reset();
  skipButton.reset();
  adDummy.reset();
  animationMC.reset();
  garapon.reset();
  fade.reset();
  logo.reset();
  kirakira.reset();
  BasePop::_delete();
}

}  // namespace game
