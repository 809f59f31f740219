#include "game/pop/CameraPop.h"

#include <string>
#include <vector>

#include "game/Main.h"
#include "game/clips/character/CharacterBase.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Random.h"
#include "game/lib/ConstantTag.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

namespace {

// Pose button n shows face pattern POSE_FACES[n].
constexpr std::array<std::int32_t, 8> POSE_FACES{0, 1, 2, 3, 5, 6, 7, 8};

bool facesRight(std::int32_t i) { return i == 1 || i == 2 || i == 4; }

}  // namespace

CameraPop::CameraPop() {
  setupFrames(5, 8);
  closeButton = bitButton("closeButton", 1);
  shareButton = bitButton("shareButton", 2);
  std::vector<std::shared_ptr<rt::DisplayObjectContainer>> all{closeButton, shareButton};
  for (std::int32_t n = 1; n <= POSE_BUTTON_MAX; ++n) {
    auto button =
        find<rt::DisplayObjectContainer>("mc_dialog.changePoseButton" + std::to_string(n));
    changePoseButtons[static_cast<std::size_t>(n)] = button;
    if (button && main && main->myClickManager)
      main->myClickManager->addEventListener(button,
                                             [this, n](rt::MouseEvent&) { pauseButtonFlg = n; });
    all.push_back(button);
  }
  registerButtons(all);
  pint = find<rt::DisplayObject>("mc_dialog.pint");
  logo = find<rt::DisplayObject>("mc_dialog.logo");
  copywriter = find<rt::DisplayObject>("mc_dialog.copywriter");
  backGround = find<rt::MovieClip>("backGround");
  loopCloud = backGround ? backGround->find<rt::DisplayObject>("loopCloud") : nullptr;

  for (std::int32_t i = 1; i <= CharacterBase::TOFFILOO_TYPE_MAX; ++i) {
    auto c = find<CharacterBase>("mc_dialog.mainCharacter" + std::to_string(i));
    characters[static_cast<std::size_t>(i)] = c;
    pauseNos[static_cast<std::size_t>(i)] = 1;
    if (!c) continue;
    c->_start(i);
    c->changeFaceDisp(1);
    c->updateKisekae();
    c->startIdleAnim();
    c->setDirection(facesRight(i) ? ConstantTag::CHARACTER_DIRECTION_RIGHT
                                  : ConstantTag::CHARACTER_DIRECTION_LEFT);
  }
  if (logo) logo->setVisible(false);
  if (copywriter) copywriter->setVisible(false);
  corvalt::McUtil::disableTap(backGround);
}

std::shared_ptr<CameraPop> CameraPop::create() {
  return rt::Library::instance().create<CameraPop>("CameraPop");
}

void CameraPop::_start() { openCommon(); }

std::int32_t CameraPop::getPauseNo(std::int32_t button) {
  if (button < 1 || button >= static_cast<std::int32_t>(POSE_FACES.size())) return 0;
  return POSE_FACES[static_cast<std::size_t>(button)];
}

void CameraPop::play_loop() {
  if (loopCloud) {
    loopCloud->setX(loopCloud->x() - 1);
    if (loopCloud->x() <= -LOOP_CLOUD_WIDTH) loopCloud->setX(loopCloud->x() + LOOP_CLOUD_WIDTH);
  }
  if (pauseButtonFlg != 0) {
    playSE("se_electronic_tap");
    for (std::int32_t i = 1; i <= CharacterBase::TOFFILOO_TYPE_MAX; ++i) {
      const std::int32_t button = pauseButtonFlg == POSE_BUTTON_RANDOM
                                      ? corvalt::Random::range(1, POSE_BUTTON_RANDOM - 1)
                                      : pauseButtonFlg;
      pauseNos[static_cast<std::size_t>(i)] = getPauseNo(button);
    }
    showFaces();
  }
  pauseButtonFlg = 0;
  for (auto& c : characters)
    if (c) c->play_loop();
}

void CameraPop::showFaces() {
  for (std::int32_t i = 1; i <= CharacterBase::TOFFILOO_TYPE_MAX; ++i)
    if (const auto& c = characters[static_cast<std::size_t>(i)])
      c->changeFaceDisp(pauseNos[static_cast<std::size_t>(i)]);
}

void CameraPop::beforeShutterProcess() {
  if (pint) pint->setVisible(false);
  if (shareButton) shareButton->setVisible(false);
  if (logo) logo->setVisible(true);
  if (copywriter) copywriter->setVisible(true);
  for (auto& c : characters)
    if (c) c->cameraPause();
}

void CameraPop::afterShutterProcess() {
  if (pint) pint->setVisible(true);
  if (shareButton) shareButton->setVisible(true);
  if (logo) logo->setVisible(false);
  if (copywriter) copywriter->setVisible(false);
  showFaces();
}

void CameraPop::_delete() {
  for (auto& c : characters)
    if (c) c->_delete();
  characters = {};
  BasePop::_delete();
}

}  // namespace game
