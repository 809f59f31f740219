// Every tutorial pointer of a first session stands at the control its words name: the footer's
// finger over the button of the next goal, the list's finger under the tab it names, the
// confirmations' fingers under their buy buttons and the coin tutorial's arrow under the coin
// display. Positions are read on the screen as laid out, so each row fails when a pointer is
// left behind by a layout change.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/clips/TutorialFukidashi.h"
#include "game/lib/ConstantTag.h"
#include "game/pop/StoryPop.h"
#include "game/pop/list/GetKakuninPop.h"
#include "game/pop/list/ListPop.h"
#include "runtime/display/VisibleBounds.h"
#include "runtime/stage/HeadlessDriver.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::ListPop;
using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

// The player's progress a row starts from, the stories of the entry chain seen.
struct Progress {
  bool cooked = false, uniform = false, delivered = false;
};

void apply(MainSceneEnv& e, const Progress& p) {
  e.preset(Preset::AfterTutorial);
  auto& s = e.sm();
  s.isFinishedCookingTutorial = p.cooked;
  s.isFinishedMiniGameFirstPlay = p.delivered;
  if (p.uniform) s.changeUniformUnlocked(1);
  s.isFinishedUniformStory = s.isFinishedMinigameStory = s.isFinishedAdvertizeStory = true;
}

// Which way the pointer's tip points: down onto the control's top edge, or up at its bottom.
enum class Points { Down, Up };

struct PointerCase {
  const char* name;
  Progress progress;
  // Brings up the pointer once the screen has started; the pointer and the control it names.
  std::function<std::pair<std::shared_ptr<rt::DisplayObject>, std::shared_ptr<rt::DisplayObject>>(
      MainSceneEnv&)>
      show;
  Points points;
  // The tip's place below the pointer's origin.
  double tipY;
};

std::pair<std::shared_ptr<rt::DisplayObject>, std::shared_ptr<rt::DisplayObject>> footer(
    MainSceneEnv& e, const char* control) {
  return {e.scene->get<rt::DisplayObject>("footerMC.tutorialFinger"),
          e.scene->get<rt::DisplayObject>(std::string("footerMC.") + control)};
}

std::pair<std::shared_ptr<rt::DisplayObject>, std::shared_ptr<rt::DisplayObject>> listTab(
    MainSceneEnv& e, std::int32_t tab) {
  e.tap("footerMC.listButton");
  e.frames(12);
  auto& list = *e.scene->listPop;
  return {list.tutorialFinger, list.tabHitArea[std::size_t(tab)]};
}

std::pair<std::shared_ptr<rt::DisplayObject>, std::shared_ptr<rt::DisplayObject>> buyFinger(
    MainSceneEnv& e, MainScene::Slot slot) {
  auto& pop = *e.scene->pop(slot);
  e.frames(12);
  return {pop.mc->get<rt::DisplayObject>("tutorialFinger"),
          pop.mc->get<rt::DisplayObject>("buyButton")};
}

