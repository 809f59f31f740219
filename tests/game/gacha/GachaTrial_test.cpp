// The first, free capsule draw: its opening over the story, the ten fixed prizes granted and
// the tutorial recorded before the presentation, the result with only its OK button, and the
// OK that saves and enters the main screen again.
#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/gacha/GachaPerformance.h"
#include "game/clips/gacha/GachaResult.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/pop/GachaTrialPop.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::GachaTrialPop;
using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

struct TrialTest : ::testing::Test {
  MainSceneEnv e;
  MainScene* scene = nullptr;
  TrialTest() {
    game::registerGachaClips(rt::Library::instance());
    e.preset(Preset::AfterTutorial);
    e.env.registerScene("MainScene");
    scene = &e.start();
    e.pastOpening();
  }
  std::shared_ptr<GachaTrialPop> trial() {
    return std::dynamic_pointer_cast<GachaTrialPop>(scene->pop(MainScene::SLOT_GACHA_TRIAL));
  }
};

TEST_F(TrialTest, OpensOverTheStoryAndClosesItOnceCovered) {
  scene->showGachaStory();
  auto story = scene->pop(MainScene::SLOT_STORY);
  ASSERT_TRUE(story);
  e.frames(12);
  scene->showGachaTrialPop();
  auto pop = trial();
  ASSERT_TRUE(pop);
  EXPECT_FALSE(scene->_isAreaPlayLoop);
  EXPECT_EQ(pop->find<rt::TextField>("mc_dialog.gachaFooter.serieseName.nameText")->text(),
            "チュートリアルカプセル");
  EXPECT_EQ(pop->currentSeriesId(), 1001);
  EXPECT_FALSE(pop->gachaResult->visible());
  EXPECT_FALSE(pop->gachaPerformance->visible());
  e.frames(5);
  EXPECT_TRUE(story->isOpen());
  EXPECT_TRUE(pop->whiteOut->visible());
  e.frames(12);
  EXPECT_FALSE(pop->whiteOut->visible());
  EXPECT_FALSE(story->isOpen());
  // The light turns a degree a frame while no presentation plays.
  const double turned = pop->light->rotation();
  e.frames(3);
  EXPECT_DOUBLE_EQ(pop->light->rotation(), turned + 3);
  e.shot("gachaTrialPop-waiting");
}

TEST_F(TrialTest, PlayGrantsTheTenFixedPrizesAndRecordsTheTutorialBeforeThePresentation) {
  scene->showGachaTrialPop();
  auto pop = trial();
  e.frames(18);
  ASSERT_FALSE(e.sm().isFinishedFirstGachaTutorial);
  e.tapOn(pop->trialGachaPlayButton);
  e.frames(1);
  EXPECT_TRUE(e.sm().isFinishedFirstGachaTutorial);
  EXPECT_EQ(e.sm().duplicateTicket(), 0);
  const struct {
    int id;
    const char* category;
    int rank;
  } fixed[] = {{22, "head", 1}, {27, "head", 1}, {24, "body", 1}, {26, "body", 1}, {24, "cafe", 1},
               {23, "cafe", 2}, {22, "cafe", 1}, {12, "cafe", 1}, {11, "cafe", 2}, {9, "cafe", 3}};
  for (std::size_t i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const auto& prize = scene->gachaPrizeIds[i];
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->id(), fixed[i - 1].id);
    EXPECT_EQ(prize->category(), fixed[i - 1].category);
    EXPECT_EQ(prize->rank(), fixed[i - 1].rank);
    // A new player owns none of them yet: each is new, none a duplicate.
    EXPECT_TRUE(pop->gachaResult->gachaItems[i]->newDisp());
    EXPECT_FALSE(pop->gachaResult->tickets[i]->visible());
    EXPECT_EQ(pop->gachaResult->lights[i]->visible(), i == 10);
  }
  EXPECT_TRUE(e.sm().hasKisekaeCafeItem(9));
  EXPECT_TRUE(e.sm().hasKisekaeSkin(1, 22));
  EXPECT_TRUE(pop->gachaPerformance->visible());
  const double still = pop->light->rotation();
  e.frames(3);
  EXPECT_DOUBLE_EQ(pop->light->rotation(), still);
  e.shot("gachaTrialPop-performance");

  // A second play once recorded does not draw again: it closes the popup.
  pop->buttonFlg = 1;
  e.frames(1);
  EXPECT_EQ(e.sm().duplicateTicket(), 0);
  e.frames(4);
  EXPECT_FALSE(pop->isOpen());
}

TEST_F(TrialTest, TheResultsOkSavesAndEntersTheMainScreenAgain) {
  scene->showGachaTrialPop();
  auto pop = trial();
  e.frames(18);
  pop->buttonFlg = 1;
  e.frames(1);
  // Skip the machine, then the reveals.
  for (int i = 0; i < 3 && pop->gachaPerformance->visible(); ++i) {
    e.frames(20);
    pop->buttonFlg = 4;
    e.frames(2);
  }
  ASSERT_FALSE(pop->gachaPerformance->visible());
  EXPECT_TRUE(pop->gachaResult->okButton->visible());
  EXPECT_DOUBLE_EQ(pop->gachaResult->okButton->x(), 320);
  EXPECT_FALSE(pop->gachaResult->kisekaeSkinButton->visible());
  e.shot("gachaTrialPop-result");
  e.tapOn(pop->gachaResult->okButton);
  e.env.framesUntil([&] { return e.env.sc->getStartClass() == "MainScene"; }, 200);
  EXPECT_EQ(e.env.sc->getStartClass(), "MainScene");
  const rt::Value* saved = e.env.store->data.get("isFinishedFirstGachaTutorial");
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->toBoolean());
}

}  // namespace

namespace {

TEST_F(TrialTest, TheCapsuleStorysEndOpensTheDrawOverIt) {
  scene->showGachaStory();
  auto story = scene->pop(MainScene::SLOT_STORY);
  ASSERT_TRUE(story);
  e.frames(12);
  // The forced end of the conversation, as its skip does.
  story->buttonFlg = 2;
  e.env.framesUntil([&] { return bool(trial()); }, 100);
  ASSERT_TRUE(trial());
  EXPECT_TRUE(story->isOpen());
  e.frames(20);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_STORY) && scene->pop(MainScene::SLOT_STORY)->isOpen());
}

}  // namespace
