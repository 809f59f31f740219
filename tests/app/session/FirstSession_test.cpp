// A new player's first session in one sitting, in the real toffil against toffil-server: the
// opening, the coin tutorial, the login bonus, the cooking tutorial, a facility level-up, the
// first uniform, the list closed, the delivery story and a run, the advertising story and area
// 1, the list closed again, the capsule tutorial, one jewel draw with its prize revealed, and
// the result's redecorating decided back to the main screen at rest, with no restart.
//
// A rehearsal on the headless driver plays the session first, tapping each control at the
// centre of its visible face as it finds it on the screen; the real binary then replays those
// taps at the same moments, and the test reads what its save kept.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/CookingScene.h"
#include "game/MainScene.h"
#include "game/MiniGameScene.h"
#include "game/clips/develop/LaneFrame.h"
#include "game/clips/develop/Lanes.h"
#include "game/clips/gacha/GachaPerformance.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/pop/GachaSelectPop.h"
#include "game/pop/StoryPop.h"
#include "game/system/SceneController.h"
#include "runtime/display/VisibleBounds.h"
#include "tests/app/AppRun.h"
#include "tests/app/session/Opening.h"
#include "tests/app/session/Rehearsal.h"

namespace {

// The first visible object of that name in the tree, depth first.
const rt::DisplayObject* visibleNamed(const rt::DisplayObject& o, const std::string& name) {
  if (!o.visible()) return nullptr;
  if (o.name() == name) return &o;
  if (const auto* c = o.asContainer())
    for (int i = 0; i < c->numChildren(); ++i)
      if (const auto* found = visibleNamed(*c->getChildAt(i), name)) return found;
  return nullptr;
}

namespace fs = std::filesystem;
using sessiontest::Rehearsal;

constexpr unsigned kSeed = 5;
constexpr double kFps = 30;

struct FirstSession : toffil_test::AppRun {
  FirstSession() : AppRun("toffil_session_", "session-run-key") {}
};

// Whether a Stop now would put the ordered meal under one of the ticket's hit windows: the cell
// at the leftmost hit position and those after it.
bool orderedMealUnderAWindow(game::CookingScene& scene) {
  auto& lane = *scene.lane;
  if (lane.laneStat != 1) return false;
  std::int32_t first = 0;
  for (std::int32_t n = 1; n <= game::Lanes::LANE_FRAME_MAX; ++n)
    if (lane.frames[n] && lane.frames[n]->x() >= 0 &&
        lane.frames[n]->x() <= game::Lanes::LANE_FRAME_SIZE) {
      first = n;
      break;
    }
  if (first == 0) return false;
  for (std::int32_t k = 1; k <= game::Lanes::HIT_MEAL_MAX; ++k) {
    if (!game::Lanes::windowShown(lane.betMode, k)) continue;
    const auto cell = (first - 1 + k - 1) % game::Lanes::LANE_FRAME_MAX + 1;
    if (lane.frames[cell] && lane.frames[cell]->dispId == scene.targetMealId) return true;
  }
  return false;
}

// A purchase on one of the open list's tabs: the tab, the row's button, the confirmation's
// buy and its result's OK.
void buyOnListTab(Rehearsal& r, const char* tab, const char* row, const std::string& what) {
  TAP(r, tab, 60, 30);
  r.shot(what + "-tab");
  TAP(r, row, 60, 30);
  r.shot(what + "-confirm");
  TAP(r, "buyButton", 60, 40);
  r.shot(what + "-result");
  TAP(r, "okButton", 60, 40);
}

TEST_F(FirstSession, FromTheFirstLaunchToTheFirstJewelDrawWithoutARestart) {
  // One clock start for both runs, on a whole second.
  const double epoch = std::floor(std::chrono::duration<double, std::milli>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count() /
                                  1000) *
                       1000;
  std::string script;
  std::int64_t total = 0;
  int levelAfter = 0;
  {
    Rehearsal r((dir / "rehearsal").string(), srv->baseUrl(), apiKey, epoch, kSeed, kFps);
    auto sm = [&]() -> game::StatusManager& { return *r.main().pro->statusManager; };
    ASSERT_NO_FATAL_FAILURE(sessiontest::playToTheFirstLoginBonus(r));
    r.advance(30);
    r.shot("main-cooking-finger");
    // The cooking tutorial: the footer's cooking button, stage 1 on the stage select.
    TAP(r, "cookingButton", 300, 60);
    r.shot("select");
    TAP(r, "selectFrame1.photoMC", 300, 60);
    r.shot("kitchen");
    ASSERT_TRUE(r.tapThrough({"hitAreaMC", "nextButton", "closeButton"}, [&] {
      return r.tappable("startButton") != nullptr;
    })) << r.controls();
    r.shot("cooking-start");
    TAP(r, "startButton");
    // Stop when the ordered meal stands under a hit window, as the order bubble asks.
    ASSERT_TRUE(r.until([&] { return r.tappable("stopButton") != nullptr; }, 300)) << r.controls();
    auto cooking = [&] {
      return std::dynamic_pointer_cast<game::CookingScene>(
          r.main().sceneController->getStartScene());
    };
    ASSERT_TRUE(cooking());
    r.shot("cooking-turn");
    ASSERT_TRUE(r.until([&] { return orderedMealUnderAWindow(*cooking()); }, 600));
    TAP(r, "stopButton", 10, 60);
    r.shot("cooking-stopped");
    EXPECT_TRUE(cooking()->lane->isMealGet);
    // The new meal's presentation, the end of the turn, the result, back on the main screen.
    auto onMain = [&] { return r.main().sceneController->getStartClass() == "MainScene"; };
    ASSERT_TRUE(r.tapThrough({"hitAreaMC", "okButton", "closeButton", "nextButton", "backButton"},
                             onMain, 3000))
        << r.controls();
    r.advance(60);
    r.shot("main-after-cooking");
    // The new meal's notice and the uniform's story, then the list for a level-up.
    ASSERT_TRUE(r.tapThrough({"hitAreaMC", "closeButton"}, [&] {
      return r.tappable("footerMC.listButton") != nullptr;
    })) << r.controls();
    r.shot("main-list-finger");
    const int level = sm().getFacilityLevel(1);
    TAP(r, "footerMC.listButton", 60, 30);
    r.shot("list");
    TAP(r, "levelUpButton", 60, 30);
    r.shot("level-up");
    EXPECT_EQ(sm().getFacilityLevel(1), level + 1);
    // The first uniform on the list's uniform tab.
    ASSERT_NO_FATAL_FAILURE(buyOnListTab(r, "tabHitArea3", "unLockButton", "uniform"));
    r.shot("uniform-who");
    TAP(r, "allOkButton", 60, 40);
    EXPECT_TRUE(sm().isBoughtEpron(1));
    // The list closed: the delivery story follows.
    TAP(r, "listPop.mc_dialog.closeButton", 60, 40);
    r.shot("list-closed");
    ASSERT_TRUE(r.until([&] { return r.tappable("hitAreaMC") != nullptr; }, 300)) << r.controls();
    r.shot("delivery-story");
    // The story, then the notice that the easy delivery is open.
    ASSERT_TRUE(r.tapThrough({"hitAreaMC", "okButton", "closeButton"}, [&] {
      return r.tappable("footerMC.miniGameButton") != nullptr;
    })) << r.controls();
    r.shot("main-delivery-finger");
    TAP(r, "footerMC.miniGameButton", 60, 40);
    r.shot("delivery-start");
    TAP(r, "startButton", 60, 40);
    auto delivery = [&] {
      return std::dynamic_pointer_cast<game::MiniGameScene>(
          r.main().sceneController->getStartScene());
    };
    // The first delivery's how-to-play pages, then thirty seconds of flight: a press whenever
    // the character sinks below the middle of the sky.
    r.shot("delivery-opening");
    ASSERT_TRUE(r.tapThrough({"nextButton", "closeButton"}, [&] {
      return delivery() && delivery()->isStart();
    })) << r.controls();
    r.shot("delivery-flight");
    {
      auto run = delivery();
      const double middle =
          (game::MiniGameScene::AREAR_TOP + game::MiniGameScene::AREAR_BOTTOM) / 2.0;
      ASSERT_TRUE(r.until(
          [&] {
            if (run->animStat == game::MiniGameScene::STEP_RESULT) return true;
            if (run->minigameFuwan && run->minigameFuwan->y() > middle) {
              const auto at = rt::visibleCentre(*run);
              r.tapAt(at->x, at->y, 0);
            }
            return false;
          },
          1500));
    }
    r.shot("delivery-result");
    ASSERT_TRUE(r.tapThrough({"closeButton", "okButton"}, onMain)) << r.controls();
    r.advance(60);
    r.shot("main-after-delivery");
    EXPECT_TRUE(sm().isFinishedMiniGameFirstPlay);
    // The advertising story, then area 1 on the list's advertising tab.
    ASSERT_TRUE(r.tapThrough({"hitAreaMC", "okButton", "closeButton"}, [&] {
      return r.tappable("footerMC.listButton") != nullptr;
    })) << r.controls();
    r.shot("main-advertising-finger");
    TAP(r, "footerMC.listButton", 60, 30);
    ASSERT_NO_FATAL_FAILURE(buyOnListTab(r, "tabHitArea2", "advertizeButton", "area"));
    EXPECT_TRUE(sm().isUnlockedAdvertizeArea(1));
    // The list closed again: the capsule story and the free first draw.
    TAP(r, "listPop.mc_dialog.closeButton", 60, 40);
    r.shot("list-closed-again");
    // The story and its how-to-play pages, then the free draw.
    ASSERT_TRUE(r.tapThrough({"hitAreaMC", "nextButton", "closeButton"}, [&] {
      return r.tappable("trialGachaPlayButton") != nullptr;
    })) << r.controls();
    r.shot("capsule-tutorial");
    ASSERT_TRUE(r.tapThrough({"trialGachaPlayButton", "skipButton", "tapDummy", "okButton"}, [&] {
      return sm().isFinishedFirstGachaTutorial && onMain() &&
             r.tappable("headerUI.gachaButton") != nullptr;
    })) << r.controls();
    r.shot("main-after-capsule-tutorial");
    // One jewel draw from the header's gacha button.
    TAP(r, "headerUI.gachaButton", 60, 40);
    r.shot("gacha");
    TAP(r, "jewelGachaOnceButton", 300, 40);
    r.shot("jewel-confirm");
    const std::string jewels = sm().getTotalServerDiaDisp();
    TAP(r, "useButton", 60, 40);
    // The machine, then the capsule opened: its prize's picture, name and rank in the light.
    auto performance = [&]() -> game::GachaPerformance* {
      auto scene = std::dynamic_pointer_cast<game::MainScene>(
          r.main().sceneController->getStartScene());
      auto pop = scene ? std::dynamic_pointer_cast<game::GachaSelectPop>(
                             scene->pop(game::MainScene::SLOT_GACHA_SELECT))
                       : nullptr;
      return pop ? pop->gachaPerformance.get() : nullptr;
    };
    auto atStep = [&](std::int32_t step) {
      return [&, step] { return performance() && performance()->animStat == step; };
    };
    ASSERT_TRUE(r.until(atStep(game::GachaPerformance::STEP_TAP_TAIKI_1), 600));
    TAP(r, "tapDummy", 60, 0);
    ASSERT_TRUE(r.until(atStep(game::GachaPerformance::STEP_TAP_TAIKI_2), 600));
    // The light turns while the prize waits for a tap: its ray straight down at the name.
    ASSERT_TRUE(r.until([&] {
      auto light = performance()->find<rt::DisplayObject>("gachaAnim2.lightAnim._in");
      return light && std::abs(std::remainder(light->rotation(), 90.0)) < 1;
    }));
    r.shot("jewel-draw-reveal");
    ASSERT_TRUE(r.tapThrough({"tapDummy"}, [&] {
      return r.tappable("kisekaeCafeButton") != nullptr;
    })) << r.controls();
    r.shot("jewel-draw-result");
    const std::string jewelsLeft = sm().getTotalServerDiaDisp();
    // The result's redecorating: the room's preview over the main screen, decided unchanged,
    // and the main screen it leaves at rest, the end of the session.
    TAP(r, "kisekaeCafeButton", 60, 60);
    r.shot("redecorate");
    TAP(r, "decisionButton", 60, 60);
    ASSERT_TRUE(r.until([&] { return r.tappable("footerMC.listButton") != nullptr; }, 300))
        << r.controls();
    r.advance(60);
    r.shot("main-after-redecorate");
    // The cafe's windows stand clear of the side buttons, so their names are read whole.
    for (const char* window : {"window1", "window2"})
      for (const char* button : {"challengeButton", "photoUI.pullButton"}) {
        const auto w = visibleNamed(*r.main().stage(), window);
        const auto b = r.tappable(button);
        ASSERT_TRUE(w && b) << window << " " << button;
        EXPECT_FALSE(w->getBounds(nullptr).intersects(b->getBounds(nullptr)))
            << window << " under " << button;
      }
    EXPECT_NE(jewelsLeft, jewels);
    levelAfter = sm().getFacilityLevel(1);
    std::string hidden;
    for (const auto& h : r.hiddenTexts()) hidden += "  " + h + "\n";
    EXPECT_TRUE(hidden.empty()) << "texts seen in part:\n" << hidden;
    script = r.script();
    total = r.frames() + 30;
  }
  ASSERT_EQ(
      toffil("--seed " + std::to_string(kSeed) + " --fixed-clock " +
             std::to_string(static_cast<long long>(epoch)) + " --frames " + std::to_string(total) +
             " --input " + this->script("session.json", script).string() + " --screenshot " +
             (dir / "end.png").string()),
      0)
      << file("stderr.txt");
  keep(dir / "end.png", "Session-end");
  // The real run went the whole way: its save holds every step the rehearsal took.
  editSave([&](game::StatusManager& sm) {
    EXPECT_TRUE(sm.isFinishedOpTutorial);
    EXPECT_TRUE(sm.isFinishedCookingTutorial);
    EXPECT_EQ(sm.getFacilityLevel(1), levelAfter);
    EXPECT_TRUE(sm.isBoughtEpron(1));
    EXPECT_TRUE(sm.isFinishedMiniGameFirstPlay);
    EXPECT_TRUE(sm.isFinishedAdvertizeStory);
    EXPECT_TRUE(sm.isUnlockedAdvertizeArea(1));
    EXPECT_TRUE(sm.isFinishedFirstGachaTutorial);
  });
  // The jewels are the server's; the draw shows in the run's own log, after the uniform and the
  // area.
  const std::string out = log();
  const auto uniform = out.find("sendEvent() @ Event: Uniform-001");
  const auto area = out.find("sendEvent() @ Event: Advertise-001");
  const auto draw = out.find("sendEvent() @ Event: Capsule-");
  ASSERT_NE(draw, std::string::npos) << out;
  EXPECT_LT(uniform, area);
  EXPECT_LT(area, draw);
}

}  // namespace
