/*
 * Moves one cloud across the screen and answers its hit. createCloud dresses the cloud and starts
 * a timed move, play_loop then advances the move and the bob once a frame, and hitAction changes
 * the clips, sounds and score without stopping the flight. When the move ends, endFly frees the
 * slot through the callback and calls _delete, and the deleted flag turns later calls of play_loop
 * and _delete into no-ops.
 */
#include "game/clips/game/MiniGameEnemy.h"

#include "game/Main.h"
#include "game/MiniGameScene.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/AnimHelper/AnimHelperManager.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/SoundMaster.h"
#include "game/lib/Tutility.h"
#include "runtime/assets/Library.h"

namespace game {

namespace {

const char* cloudPicture(std::int32_t type) {
  switch (type) {
    case ConstantTag::ENEMY_PASTEL_CLOUD:
      return "BMP_CLOUD_PASTEL";
    case ConstantTag::ENEMY_RAINBOW_CLOUD:
      return "BMP_CLOUD_RAINBOW";
    case ConstantTag::ENEMY_THUNDER_CLOUD:
      return "BMP_CLOUD_THUNDER";
    default:
      return "BMP_CLOUD_NORMAL";
  }
}

// The editor content of a picture holder goes; the bitmap takes its place.
std::shared_ptr<rt::Bitmap> holder(const std::shared_ptr<rt::MovieClip>& anim) {
  // A bitmap comes back even when the clip or its "mc" is absent, so callers can set a picture
  // without a null test.
  auto bmp = rt::make<rt::Bitmap>();
  if (!anim) return bmp;
  if (auto mc = anim->find<rt::Sprite>("mc")) {
    mc->removeChildren();
    mc->graphics().clear();
    mc->addChild(bmp);
  }
  return bmp;
}

}  // namespace

MiniGameEnemy::MiniGameEnemy() : main(Main::getInstance()) {
  animHelper = std::make_shared<AnimHelperManager>();
  cloudAnim = find<rt::MovieClip>("cloudAnim");
  mealAnim = find<rt::MovieClip>("mealAnim");
  hitAreaMC = find<rt::DisplayObjectContainer>("hitAreaMC");
  cloudBmp = holder(cloudAnim);
  mealBmp = holder(mealAnim);
  if (main && main->bitmapDataMaster) {
    if (auto picture =
            main->bitmapDataMaster->getGameBmp(std::string(ConstantTag::BMP_MEAL) + "001", 0.4)) {
      mealBmp->setBitmapData(picture);
      // The meal is anchored at its bottom centre: a picture of 80 by 60 goes to x -40, y -60.
      mealBmp->setX(-mealBmp->width() / 2);
      mealBmp->setY(-mealBmp->height());
    }
  }
  corvalt::McUtil::disableTap(this);
}

MiniGameEnemy::~MiniGameEnemy() = default;

std::shared_ptr<MiniGameEnemy> MiniGameEnemy::create() {
  return rt::Library::instance().create<MiniGameEnemy>("MiniGameEnemy");
}

// shared_from_this below needs a shared_ptr to own the cloud already, so this work cannot move
// into the constructor.
void MiniGameEnemy::createCloud(std::int32_t type, std::int32_t step, std::int32_t idx,
                                double fuwafuwa, std::function<void(std::int32_t)> callBack) {
  cloudType = type;
  stepNo = step;
  vecIdx = idx;
  fuwafuwaHeight = fuwafuwa;
  callBackFunc = std::move(callBack);
  if (main && main->bitmapDataMaster) {
    if (auto picture = main->bitmapDataMaster->getGameBmp(cloudPicture(type), 0.8)) {
      cloudBmp->setBitmapData(picture);
      cloudBmp->setX(-cloudBmp->width() / 2);
      cloudBmp->setY(-cloudBmp->height() / 2);
    }
  }
  const std::int32_t fps = main ? main->fps : 20;
  // Eight seconds of frames: 160 at 20 frames a second.
  tukaFrame = fps * 8;
  // A step outside 0 to 5 falls back to row 0, so 7 flies at y 490, while stepNo keeps the 7.
  const auto row = static_cast<std::size_t>(step < 0 || step > 5 ? 0 : step);
  setX(START_X[row]);
  setY(START_Y[row]);
  animHelper->remove();
  animHelper = std::make_shared<AnimHelperManager>();
  animHelper->setMoveGradually(shared_from_this(), END_X[row], END_Y[row], tukaFrame);
  animHelper->setEndCallBack([this] { endFly(); });
}

void MiniGameEnemy::play_loop() {
  if (deleted) return;
  // The flight may end here: endFly frees the slot and empties this cloud.
  if (animHelper && animHelper->isMove()) {
    // The end callback may drop the scene's last reference to this cloud.
    auto keep = shared_from_this();
    animHelper->play_loop();
    // endFly has run inside the step above, so the bitmaps and clips are gone.
    if (deleted) return;
  }
  // The count turns the bob: the 19th rise brings it to 19, past 18, and the block below lowers
  // the cloud again in the same frame.
  if (animMode == 1) {
    setY(y() - fuwafuwaHeight);
    if (++animCnt > FUWAFUWA_MAX) animMode = 2;
  }
  if (animMode == 2) {
    setY(y() + fuwafuwaHeight);
    if (--animCnt < 0) animMode = 1;
  }
  if (stat == STAT_HIT && mealAnim && mealAnim->currentFrameLabel() == "se_punin" && main &&
      main->soundMaster)
    main->soundMaster->playSE("se_punin");
}

bool MiniGameEnemy::hitAction() {
  if (cloudAnim) cloudAnim->gotoAndPlay("startAnim");
  stat = STAT_HIT;
  auto se = [this](const char* name) {
    if (main && main->soundMaster) main->soundMaster->playSE(name);
  };
  // A thunder cloud leaves before the meal clip and addPoint, so it scores nothing.
  if (cloudType == ConstantTag::ENEMY_THUNDER_CLOUD) {
    se("se_thunder");
    return true;
  }
  se(cloudType == ConstantTag::ENEMY_RAINBOW_CLOUD ? "se_kirakiraTouch" : "se_miniGameCoin");
  if (mealAnim) mealAnim->gotoAndPlay("startAnim");
  if (parentScene) parentScene->addPoint(cloudType);
  return false;
}

void MiniGameEnemy::endFly() {
  auto keep = shared_from_this();
  if (callBackFunc) {
    // The copy keeps the function alive if the callback leads to _delete, which clears
    // callBackFunc.
    auto release = callBackFunc;
    release(vecIdx);
  }
  _delete();
}

void MiniGameEnemy::_delete() {
  if (deleted) return;
  deleted = true;
  Tutility::_stopAllClips(*this);
  parentScene = nullptr;
  // The pictures belong to the cache.
  for (auto* bmp : {&cloudBmp, &mealBmp}) {
    if (!*bmp) continue;
    (*bmp)->setBitmapData(nullptr);
    if ((*bmp)->parent()) (*bmp)->parent()->removeChild(bmp->get());
    bmp->reset();
  }
  cloudAnim.reset();
  mealAnim.reset();
  hitAreaMC.reset();
  if (animHelper) {
    animHelper->remove();
    animHelper.reset();
  }
  callBackFunc = nullptr;
  removeChildren();
}

}  // namespace game
