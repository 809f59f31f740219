#include "tests/app/session/Opening.h"

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/pop/StoryPop.h"
#include "game/system/SceneController.h"

namespace sessiontest {

void playToTheFirstLoginBonus(Rehearsal& r) {
  // The title: the house ad's close, Start, the terms' agree.
  r.advance(60);
  r.shot("title");
  TAP(r, "button_close");
  TAP(r, "startButton");
  r.shot("terms");
  TAP(r, "okButton");
  // The opening story, line by line.
  ASSERT_TRUE(r.until([&] { return r.tappable("hitAreaMC") != nullptr; }, 1500)) << r.controls();
  r.shot("opening");
  while (r.tap("hitAreaMC", 60, 20)) {
  }
  r.shot("first-customer");
  // The coin tutorial follows the first customer.
  ASSERT_TRUE(r.until([&] { return r.tappable("hitAreaMC") != nullptr; }, 3000)) << r.controls();
  r.advance(10);
  r.shot("coin-tutorial");
  // Up to the line that points at the coins, then on to the end.
  auto story = [&] {
    auto main =
        std::dynamic_pointer_cast<game::MainScene>(r.main().sceneController->getStartScene());
    return main ? std::dynamic_pointer_cast<game::StoryPop>(main->pop(game::MainScene::SLOT_STORY))
                : nullptr;
  };
  ASSERT_TRUE(r.tapThrough({"hitAreaMC"}, [&] {
    return story() && story()->tutorialFinger && story()->tutorialFinger->visible();
  }));
  r.advance(10);
  r.shot("coin-arrow");
  while (r.tap("hitAreaMC", 60, 20)) {
  }
  r.shot("after-coin-tutorial");
  // What dressing up brings, then the screen enters again with the day's login bonus.
  TAP(r, "closeButton");
  ASSERT_TRUE(r.until([&] { return r.tappable("board") != nullptr; }, 1500)) << r.controls();
  r.advance(10);
  r.shot("login-bonus");
  TAP(r, "closeButton");
  r.shot("login-bonus-item");
  TAP(r, "closeButton");
  r.shot("login-bonus-next");
  TAP(r, "closeButton");
}

}  // namespace sessiontest
