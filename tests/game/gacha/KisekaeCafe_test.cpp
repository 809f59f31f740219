// The cafe dress-up tapped by its controls on the main screen: the two modes and their eased
// preview, categories and pages, the seen marks, the decision and leaving without it.
#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/AreaMC.h"
#include "game/clips/furniture/FurniturePiece.h"
#include "game/clips/kisekae/KisekaeCafeContainersMC.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/manager/StatusManager.h"
#include "game/master/KisekaeCafeData.h"
#include "game/master/KisekaeDataMaster.h"
#include "game/pop/KisekaeCafePop.h"
#include "game/pop/KisekaeCloseKakuninPop.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::KisekaeCafePop;
using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

// Opens the cafe dress-up the way a player reaches it, through the chooser, with a known set of
// owned chairs. The ids in chairs are the ones the tests look for in the cells.
struct KisekaeCafeTest : ::testing::Test {
  MainSceneEnv e;
  MainScene* scene = nullptr;
  std::shared_ptr<KisekaeCafePop> pop;
  std::vector<int> chairs;

  KisekaeCafeTest() {
    game::registerGachaClips(rt::Library::instance());
    e.preset(Preset::AllOpen);
    e.env.registerScene("MainScene");
    scene = &e.start();
    e.pastOpening();
    // The starter pieces (seen) and eleven chairs not yet seen.
    auto& sm = e.sm();
    const auto& master = *e.env.main->dataTables->kisekaeMaster;
    // Ids start at 1 and the limit itself is excluded. An id without data is looked up under
    // category 0.
    for (int id = 1; id < master.cafeDataLimit(); ++id) {
      auto data = master.getCafeData(id);
      const bool starter = sm.cafeInteriorSelectedList[data ? data->categoryNo() : 0] == id;
      sm.kisekaeCafeStat[id] = starter ? 2 : 0;
      // Category 6 is the chairs. The first ten that are not the starter become owned but not
      // looked at; with the starter that makes eleven, one more than a page of ten holds.
      if (data && data->categoryNo() == 6 && !starter && chairs.size() < 10) {
        sm.kisekaeCafeStat[id] = 1;
        chairs.push_back(id);
      }
    }
    scene->showKisekaeModeSelectPop();
    e.frames(6);
    // Sets the chooser's button bit directly; the scene picks it up on the next frame and opens
    // the cafe dress-up. If it did not, the cast gives null, which is why the tests assert pop
    // first.
    scene->pop(MainScene::SLOT_KISEKAE_MODE_SELECT)->buttonFlg = 4;
    e.frames(1);
    pop = std::dynamic_pointer_cast<KisekaeCafePop>(scene->pop(MainScene::SLOT_KISEKAE_CAFE));
    e.frames(10);
  }
  // A tap just leaves a bit behind, so one frame has to run before its effect can be checked.
  void tap(const std::shared_ptr<rt::DisplayObject>& target) {
    e.tapOn(target);
    e.frames(1);
  }
  std::string pageText() const { return pop->pageNoText->text(); }
  // Cells are numbered from 1 to 10; index 0 is not a cell.
  int visibleCells() const {
    int n = 0;
    for (int i = 1; i <= 10; ++i) n += pop->container->kisekaeElements[i]->visible();
    return n;
  }
};

TEST_F(KisekaeCafeTest, ModesCategoriesAndPages) {
  ASSERT_TRUE(pop);
  ASSERT_EQ(chairs.size(), 10u);
  // The footer banner is hidden for as long as the dress-up is up.
  EXPECT_FALSE(e.ads().isShownFooter());
  EXPECT_EQ(pop->dispModeNo, KisekaeCafePop::MODE_UP);
  EXPECT_EQ(pop->dispCategoryNo, 1);
  for (int i = 1; i <= 8; ++i) {
    // Upper mode shows categories 1 to 4 and hides 5 to 8. Frame 1 marks the chosen button and
    // frame 2 the others.
    EXPECT_EQ(pop->categoryButtons[i]->visible(), i <= 4) << i;
    EXPECT_EQ(pop->categoryButtons[i]->currentFrame(), i == 1 ? 1 : 2) << i;
  }
  // The frame sits on the saved main counter.
  EXPECT_TRUE(pop->container->elementSelect->visible());
  EXPECT_DOUBLE_EQ(pop->cafeImage->y(), KisekaeCafePop::TARGET_MOVE_Y_1);
  e.shot("kisekaeCafePop");

  tap(pop->tabHitArea2);
  EXPECT_EQ(pop->dispCategoryNo, 5);
  EXPECT_TRUE(pop->categoryButtons[6]->visible());
  EXPECT_FALSE(pop->categoryButtons[1]->visible());
  // Long enough for the eased move to finish, so the position can be compared exactly.
  e.frames(14);
  EXPECT_DOUBLE_EQ(pop->cafeImage->y(), KisekaeCafePop::TARGET_MOVE_Y_2);

  // Eleven chairs with the starter: two pages, the second with one cell.
  tap(pop->categoryButtons[6]);
  EXPECT_EQ(pageText(), "1 / 2");
  EXPECT_TRUE(pop->nextButton->visible());
  EXPECT_FALSE(pop->prevButton->visible());
  tap(pop->nextButton);
  EXPECT_EQ(pageText(), "2 / 2");
  EXPECT_EQ(visibleCells(), 1);
  EXPECT_FALSE(pop->nextButton->visible());
  EXPECT_TRUE(pop->prevButton->visible());
  e.shot("kisekaeCafePop-lower");

  // Back up: the last upper category; down again: chairs on their page.
  tap(pop->tabHitArea1);
  EXPECT_EQ(pop->dispCategoryNo, 1);
  tap(pop->tabHitArea2);
  // The lower mode opened on category 5 the first time; now it returns to the category and page
  // that were last in use.
  EXPECT_EQ(pop->dispCategoryNo, 6);
  EXPECT_EQ(pageText(), "2 / 2");
}

