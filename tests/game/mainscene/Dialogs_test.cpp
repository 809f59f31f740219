// The main screen's openers of the notice and error dialogs: one dialog per slot, the texts the
// opener passes, and the way out to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/pop/DateChangeGotoTitlePop.h"
#include "game/pop/common/MaintenanceErrorPop.h"
#include "game/pop/common/NetworkErrorGotoTitlePop.h"
#include "game/pop/common/NetworkErrorPop.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

bool has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST(MainSceneOpenersTest, EachOpenerHoldsOneDialogAndPassesItsCode) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();

  scene.showNetworkErrorPop(503);
  auto net =
      std::static_pointer_cast<game::NetworkErrorPop>(scene.pop(MainScene::SLOT_NETWORK_ERROR));
  ASSERT_TRUE(net);
  scene.showNetworkErrorPop(404);
  EXPECT_EQ(scene.pop(MainScene::SLOT_NETWORK_ERROR), net);
  EXPECT_EQ(net->erroeCodeText->text(), "エラーコード: 503");
  e.frames(8);
  e.shot("network-error");
  net->buttonFlg = 1;
  e.frames(12);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_NETWORK_ERROR));

  // Through the opener a code of 0 shows nothing behind the label.
  scene.showNetworkErrorPop(0);
  net = std::static_pointer_cast<game::NetworkErrorPop>(scene.pop(MainScene::SLOT_NETWORK_ERROR));
  EXPECT_EQ(net->erroeCodeText->text(), "エラーコード: ");

  scene.showMaintenanceErrorPop();
  auto maint = scene.pop(MainScene::SLOT_MAINTENANCE_ERROR);
  ASSERT_TRUE(maint);
  scene.showMaintenanceErrorPop();
  EXPECT_EQ(scene.pop(MainScene::SLOT_MAINTENANCE_ERROR), maint);
  e.frames(8);
  e.shot("maintenance");
}

TEST(MainSceneOpenersTest, TheToTheTitleDialogsSaveAndLeave) {
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    MainSceneEnv e;
    e.preset(Preset::AllOpen);
    auto& scene = e.start();
    e.pastOpening();
    if (which == 0) {
      scene.showNetworkErrorGotoTitlePop(0);
      auto pop = std::static_pointer_cast<game::NetworkErrorGotoTitlePop>(
          scene.pop(MainScene::SLOT_NETWORK_ERROR_GOTO_TITLE));
      ASSERT_TRUE(pop);
      EXPECT_EQ(pop->erroeCodeText->text(), "エラーコード: ----");
    } else {
      scene.showDateChangeGotoTitlePop();
    }
    auto pop = scene.pop(which == 0 ? MainScene::SLOT_NETWORK_ERROR_GOTO_TITLE
                                    : MainScene::SLOT_DATE_CHANGE_GOTO_TITLE);
    ASSERT_TRUE(pop);
    e.frames(8);
    e.shot(which == 0 ? "network-error-to-title" : "date-change");
    const int flushes = e.env.store->flushes;
    pop->buttonFlg = 1;
    e.frames(1);
    EXPECT_GT(e.env.store->flushes, flushes);
    EXPECT_GE(e.env.framesUntil([&] { return has(e.env.calls, "TitleScene._start"); }), 0);
  }
}

}  // namespace
