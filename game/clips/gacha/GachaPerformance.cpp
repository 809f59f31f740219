/*
 * Runs the capsule draw as a step machine kept in animStat. _start stores the scene, the callback
 * and the trial flag and has to come before initialize, which reads the prize slots, picks the
 * machine's cast and begins at STEP_OP. From then on play_loop moves the timed steps and tapAction
 * the waiting ones. nextGachaItemDisp reveals one prize a call until performanceCntMax is passed,
 * and endPerformance then hides the clip and calls the host back.
 */
#include "game/clips/gacha/GachaPerformance.h"

#include <algorithm>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/gacha/GachaResult.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Random.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/McInBmpDisposer.h"
#include "game/lib/SoundMaster.h"
#include "game/lib/Tutility.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"

namespace game {

namespace {

void showClip(const std::shared_ptr<rt::MovieClip>& clip, bool v) {
  if (clip) clip->setVisible(v);
}

// A missing clip counts as not finished, so a step waiting for it does not move on by itself.
bool onLastFrame(const std::shared_ptr<rt::MovieClip>& clip) {
  return clip && clip->currentFrame() >= clip->totalFrames();
}

// Characters of the machine scene, hidden before each mode shows its own.
constexpr const char* TAP_CAST[] = {"gachaAnim1.tapAnim.fuwan", "gachaAnim1.tapAnim.pupuru",
                                    "gachaAnim1.tapAnim.charGroup"};
constexpr const char* BACK_CAST[] = {"gachaAnim1.backAnim.fuwan",  "gachaAnim1.backAnim.rareFuwan",
                                     "gachaAnim1.backAnim.pupuru", "gachaAnim1.backAnim.rarePupuru",
                                     "gachaAnim1.backAnim.ririne", "gachaAnim1.backAnim.char2",
                                     "gachaAnim1.backAnim.char4",  "gachaAnim1.backAnim.char5"};

}  // namespace

GachaPerformance::GachaPerformance() : main(Main::getInstance()) {
  skipButton = part("skipButton");
  tapDummy = part("tapDummy");
  gachaAnim1 = part("gachaAnim1");
  gachaAnim2 = part("gachaAnim2");
  gachaItem = part<KisekaeContainerElementMC>("gachaAnim2.itemAnim.item");
  rankBar = part("gachaAnim2.nameMC.rankBar");
  rankBarBitmap = rt::make<rt::Bitmap>(nullptr, true);
  if (rankBar) {
    rankBar->removeChildren();
    rankBar->addChild(rankBarBitmap);
  }
  corvalt::McUtil::disableTap(gachaAnim1);
  corvalt::McUtil::disableTap(gachaAnim2);
  corvalt::McUtil::disableTap(gachaItem);
  corvalt::McUtil::disableTap(rankBar);
}

std::shared_ptr<GachaPerformance> GachaPerformance::create() {
  return rt::Library::instance().create<GachaPerformance>("GachaPerformance");
}

void GachaPerformance::_start(MainScene* scene, std::function<void()> callback, bool trial) {
  mainScene = scene;
  endPerformanceCallBack = std::move(callback);
  isTrial = trial;
}

// SR is tested before R, so a draw holding both follows the SR odds. SR gives mode 3 for r 10 to
// 100 (91 in 100) and mode 2 for 1 to 9; R gives mode 2 for 30 to 100 (71 in 100) and mode 1 for 1
// to 29.
std::int32_t GachaPerformance::chooseMode(bool isSR, bool isR, bool trial, std::int32_t r) {
  if (trial) return 1;
  if (isSR) return r >= 10 ? 3 : 2;
  if (isR) return r >= 30 ? 2 : 1;
  return 1;
}

void GachaPerformance::initialize(std::int32_t type) {
  gachaType = type;
  isJuren = true;
  bool isSR = false;
  bool isR = false;
  // Slots count from 1. The first empty slot ends the scan and makes this a single draw: with only
  // slot 1 filled, isJuren turns false at i = 2, after slot 1's rank has been noted, and
  // performanceCntMax becomes 1.
  for (int i = 1; i <= GachaResult::SLOTS; ++i) {
    const auto prize = mainScene ? mainScene->gachaPrizeIds[std::size_t(i)] : nullptr;
    if (!prize) {
      isJuren = false;
      break;
    }
    // The tenth prize of a ten-draw never sets the machine's mode.
    if (i == GachaResult::SLOTS) continue;
    if (prize->rank() == ConstantTag::GACHA_RANK_SR) isSR = true;
    if (prize->rank() == ConstantTag::GACHA_RANK_R) isR = true;
  }
  performanceCnt = 0;
  performanceCntMax = isJuren ? GachaResult::SLOTS : 1;
  // isJuren must be settled by now, since resetDisp uses it to choose the visible capsules.
  // resetDisp also stops tapAnim on frame 1, so its loop is started afterwards.
  resetDisp(isSR, isR);
  if (auto tapAnim = part("gachaAnim1.tapAnim")) tapAnim->gotoAndPlay("loop");
  delayCnt = 0;
  animStat = STEP_OP;
}

void GachaPerformance::resetDisp(bool isSR, bool isR) {
  mode = 1;
  // The tutorial draw, and a draw without R or SR in the slots that count, keep mode 1 without a
  // roll.
  if (!isTrial && (isSR || isR))
    mode = chooseMode(isSR, isR, false, corvalt::Random::range(1, 100));

  showClip(skipButton, false);
  showClip(tapDummy, false);
  showClip(gachaAnim1, true);
  if (auto tapAnim = part("gachaAnim1.tapAnim")) tapAnim->gotoAndStop(1);
  if (auto backAnim = part("gachaAnim1.backAnim")) backAnim->gotoAndStop(1);
  if (gachaAnim2) {
    gachaAnim2->setVisible(false);
    gachaAnim2->gotoAndStop(2);
  }
  for (int i = 1; i <= GachaResult::SLOTS; ++i) {
    auto capsule = part(("gachaAnim1.backAnim.capsules.mc" + std::to_string(i)).c_str());
    showClip(capsule, isJuren || i == 1);
  }
  const int machineFrame = gachaType == 1 ? 2 : 1;
  if (auto huta = part("gachaAnim1.backAnim.huta")) huta->gotoAndStop(machineFrame);
  if (auto body = part("gachaAnim1.backAnim.gacha.body")) body->gotoAndStop(machineFrame);
  for (const char* path : TAP_CAST) showClip(part(path), false);
  for (const char* path : BACK_CAST) showClip(part(path), false);
  auto showAll = [this](std::initializer_list<const char*> paths) {
    for (const char* path : paths) showClip(part(path), true);
  };
  switch (mode) {
    case 2:
      showAll({"gachaAnim1.tapAnim.fuwan", "gachaAnim1.tapAnim.pupuru", "gachaAnim1.backAnim.fuwan",
               "gachaAnim1.backAnim.pupuru"});
      break;
    case 3:
      showAll({"gachaAnim1.tapAnim.charGroup", "gachaAnim1.backAnim.rareFuwan",
               "gachaAnim1.backAnim.rarePupuru", "gachaAnim1.backAnim.ririne",
               "gachaAnim1.backAnim.char2", "gachaAnim1.backAnim.char4",
               "gachaAnim1.backAnim.char5"});
      break;
    default:
      showAll({"gachaAnim1.tapAnim.fuwan", "gachaAnim1.backAnim.fuwan"});
      break;
  }
  const int sceneFrame = mode == 3 ? 2 : 1;
  if (auto haikei = part("gachaAnim1.haikei")) haikei->gotoAndStop(sceneFrame);
  if (auto shadow = part("gachaAnim1.backAnim.shadow")) shadow->gotoAndStop(sceneFrame);
}

void GachaPerformance::play_loop() {
  if (gachaAnim2 && gachaAnim2->visible()) {
    if (auto light = part<rt::DisplayObject>("gachaAnim2.lightAnim._in"))
      light->setRotation(light->rotation() + 2);
  }
  switch (animStat) {
    case STEP_OP:
      ++delayCnt;
      // At 20 fps the limit is 10, so the eleventh call opens the tap.
      if (delayCnt > (main ? main->fps : 20) * 0.5) {
        animStat = STEP_TAP_TAIKI_1;
        showClip(tapDummy, true);
      }
      break;
    case STEP_BACK_ANIM:
      // nextGachaItemDisp changes animStat, so a clip resting on its last frame triggers this
      // once.
      if (onLastFrame(part("gachaAnim1.backAnim"))) nextGachaItemDisp();
      break;
    case STEP_GACHA_ITEM_DISP:
      if (gachaAnim2 && gachaAnim2->currentFrameLabel() == "se_kirakira") {
        playSE("se_kirakira");
      } else if (onLastFrame(gachaAnim2)) {
        showClip(tapDummy, true);
        animStat = STEP_TAP_TAIKI_2;
      }
      break;
    default:
      break;
  }
}

// Acts in the two waiting steps alone; taps during the opening delay, the machine's turn or a
// running reveal are dropped.
void GachaPerformance::tapAction() {
  if (animStat == STEP_TAP_TAIKI_1) {
    if (auto tapAnim = part("gachaAnim1.tapAnim")) tapAnim->gotoAndPlay("play_bye");
    if (auto backAnim = part("gachaAnim1.backAnim")) backAnim->gotoAndPlay("play_anim");
    showClip(skipButton, true);
    showClip(tapDummy, false);
    animStat = STEP_BACK_ANIM;
    playSE("se_button");
  } else if (animStat == STEP_TAP_TAIKI_2) {
    nextGachaItemDisp();
  }
}

void GachaPerformance::skipPerformance() {
  // While the button still plays the animation of the last press, further taps are ignored, so a
  // quick double tap does not skip the machine scene and the reveals together.
  if (skipButton && skipButton->isPlaying()) return;
  // The first skip cuts the machine scene and opens prize 1; a skip during the reveals drops the
  // remaining prizes and ends the show.
  if (gachaAnim1 && gachaAnim1->visible()) {
    if (skipButton) skipButton->gotoAndPlay(2);
    nextGachaItemDisp();
    playSE("se_button");
  } else if (gachaAnim2 && gachaAnim2->visible()) {
    endPerformance();
  }
}

void GachaPerformance::nextGachaItemDisp() {
  // Counted before the test: a ten-draw reveals on calls 1 to 10 and ends on call 11, a single
  // draw ends on call 2.
  ++performanceCnt;
  if (performanceCnt > performanceCntMax) {
    performanceCnt = 0;
    endPerformance();
    stopSE("se_kirakira");
    return;
  }
  // The prize is filled in before the clip is shown and restarted, so the reveal does not open on
  // the previous one.
  updateGachaAnim2(performanceCnt);
  if (gachaAnim1) {
    gachaAnim1->setVisible(false);
    Tutility::_stopAllClips(*gachaAnim1);
  }
  if (gachaAnim2) {
    gachaAnim2->setVisible(true);
    gachaAnim2->gotoAndPlay(3);
  }
  animStat = STEP_GACHA_ITEM_DISP;
  stopSE("se_kirakira");
}

void GachaPerformance::updateGachaAnim2(std::int32_t slot) {
  const auto prize = mainScene && slot >= 1 && slot <= GachaResult::SLOTS
                         ? mainScene->gachaPrizeIds[std::size_t(slot)]
                         : nullptr;
  if (!prize || !gachaItem) return;
  const KisekaeDataMaster* master =
      main && main->dataTables ? main->dataTables->kisekaeMaster.get() : nullptr;
  const std::string& category = prize->category();
  const std::int32_t rank = prize->rank();
  std::string name;
  gachaItem->setVisible(true);
  if (category == "head" || category == "body") {
    const bool head = category == "head";
    gachaItem->changeElementBmp(
        prize->id(),
        head ? ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD : ConstantTag::KISEKAE_SKIN_CATEGORY_BODY, 1,
        rank, false, false, false, false, "skin");
    if (gachaItem->wakuMC) gachaItem->wakuMC->setVisible(true);
    gachaItem->setScaleX(1.1);
    gachaItem->setScaleY(1.1);
    if (master) {
      auto record = head ? master->getHeadData(prize->id()) : master->getBodyData(prize->id());
      if (record) name = record->name();
    }
  } else {
    gachaItem->changeElementBmp(prize->id(), 0, 0, rank, false, false, false, false, "cafe");
    if (gachaItem->wakuMC) gachaItem->wakuMC->setVisible(false);
    gachaItem->setScaleX(1.4);
    gachaItem->setScaleY(1.4);
    if (master)
      if (auto record = master->getCafeData(prize->id())) name = record->name();
  }
  if (auto text = part<rt::TextField>("gachaAnim2.nameMC.nameText")) text->setText(name);

  // The mark is taken from the host's result grid, which must already hold this draw.
  // GachaResult::reloadItems enters the prizes in the player's records, so asking those now would
  // no longer tell a new prize from an old one. Without a grid or a cell the mark stays hidden.
  bool isNew = false;
  if (mainScene)
    if (GachaResult* grid = mainScene->gachaResultOf(isTrial))
      if (auto cell = grid->gachaItems[std::size_t(slot)]) isNew = cell->newDisp();
  showClip(part("gachaAnim2.newMark"), isNew);

  if (main && main->bitmapDataMaster)
    rankBarBitmap->setBitmapData(
        main->bitmapDataMaster->getGameBmp(ConstantTag::BMP_GACHA_RANK_BAR + std::to_string(rank)));
  // The background frame equals the rank, 1 for N to 3 for SR; the clamp sends any other rank to
  // the nearest of these.
  if (auto haikei = part("gachaAnim2.haikei")) haikei->gotoAndStop(std::clamp(rank, 1, 3));
}

void GachaPerformance::endPerformance() {
  Tutility::_stopAllClips(*this);
  setVisible(false);
  showClip(gachaAnim1, false);
  showClip(gachaAnim2, false);
  // Set before the callback, so a host that starts the next draw inside it keeps the STEP_OP set
  // by initialize.
  animStat = ANIM_END;
  if (endPerformanceCallBack) endPerformanceCallBack();
  playSE("se_gacha_sample");
}

void GachaPerformance::playSE(const char* name) {
  if (main && main->soundMaster) main->soundMaster->playSE(name);
}

void GachaPerformance::stopSE(const char* name) {
  if (main && main->soundMaster) main->soundMaster->stopSE(name);
}

void GachaPerformance::_delete() {
  Tutility::_stopAllClips(*this);
  if (main && main->myClickManager) {
    main->myClickManager->removeEventListener(skipButton);
    main->myClickManager->removeEventListener(tapDummy);
  }
  // The cached rank bar picture is detached and the cell torn down before the disposer gets this
  // clip, so the disposer does not meet the shared picture. main is cleared last because the steps
  // before it still need it.
  if (rankBarBitmap) rankBarBitmap->setBitmapData(nullptr);
  if (gachaItem) gachaItem->_delete();
  gachaItem.reset();
  endPerformanceCallBack = nullptr;
  mainScene = nullptr;
  if (main && main->mcInBmpDisposer)
    main->mcInBmpDisposer->deleteDisplayObject(shared_from_this(), false);
  main = nullptr;
}

}  // namespace game