TEST_F(KisekaeCafeTest, ATapShowsAndMarksThePieceAndOnlyTheDecisionWritesIt) {
  ASSERT_TRUE(pop);
  auto& sm = e.sm();
  // Taken before any tap, to compare with after the dress-up is left.
  const int savedChair = sm.getCafeSelectedId(6);
  tap(pop->tabHitArea2);
  tap(pop->categoryButtons[6]);
  auto& cells = pop->container->kisekaeElements;
  // The order of the cells is not assumed: the chair is searched for by id, and 0 means not found.
  int cellOfChair = 0;
  for (int i = 1; i <= 10; ++i)
    if (cells[i]->dispKisekaeId() == chairs[0]) cellOfChair = i;
  ASSERT_GT(cellOfChair, 0);
  EXPECT_TRUE(cells[cellOfChair]->notice->visible());
  tap(cells[cellOfChair]);
  // The looked-at state is written to the status manager at once, without waiting for the
  // decision.
  EXPECT_EQ(sm.kisekaeCafeStat[chairs[0]], 2);
  EXPECT_FALSE(cells[cellOfChair]->notice->visible());
  // The pending choice is kept per category in tempSoubiData, apart from the saved selection.
  EXPECT_EQ(pop->tempSoubiData[6], chairs[0]);
  for (const auto& piece : pop->pieces[6]) EXPECT_EQ(piece->dispId(), chairs[0]);
  // The loop above would also pass on an empty list, so the number of chair pieces is checked as
  // well.
  EXPECT_EQ(pop->pieces[6].size(), 8u);
  EXPECT_DOUBLE_EQ(pop->container->elementSelect->x(), cells[cellOfChair]->x());

  // Leaving without the decision keeps the saved chair and brings the banner back.
  tap(pop->closeButton);
  auto confirm = std::dynamic_pointer_cast<game::KisekaeCloseKakuninPop>(
      scene->pop(MainScene::SLOT_KISEKAE_CLOSE_KAKUNIN));
  ASSERT_TRUE(confirm);
  // Gives the confirmation time to open before its button is tapped.
  e.frames(8);
  tap(confirm->okButton);
  e.frames(16);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_KISEKAE_CAFE));
  EXPECT_EQ(sm.getCafeSelectedId(6), savedChair);
  EXPECT_TRUE(e.ads().isShownFooter());
  // Discarding drops the choice but not the looked-at mark.
  EXPECT_EQ(sm.kisekaeCafeStat[chairs[0]], 2);
}

// Follows a chosen chair through the decision to the saved selection and on to the piece standing
// on the cafe floor.
TEST_F(KisekaeCafeTest, TheDecisionRefurnishesTheFloor) {
  ASSERT_TRUE(pop);
  auto& sm = e.sm();
  tap(pop->tabHitArea2);
  tap(pop->categoryButtons[6]);
  auto& cells = pop->container->kisekaeElements;
  for (int i = 1; i <= 10; ++i)
    if (cells[i]->dispKisekaeId() == chairs[1]) tap(cells[i]);
  ASSERT_EQ(pop->tempSoubiData[6], chairs[1]);
  // Mid-ease: the floor takes the preview's y of that moment.
  tap(pop->tabHitArea1);
  // Together with the frame inside tap() this is three frames, too few for the ease to reach its
  // target.
  e.frames(2);
  const double y = pop->cafeImage->y();
  EXPECT_NE(y, KisekaeCafePop::TARGET_MOVE_Y_1);
  tap(pop->decisionButton);
  EXPECT_EQ(sm.getCafeSelectedId(6), chairs[1]);
  EXPECT_TRUE(e.ads().isShownFooter());
  auto chair = scene->areaMC->find<game::FurniturePiece>("areas.cafeArea.chair1");
  ASSERT_TRUE(chair);
  EXPECT_EQ(chair->dispId(), chairs[1]);
  // Passes both when the chooser's slot is already empty and when it still holds a chooser that is
  // closing.
  EXPECT_FALSE(scene->pop(MainScene::SLOT_KISEKAE_MODE_SELECT) &&
               scene->pop(MainScene::SLOT_KISEKAE_MODE_SELECT)->isOpen());
  e.frames(16);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_KISEKAE_CAFE));
}

}  // namespace
