// The character dress-up tapped by its controls on the main screen: pages per tab, the three
// slots of each category, the looked-at marks, the decision and the way in from a draw's result.
#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/AreaMC.h"
#include "game/clips/character/CharacterBase.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/clips/kisekae/KisekaeContainersMC.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/manager/StatusManager.h"
#include "game/pop/GachaSelectPop.h"
#include "game/pop/KisekaeSkinPop.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::KisekaeSkinPop;
using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;
using Slots = std::array<std::int32_t, 3>;

struct KisekaeSkinTest : ::testing::Test {
  MainSceneEnv e;
  MainScene* scene = nullptr;
  std::shared_ptr<KisekaeSkinPop> pop;

  KisekaeSkinTest() { game::registerGachaClips(rt::Library::instance()); }

  // Owns exactly these skins (not yet looked at) and wears the given ones, then opens the
  // dress-up from the chooser.
  void open(const std::vector<int>& heads, const std::vector<int>& bodies, Slots wornHeads = {},
            Slots wornBodies = {}) {
    e.preset(Preset::AllOpen);
    e.env.registerScene("MainScene");
    scene = &e.start();
    e.pastOpening();
    auto& sm = e.sm();
    std::fill(sm.kisekaeSkinHeadStat.begin(), sm.kisekaeSkinHeadStat.end(), 0);
    std::fill(sm.kisekaeSkinBodyStat.begin(), sm.kisekaeSkinBodyStat.end(), 0);
    for (int h : heads) sm.kisekaeSkinHeadStat[h] = 1;
    for (int b : bodies) sm.kisekaeSkinBodyStat[b] = 1;
    sm.kisekaeSkinHeadSelectedList = {0, wornHeads[0], wornHeads[1], wornHeads[2]};
    sm.kisekaeSkinBodySelectedList = {0, wornBodies[0], wornBodies[1], wornBodies[2]};
    scene->showKisekaeModeSelectPop();
    e.frames(6);
    scene->pop(MainScene::SLOT_KISEKAE_MODE_SELECT)->buttonFlg = 2;
    e.frames(1);
    pop = std::dynamic_pointer_cast<KisekaeSkinPop>(scene->pop(MainScene::SLOT_KISEKAE_SKIN));
    ASSERT_TRUE(pop);
    e.frames(10);
  }
  void tap(const std::shared_ptr<rt::DisplayObject>& target) {
    e.tapOn(target);
    e.frames(1);
  }
  void tapCell(int i) { tap(pop->kisekaeContainersMC->kisekaeElements[i]); }
  Slots slots(int category) const {
    const auto& s = pop->tempSoubiData[category];
    return {s[1], s[2], s[3]};
  }
  std::string pageText() const { return pop->pageNoText->text(); }
  int visibleCells() const {
    int n = 0;
    for (int i = 1; i <= 10; ++i) n += pop->kisekaeContainersMC->kisekaeElements[i]->visible();
    return n;
  }
};

TEST_F(KisekaeSkinTest, PagesFollowTheOwnedSkinsAndEachTabKeepsItsPage) {
  open({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 40}, {});
  EXPECT_EQ(pop->dispCategoryElementList[1],
            (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 40}));
  // The chooser gives way to the character dress-up.
  EXPECT_FALSE(scene->pop(MainScene::SLOT_KISEKAE_MODE_SELECT));
  EXPECT_EQ(pageText(), "1 / 2");
  EXPECT_TRUE(pop->nextButton->visible());
  EXPECT_FALSE(pop->prevButton->visible());
  EXPECT_EQ(visibleCells(), 10);
  e.shot("kisekaeSkinPop");
  tap(pop->nextButton);
  EXPECT_EQ(pageText(), "2 / 2");
  EXPECT_FALSE(pop->nextButton->visible());
  EXPECT_TRUE(pop->prevButton->visible());
  EXPECT_EQ(visibleCells(), 1);
  EXPECT_EQ(pop->kisekaeContainersMC->kisekaeElements[1]->dispKisekaeId(), 40);

  // No body skin: one empty page with no paging.
  ASSERT_TRUE(pop->tabHitArea2->visible());
  EXPECT_FALSE(pop->tabHitArea1->visible());
  tap(pop->tabHitArea2);
  EXPECT_EQ(pop->dispCategoryNo, 2);
  EXPECT_EQ(pageText(), "1 / 1");
  EXPECT_FALSE(pop->nextButton->visible());
  EXPECT_FALSE(pop->prevButton->visible());
  EXPECT_EQ(visibleCells(), 0);
  e.shot("kisekaeSkinPop-bodyEmpty");

  tap(pop->tabHitArea1);
  EXPECT_EQ(pop->dispCategoryNo, 1);
  EXPECT_EQ(pageText(), "2 / 2");
  tap(pop->prevButton);
  EXPECT_EQ(pageText(), "1 / 2");
}

