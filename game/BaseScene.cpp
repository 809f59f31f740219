#include "game/BaseScene.h"

#include <exception>

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/McInBmpDisposer.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "game/system/SysUtil.h"

namespace game {

BaseScene::BaseScene() : main(Main::getInstance()) {
  if (main && main->pro) sm = main->pro->statusManager;
}

BaseScene::~BaseScene() { stopPlayLoop(); }

void BaseScene::_start() {
  stopPlayLoop();
  // Held weakly: a discarded scene is not kept alive by its frame callback.
  std::weak_ptr<BaseScene> weak = std::static_pointer_cast<BaseScene>(self());
  loopId = rt::RunLoop::current().addFrameCallback([weak] {
    if (auto scene = weak.lock()) scene->play_loop();
  });
}

void BaseScene::stopPlayLoop() {
  if (loopId != 0 && rt::RunLoop::exists()) rt::RunLoop::current().removeFrameCallback(loopId);
  loopId = 0;
}

void BaseScene::play_loop() {
  ++frameCnt;
  if (main && frameCnt >= main->fps) {
    frameCnt = 0;
    if (sm) sm->timeUpdate();
  }
}

void BaseScene::_remove() {
  if (sm) {
    sm->timeUpdateCallBack = nullptr;
    sm->coinChangedCallback = nullptr;
    sm->pointChangedCallback = nullptr;
    sm->diaChangedCallback = nullptr;
    sm->normalCookingTicketChargeCallback = nullptr;
    sm->getChanceChargedCallback = nullptr;
    sm->kujiChargeCallback = nullptr;
    sm->miniGameChargedCallback = nullptr;
  }
  leaveQuietly();
}

void BaseScene::leaveQuietly() {
  stopPlayLoop();
  if (main) {
    if (main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    main->links.ads.closeAllAdsAndJisha();
  }
  corvalt::McUtil::stopAllClipsWithChildren(this);
}

void BaseScene::_delete() {
  if (main) {
    if (main->mcInBmpDisposer) main->mcInBmpDisposer->deleteDisplayObject(self(), false);
    main = nullptr;
  }
  removeChildren();
  // The memory goes with the last reference; there is no collector to ask.
}

void BaseScene::_chudan() {
  if (sm) sm->dataSave();
}

void BaseScene::_active() {
  if (!sm) return;
  try {
    sm->refreshTimers();
  } catch (const std::exception& e) {
    rt::Object data;
    data.set("trace", e.what());
    try {
      SysUtil::sendDebugData("BaseScene", "_active", data);
    } catch (const std::exception&) {
      // Without a server client there is no one to report to; the scene runs on.
    }
  }
}

}  // namespace game
