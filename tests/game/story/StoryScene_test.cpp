// The stories on the main screen over the shipped script: a story played to its end by taps on
// its window and what its end leads to, a replay skipped, the ending played, its card shared and
// closed, the ending card of the entry chain (the floor runs again after it), the first run's
// opening story after the glide, and the ending after the last advertising area.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/clips/TutorialFukidashi.h"
#include "game/lib/ButtonManager.h"
#include "game/lib/ConstantTag.h"
#include "game/pop/EndingPop.h"
#include "game/pop/StoryPop.h"
#include "game/pop/list/SendenAreaExpandKakuninPop.h"
#include "game/system/MainShori.h"
#include "game/system/MyShare.h"
#include "runtime/display/TextField.h"
#include "runtime/ext/ShareSheet.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::EndingPop;
using game::MainScene;
using game::StoryPop;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

struct StorySceneTest : ::testing::Test {
  MainSceneEnv e;
  StorySceneTest() {
    e.env.main->buttonManager = std::make_shared<game::ButtonManager>();
    rt::ShareSheet::service().reset();
    auto& main = *e.env.main;
    if (!main.mainShori) main.mainShori = std::make_shared<game::MainShori>();
    main.mainShori->share = std::make_shared<game::MyShare>();
  }
  ~StorySceneTest() override { rt::ShareSheet::service().reset(); }

  StoryPop* story() { return dynamic_cast<StoryPop*>(e.scene->pop(MainScene::SLOT_STORY).get()); }
  EndingPop* card() { return dynamic_cast<EndingPop*>(e.scene->pop(MainScene::SLOT_ENDING).get()); }
  // Taps the window until the conversation is over (the player's end flag or its slot empty).
  int tapThrough(int limit = 400) {
    int taps = 0;
    for (; taps < limit; ++taps) {
      auto* s = story();
      if (!s || s->textStartFlg == 2) break;
      if (s->window && s->window->visible() && s->hitAreaMC) e.tapOn(s->hitAreaMC);
      e.frames(3);
    }
    return taps;
  }
  bool reloaded(const std::shared_ptr<MainScene>& before) {
    return e.env.framesUntil([&] { return e.env.sc->getStartScene() != before; }, 200) >= 0;
  }
};

TEST_F(StorySceneTest, AnEntryChainStoryPlayedToItsEndMarksItSeenAndTheChainGoesOn) {
  e.preset(Preset::AllOpen);
  e.sm().isFinishedUniformStory = false;
  auto& scene = e.start();
  // Due on arrival: the uniform story (the uniform is not yet bought), then the hint bubble.
  ASSERT_TRUE(story());
  EXPECT_EQ(story()->playScenarioTag, "uniform_story");
  // A second opener while one is open makes none.
  auto* first = story();
  scene.showStory(game::ConstantTag::SCENARIO_ADVERTIZE_TUTORIAL);
  EXPECT_EQ(story(), first);
  e.pastOpening();
  e.frames(8);
  e.shot("story-uniform");
  EXPECT_TRUE(scene.tutorialFukidashi->tutorialText->text().empty());
  EXPECT_GT(tapThrough(), 1);
  EXPECT_FALSE(e.sm().isFinishedUniformStory) << "not before the end hold";
  EXPECT_GE(e.env.framesUntil([&] { return !story(); }, 100), 0);
  EXPECT_TRUE(e.sm().isFinishedUniformStory);
  EXPECT_FALSE(scene.tutorialFukidashi->tutorialText->text().empty()) << "the chain's next step";
}

TEST_F(StorySceneTest, AReplayIsSkippedByItsButton) {
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  scene.showFacilityStoryPop(3, true);
  ASSERT_TRUE(story());
  EXPECT_TRUE(story()->isBackNumber());
  EXPECT_EQ(story()->playScenarioTag, "story_start3");
  e.frames(8);
  ASSERT_TRUE(story()->skipButton->visible());
  e.shot("story-replay");
  e.tapOn(story()->skipButton);
  e.frames(2);
  // A replay ends at once and closes; nothing reloads.
  const auto before = e.scene;
  EXPECT_GE(e.env.framesUntil([&] { return !story(); }, 40), 0);
  EXPECT_EQ(e.env.sc->getStartScene(), before);
}

TEST_F(StorySceneTest, AFacilityStoryFirstPlayedReloadsAtItsEnd) {
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  scene.showFacilityStoryPop(2);
  ASSERT_TRUE(story());
  EXPECT_FALSE(story()->skipButton->visible());
  EXPECT_DOUBLE_EQ(story()->haikei->alpha(), 0) << "the cafe shows behind a first play";
  const auto before = e.scene;
  tapThrough();
  EXPECT_TRUE(reloaded(before));
}