TEST(TutorialPointerTest, EachPointerStandsAtTheControlItNames) {
  const PointerCase cases[] = {
      {"クッキングしよう",
       {},
       [](MainSceneEnv& e) { return footer(e, "cookingButton"); },
       Points::Down,
       0},
      {"制服を手に入れよう",
       {true},
       [](MainSceneEnv& e) { return footer(e, "listButton"); },
       Points::Down,
       0},
      {"デリバリーしよう",
       {true, true},
       [](MainSceneEnv& e) { return footer(e, "miniGameButton"); },
       Points::Down,
       0},
      {"宣伝しよう",
       {true, true, true},
       [](MainSceneEnv& e) { return footer(e, "listButton"); },
       Points::Down,
       0},
      {"the list's uniform tab",
       {true},
       [](MainSceneEnv& e) { return listTab(e, ListPop::TAB_UNIFORM); },
       Points::Up,
       ListPop::FINGER_TIP_Y},
      {"the list's advertising tab",
       {true, true, true},
       [](MainSceneEnv& e) { return listTab(e, ListPop::TAB_ADVERTIZE); },
       Points::Up,
       ListPop::FINGER_TIP_Y},
      {"the first uniform's unlock",
       {true},
       [](MainSceneEnv& e) {
         e.scene->showUniformGetKakuninPop(1, 0);
         return buyFinger(e, MainScene::SLOT_UNIFORM_GET_KAKUNIN);
       },
       Points::Up,
       game::GetKakuninPop::FINGER_TIP_Y},
      {"area 1's advertising",
       {true, true, true},
       [](MainSceneEnv& e) {
         e.scene->showSendenAreaExpandKakuninPop(1, 0);
         return buyFinger(e, MainScene::SLOT_SENDEN_AREA_EXPAND_KAKUNIN);
       },
       Points::Up,
       game::GetKakuninPop::FINGER_TIP_Y},
      {"ここに出ているのが いまのコインだよ",
       {},
       [](MainSceneEnv& e) {
         e.scene->showStory(game::ConstantTag::SCENARIO_MAIN_TUTORIAL);
         auto story = std::static_pointer_cast<game::StoryPop>(e.scene->pop(MainScene::SLOT_STORY));
         // Through the lines up to the one that brings the arrow.
         for (int i = 0; i < 12 && !story->tutorialFinger->visible(); ++i) {
           e.frames(20);
           e.tapOn(story->hitAreaMC);
         }
         e.frames(4);
         return std::pair<std::shared_ptr<rt::DisplayObject>, std::shared_ptr<rt::DisplayObject>>{
             story->tutorialFinger, e.scene->coinDisp};
       },
       Points::Up,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MainSceneEnv e;
    apply(e, c.progress);
    e.start();
    e.pastOpening();
    const auto [pointer, control] = c.show(e);
    ASSERT_TRUE(pointer && control);
    ASSERT_TRUE(pointer->visible());
    auto* stage = e.env.main->stage();
    const auto face = control->getBounds(stage);
    const auto tip = pointer->localToGlobal({0, c.points == Points::Up ? c.tipY : 0});
    // Over the middle of the control's visible face, and at the edge it points at, not a
    // button away.
    const auto centre = rt::visibleCentre(*control);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(tip.x, centre->x, 1);
    if (c.points == Points::Down) {
      EXPECT_GE(tip.y, face.y - 40);
      EXPECT_LE(tip.y, face.y + face.height / 4);
    } else {
      EXPECT_GE(tip.y, face.y + face.height * 3 / 4);
      EXPECT_LE(tip.y, face.y + face.height + 10);
    }
  }
}

TEST(TutorialPointerTest, TheHintBubblesTailPointsAtTheControlOfItsGoal) {
  const struct {
    const char* text;
    Progress progress;
    const char* control;
  } cases[] = {
      {"クッキングしよう！", {}, "footerMC.cookingButton"},
      {"制服を手に入れよう！", {true}, "footerMC.listButton"},
      {"デリバリーしよう！", {true, true}, "footerMC.miniGameButton"},
      {"宣伝しよう！", {true, true, true}, "footerMC.listButton"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    MainSceneEnv e;
    apply(e, c.progress);
    auto& scene = e.start();
    e.pastOpening();
    e.frames(30);
    auto& bubble = *scene.tutorialFukidashi;
    ASSERT_TRUE(bubble.visible());
    EXPECT_EQ(bubble.tutorialText->text(), c.text);
    const auto base = bubble.mc->localToGlobal(bubble.tailBase);
    const auto tip = bubble.mc->localToGlobal(bubble.tailTip);
    auto control = scene.get<rt::DisplayObject>(c.control);
    const auto centre = rt::visibleCentre(*control);
    ASSERT_TRUE(centre);
    const auto top = control->getBounds(e.env.main->stage()).y;
    // Downwards, and on the line from its base through its tip lies the control's middle.
    ASSERT_GT(tip.y, base.y);
    const double xAtTop = base.x + (tip.x - base.x) * (top - base.y) / (tip.y - base.y);
    EXPECT_NEAR(xAtTop, centre->x, 2);
  }
}

}  // namespace