TEST_F(KisekaeSkinTest, SlotsFillInOrderPushOutTheOldestAndCloseTheirGaps) {
  open({1, 2, 3, 4, 5}, {7, 8}, {}, {7, 0, 0});
  // Cell i shows head i here.
  for (int i : {1, 2, 3}) tapCell(i);
  EXPECT_EQ(slots(1), (Slots{1, 2, 3}));
  tapCell(4);
  EXPECT_EQ(slots(1), (Slots{2, 3, 4}));
  tapCell(3);
  EXPECT_EQ(slots(1), (Slots{2, 4, 0}));
  // The frames mark the slotted cells with their slot number.
  auto& grid = *pop->kisekaeContainersMC;
  EXPECT_TRUE(grid.elementSelects[1]->visible());
  EXPECT_DOUBLE_EQ(grid.elementSelects[1]->x(), grid.kisekaeElements[2]->x());
  EXPECT_DOUBLE_EQ(grid.elementSelects[2]->x(), grid.kisekaeElements[4]->x());
  EXPECT_FALSE(grid.elementSelects[3]->visible());
  EXPECT_FALSE(grid.elementSelects[1]->find<rt::TextField>("itemNameText")->text().empty());
  // Empty slots show their picture, not their remove area.
  EXPECT_TRUE(pop->removeHitAreas[1][2]->visible());
  EXPECT_FALSE(pop->removeHitAreas[1][3]->visible());
  EXPECT_TRUE(pop->unselects[1][3]->visible());
  e.shot("kisekaeSkinPop-slots");

  // Removing by slot closes the gap; the body row is up to date on the head tab too.
  tap(pop->removeHitAreas[1][1]);
  EXPECT_EQ(slots(1), (Slots{4, 0, 0}));
  EXPECT_FALSE(grid.elementSelects[2]->visible());
  EXPECT_EQ(slots(2), (Slots{7, 0, 0}));
  EXPECT_TRUE(pop->removeHitAreas[2][1]->visible());
  tap(pop->removeHitAreas[2][1]);
  EXPECT_EQ(slots(2), (Slots{0, 0, 0}));
  EXPECT_TRUE(pop->unselects[2][1]->visible());
}

TEST_F(KisekaeSkinTest, ATappedSkinIsLookedAtAtOnceAndTheStateWaitsForTheDecision) {
  open({1, 2, 3}, {5}, {3, 0, 0});
  auto& sm = e.sm();
  auto& cells = pop->kisekaeContainersMC->kisekaeElements;
  EXPECT_TRUE(cells[1]->notice->visible());
  tapCell(1);
  EXPECT_EQ(sm.kisekaeSkinHeadStat[1], 2);
  EXPECT_FALSE(cells[1]->notice->visible());
  EXPECT_TRUE(cells[2]->notice->visible());
  // Taking it out again leaves the mark.
  tapCell(1);
  EXPECT_EQ(sm.kisekaeSkinHeadStat[1], 2);
  EXPECT_EQ(sm.kisekaeSkinHeadStat[2], 1);
  tapCell(2);
  EXPECT_EQ(slots(1), (Slots{3, 2, 0}));
  EXPECT_EQ(sm.kisekaeSkinHeadSelectedList, (std::vector<std::int32_t>{0, 3, 0, 0}));

  // A cell tap and a decision in one frame: the cell wins, the decision is lost.
  cells[1]->buttonFlg = 1;
  pop->buttonFlg = 2;
  e.frames(1);
  EXPECT_EQ(slots(1), (Slots{3, 2, 1}));
  EXPECT_TRUE(pop->isOpen());
  EXPECT_EQ(sm.kisekaeSkinHeadSelectedList, (std::vector<std::int32_t>{0, 3, 0, 0}));

  // The decision writes both categories, re-dresses the floor's main character and closes the
  // chooser too.
  auto fuwan = scene->areaMC->mainCustomers[1];
  ASSERT_TRUE(fuwan);
  tap(pop->decisionButton);
  EXPECT_EQ(sm.kisekaeSkinHeadSelectedList, (std::vector<std::int32_t>{0, 3, 2, 1}));
  EXPECT_EQ(sm.kisekaeSkinBodySelectedList, (std::vector<std::int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(sm.kisekaeSkinHeadStat[3], 2);
  EXPECT_TRUE(fuwan->headBitmaps[3] && fuwan->headBitmaps[3]->bitmapData());
  EXPECT_FALSE(scene->pop(MainScene::SLOT_KISEKAE_MODE_SELECT) &&
               scene->pop(MainScene::SLOT_KISEKAE_MODE_SELECT)->isOpen());
  e.frames(14);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_KISEKAE_SKIN));
}

TEST_F(KisekaeSkinTest, TheCloseButtonAsksBeforeLeaving) {
  open({1, 2}, {});
  tapCell(1);
  tap(pop->closeButton);
  EXPECT_TRUE(scene->pop(MainScene::SLOT_KISEKAE_CLOSE_KAKUNIN));
  EXPECT_TRUE(pop->isOpen());
  // A second close while it is up opens no second one.
  pop->buttonFlg = 1;
  e.frames(1);
  EXPECT_EQ(slots(1), (Slots{1, 0, 0}));
}

TEST(KisekaeSkinFromTheGacha, TheResultsDressUpButtonClosesTheGachaScreen) {
  MainSceneEnv e;
  game::registerGachaClips(rt::Library::instance());
  e.preset(Preset::AllOpen);
  game::GachaInfo info;
  info.id = 2001;
  info.name = "シリーズ";
  info.type = 1;
  info.endTime = "2026-06-30 23:59";
  e.sm().gachaList.push_back(info);
  auto& scene = e.start();
  e.pastOpening();
  scene.showGachaSelectPop();
  auto gacha = scene.pop(MainScene::SLOT_GACHA_SELECT);
  ASSERT_TRUE(gacha);
  e.frames(6);
  gacha->buttonFlg = 512;
  e.frames(1);
  EXPECT_TRUE(scene.pop(MainScene::SLOT_KISEKAE_SKIN));
  e.frames(14);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_GACHA_SELECT));
  EXPECT_TRUE(scene.pop(MainScene::SLOT_KISEKAE_SKIN)->isOpen());
}

}  // namespace
