// The title's test buttons of debug builds: the test panel and the balance simulator's runs,
// reset and manual row (the video-ad skip switch is the scene's own). Release builds hide the
// buttons and register none of their taps, so nothing here can run.
#include "game/Main.h"
#include "game/TitleScene.h"
#include "game/lib/Debug/Debug.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/pop/TestTitleParmPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MainShori.h"
#include "game/system/MyAnalytics.h"
#include "game/system/MyClickManager.h"
#include "game/system/SysUtil.h"
#include "runtime/app/Trace.h"

namespace game {

void TitleScene::startDebugTools() {
  const bool debug = main && main->DEBUG_MODE;
  for (const char* name : TEST_BUTTONS)
    if (auto b = find<rt::DisplayObject>(name)) b->setVisible(debug);
  if (!debug || !main->myClickManager) return;
  // The panel button waits for the server time of this run: before it the state is not the
  // server's. The time's answer often comes after the title has started.
  testPrmButtonWaiting = true;
  updateDebugTools();

  auto on = [this](const char* name, std::function<void()> action) {
    if (auto b = find<rt::DisplayObject>(name))
      main->myClickManager->addEventListener(b, [action](rt::MouseEvent&) { action(); });
  };
  on("testPrmButton", [this] {
    if (!testPrmPop) {
      testPrmPop = TestTitleParmPop::create();
      addChild(testPrmPop);
      testPrmPop->_start(this);
    }
    testPrmPop->setVisible(true);
  });
  on("autoPlay1Button", [] { Debug::autoPlay(3); });
  on("autoPlay10Button", [] { Debug::autoPlay(50); });
  on("playDataResetButton", [this] {
    // The preset runs the state's login step, which needs the server clock: before the first
    // login of a run it would stop half way, with the state wiped in memory and the log kept.
    if (!SysUtil::serverTime(main)) {
      rt::trace("TitleScene: no server time yet, the play data are not reset");
      return;
    }
    if (sm) sm->testTutorialEnd();
    if (main->mainShori && main->mainShori->analytics) {
      main->mainShori->analytics->DEBUG_delSentUniqueEventList();
      main->mainShori->analytics->DEBUG_delSentUniqueStageEventList();
    }
    SysUtil::resetPlayData();
    Debug::resetPlayData();
    Debug::setUp();
  });
  on("manualPlayLoggingButton", [] { Debug::loggingPlayData(); });
}

void TitleScene::updateDebugTools() {
  if (!testPrmButtonWaiting) return;
  const bool known = SysUtil::serverTime(main).has_value();
  if (auto b = find<rt::DisplayObject>("testPrmButton")) b->setVisible(known);
  if (known) testPrmButtonWaiting = false;
}

void TitleScene::deleteDebugTools() {
  if (!testPrmPop) return;
  testPrmPop->_delete();
  if (testPrmPop->parent()) testPrmPop->parent()->removeChild(testPrmPop);
  testPrmPop.reset();
}

}  // namespace game