TEST_F(StorySceneTest, TheEndingIsPlayedAndItsCardSharedThenClosedWithAReload) {
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  scene.showEndingStory();
  ASSERT_TRUE(story());
  tapThrough();
  EXPECT_GE(e.env.framesUntil([&] { return card() != nullptr; }, 100), 0);
  ASSERT_TRUE(card());
  EXPECT_TRUE(story()) << "the story stays beneath the card";
  EXPECT_TRUE(e.sm().isFinishedEndingPop);
  EXPECT_FALSE(scene._isAreaPlayLoop);
  // No buttons until the open animation has ended.
  EXPECT_FALSE(card()->shareButton->visible());
  e.frames(45);
  ASSERT_TRUE(card()->shareButton->visible());
  e.shot("ending-card");
  rt::ShareSheet::service().imageWriter = [](const std::vector<std::uint8_t>&) {
    return std::string("/home/player/.local/share/toffil/shared/share-1.png");
  };
  e.tapOn(card()->shareButton);
  e.frames(2);
  // The desktop has no sheet to show: the card says where the picture went.
  EXPECT_EQ(card()->get<rt::TextField>("mc_dialog.savedText")->text(),
            "画像を保存しました\r/home/player/.local/share/toffil/shared/share-1.png");
  e.shot("ending-card-saved");
  const auto& shares = rt::ShareSheet::service().requests();
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].text, card()->shareMassage);
  EXPECT_TRUE(shares[0].png.has_value());
  // Shared again, then closed: the first play of the ending reloads the screen.
  e.tapOn(card()->shareButton);
  e.frames(2);
  EXPECT_EQ(rt::ShareSheet::service().requests().size(), 2u);
  const auto before = e.scene;
  e.tapOn(card()->closeButton);
  EXPECT_TRUE(reloaded(before));
}

TEST_F(StorySceneTest, TheEntryChainsEndingCardClosesAndTheFloorRunsAgain) {
  e.preset(Preset::AllOpen);
  for (int area = 1; area <= game::ConstantTag::ADVERTIZE_LEVEL_MAX; ++area)
    e.sm().changeAdvertizeAreaUnlocked(area);
  auto& scene = e.start();
  ASSERT_TRUE(card());
  EXPECT_TRUE(e.sm().isFinishedEndingPop);
  EXPECT_FALSE(scene._isAreaPlayLoop);
  e.frames(50);
  const auto before = e.scene;
  e.tapOn(card()->closeButton);
  EXPECT_GE(e.env.framesUntil([&] { return !card(); }, 40), 0);
  EXPECT_EQ(e.env.sc->getStartScene(), before);
  EXPECT_TRUE(scene._isAreaPlayLoop);
}

TEST_F(StorySceneTest, TheFirstRunPlaysTheOpeningTheFirstCustomerAndTheTutorialToTheReload) {
  e.preset(Preset::FirstRun);
  e.start();
  e.pastOpening();
  // Forty frames of waiting, the 120-frame glide and forty more.
  e.frames(40 + 120 + 30);
  EXPECT_FALSE(story());
  EXPECT_GE(e.env.framesUntil([&] { return story() != nullptr; }, 30), 0);
  ASSERT_TRUE(story());
  EXPECT_EQ(story()->playScenarioTag, "story_start1");
  EXPECT_FALSE(story()->isBackNumber());
  EXPECT_EQ(e.scene->animStat, MainScene::STEP_TAIKI);
  e.frames(8);
  e.shot("story-start1");
  tapThrough();
  EXPECT_GE(e.env.framesUntil([&] { return !story(); }, 60), 0);
  // Its close brings the first customer; once served, the tutorial's story follows.
  EXPECT_GE(e.env.framesUntil([&] { return story() != nullptr; }, 3000), 0);
  ASSERT_TRUE(story());
  EXPECT_EQ(story()->playScenarioTag, "main_tutorial");
  e.frames(8);
  e.shot("story-main-tutorial");
  const auto before = e.scene;
  tapThrough();
  // Its end marks the opening tutorial done and tells of the dress-up's benefits; closing that
  // notice enters the screen again.
  EXPECT_GE(
      e.env.framesUntil([&] { return bool(e.scene->pop(MainScene::SLOT_KISEKAE_BENEFITS)); }, 100),
      0);
  EXPECT_TRUE(e.sm().isFinishedOpTutorial);
  auto notice = e.scene->pop(MainScene::SLOT_KISEKAE_BENEFITS);
  ASSERT_TRUE(notice);
  e.frames(12);
  notice->buttonFlg = 1;  // its close button
  EXPECT_GE(e.env.framesUntil([&] { return reloaded(before); }, 200), 0);
}

TEST_F(StorySceneTest, TheCapsuleStoryFollowsTheListsCloseWhenItIsDue) {
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  for (bool due : {false, true}) {
    SCOPED_TRACE(due);
    e.sm().isFinishedFirstGachaTutorial = !due;
    e.sm().changeAdvertizeAreaUnlocked(1);
    scene.showListPop();
    e.frames(20);
    scene.closeListPop();
    e.frames(30);
    ASSERT_EQ(story() != nullptr, due);
    if (due) {
      EXPECT_EQ(story()->playScenarioTag, "gacha_story");
    }
  }
}

TEST_F(StorySceneTest, TheLastAdvertisingAreasConfirmationLeadsToTheEnding) {
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  scene.showSendenAreaExpandKakuninPop(game::ConstantTag::ADVERTIZE_LEVEL_MAX, 0);
  auto pop = scene.pop(MainScene::SLOT_SENDEN_AREA_EXPAND_KAKUNIN);
  ASSERT_TRUE(pop);
  e.frames(10);
  pop->buttonFlg = 4;
  EXPECT_GE(e.env.framesUntil([&] { return story() != nullptr; }, 40), 0);
  ASSERT_TRUE(story());
  EXPECT_EQ(story()->playScenarioTag, "ending");
  EXPECT_FALSE(story()->isBackNumber());
}

}  // namespace
