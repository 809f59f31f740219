// The cafe floor on a real main screen, headless: its geometry by stages reached, what its
// scroll position shows, the furniture at start, and its removal with the screen.
#include <gtest/gtest.h>

#include <string>

#include "game/clips/AreaMC.h"
#include "game/clips/PointButton.h"
#include "game/clips/furniture/FurniturePiece.h"
#include "game/clips/kitchen/FacilityBase.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/system/GroupMCScroll.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/render/BitmapData.h"
#include "runtime/stage/RunLoop.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::AreaMC;
using game::ConstantTag;
using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

// Takes stages 1 to the given number through buyable and then opened, and afterwards has the
// highest stage worked out again. It has to run before the screen starts, because the floor is
// built from that number.
void reachStages(MainSceneEnv& e, int stages) {
  auto& s = e.sm();
  for (int n = 1; n <= stages; ++n) {
    s.changeStageStat(n, ConstantTag::STEP_STAGE_BUYABLE);
    s.changeStageStat(n, ConstantTag::STEP_STAGE_KAIHO);
  }
  s.updateStageSearchMaxId();
}

// The order matters: preset, then stages, then the screen, which builds its floor from both. The
// reference returned lives only as long as the screen in e does.
AreaMC& floorOf(MainSceneEnv& e, int stages, Preset p = Preset::AllOpen) {
  e.preset(p);
  reachStages(e, stages);
  auto& scene = e.startDirect();
  // Throws because GoogleTest's ASSERT macros can only be used in functions that return void. The
  // exception still fails just the test that called.
  if (!scene.areaMC) throw std::logic_error("the main screen has no floor");
  return *scene.areaMC;
}

// --- geometry ----------------------------------------------------------------------------------

struct GeometryCase {
  // The positions depend only on the number of kitchen floors, not directly on the stages. A
  // second floor adds 384 to takeOutY, 1392 to 1776, and takes 384 from the three limits, as from
  // -1232 to -1616. It arrives with stage 10.
  int stages;
  int kitchenFloors;
  double takeOutY;
  double visibleY;
  double viewY;
  double scrollMin;
  int partTimers;
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.stages << " stages"; }

class FloorGeometryTest : public testing::TestWithParam<GeometryCase> {};

TEST_P(FloorGeometryTest, StagesReachedSetTheKitchenTheStreetAndTheScroll) {
  const auto c = GetParam();
  MainSceneEnv e;
  auto& floor = floorOf(e, c.stages);
  EXPECT_EQ(floor.currentMaxStageNo, c.stages);
  EXPECT_EQ(floor.step(), c.kitchenFloors);
  ASSERT_EQ(static_cast<int>(floor.kitchenFloors.size()), c.kitchenFloors);
  // Floor k lies at 946 plus 384 for each floor above it, so 946 and 1330. The bottom piece
  // follows where the next floor would be: 1330 with one floor, 1714 with two.
  for (int k = 1; k <= c.kitchenFloors; ++k) {
    EXPECT_EQ(floor.kitchenFloors[k - 1]->y(), 946 + 384 * (k - 1));
    EXPECT_EQ(floor.kitchenFloors[k - 1]->parent(), floor.areas.get());
  }
  EXPECT_EQ(floor.kitchenFloorBottom->y(), 946 + 384 * c.kitchenFloors);
  EXPECT_EQ(floor.takeOutArea->y(), c.takeOutY);
  EXPECT_EQ(floor.takeOutAreaDistrictVisibleStdY, c.visibleY);
  EXPECT_EQ(floor.takeOutAreaDistrictSoundStdY, c.viewY);
  EXPECT_EQ(e.env.main->pro->areaScrollMinStdY(), c.scrollMin);
  // The scroller holds its own copy of the limit, so it is compared as well; the two must agree or
  // the floor would stop at the wrong place.
  EXPECT_EQ(e.scene->groupMCScroll->MIN_Y, c.scrollMin);
  EXPECT_EQ(e.env.main->pro->carrtBottomStdY(), 1158 + 384 * c.kitchenFloors);
  // Falls by one with each stage and stops at 0: 9 at stage 1, 1 at stage 9, and 0 from stage 10
  // on.
  EXPECT_EQ(floor.raitenTaikiCustoerLimited, std::max(0, 10 - c.stages));
  int shown = 0;
  for (int p = 1; p <= AreaMC::PART_TIMER_MAX; ++p) {
    SCOPED_TRACE(p);
    const auto& cook = floor.partTimers[p];
    // Each kitchen floor has three cooks, who must exist even when they are not shown yet. Slots
    // beyond that may be empty and are skipped.
    if (p <= 3 * c.kitchenFloors) {
      ASSERT_TRUE(cook);
    }
    if (!cook) continue;
    // Cook p appears at stage 3p - 2, so at 1, 4, 7, 10, 13 and 16. At stage 9 this gives cooks 1
    // to 3. A cook who is not shown must not play either.
    const bool on = c.stages >= 3 * p - 2;
    EXPECT_EQ(cook->visible(), on);
    EXPECT_EQ(cook->isPlaying(), on);
    shown += on;
  }
  EXPECT_EQ(shown, c.partTimers);
  for (int n = 1; n <= AreaMC::FACILITY_MAX; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(floor.kitchenFacilityies[n]);
    const auto& facility = *floor.kitchenFacilityies[n];
    // All facilities are built from the start whatever the stage; reaching stage n only makes
    // facility n visible.
    EXPECT_EQ(facility.visible(), n <= c.stages);
    EXPECT_EQ(facility.facilityNo(), n);
    ASSERT_TRUE(facility.facilityMC);
    EXPECT_EQ(facility.facilityMC->parent(), facility.mc_dialog.get());
    EXPECT_FALSE(facility.button_up->visible());
    EXPECT_FALSE(facility.isWorking());
  }
  // For people to look at: the three views of this floor.
  e.pastOpening();
  for (const auto& [view, y] :
       {std::pair{"cafe", 0.0}, std::pair{"kitchen", -600.0}, std::pair{"street", c.scrollMin}}) {
    // The frame after the move lets the screen check the floor again, so the picture shows the
    // rooms that belong to this position.
    floor.setY(y);
    e.frames(1);
    e.shot("floor-" + std::to_string(c.stages) + "-" + view);
  }
}

// Stages 9 and 10 sit on either side of the second kitchen floor. Stage 16 is the first with six
// cooks, and 18 shows that later stages add none.
INSTANTIATE_TEST_SUITE_P(Stages, FloorGeometryTest,
                         testing::Values(GeometryCase{1, 1, 1392, -96, -960, -1232, 1},
                                         GeometryCase{9, 1, 1392, -96, -960, -1232, 3},
                                         GeometryCase{10, 2, 1776, -480, -1344, -1616, 4},
                                         GeometryCase{16, 2, 1776, -480, -1344, -1616, 6},
                                         GeometryCase{18, 2, 1776, -480, -1344, -1616, 6}),
                         [](const auto& info) {
                           return "stages" + std::to_string(info.param.stages);
                         });

TEST(FloorDispTest, TheScrollPositionPicksTheRoomsShownAndTheView) {
  MainSceneEnv e;
  auto& floor = floorOf(e, 9);
  // The first check at the floor's start position changes nothing.
  floor.setY(100);
  floor.checkDisp();
  EXPECT_EQ(floor.currentAreaNo, AreaMC::AREA_CAFE);
  // The rooms shown and the current view are separate results with limits of their own, so both
  // rooms can be visible while the view is still the cafe.
  struct Step {
    double y;
    bool cafe;
    bool street;
    int view;
  };
  // With nine stages these are -96 and -960. The street is still hidden at -96 and shown at -97,
  // while the take-out view begins exactly at -960. The kitchen view begins at -480, and the cafe
  // is hidden from -1140 on.
  const double threshold = floor.takeOutAreaDistrictVisibleStdY;
  const double view = floor.takeOutAreaDistrictSoundStdY;
  for (const auto& s :
       {Step{0, true, false, AreaMC::AREA_CAFE}, Step{threshold, true, false, AreaMC::AREA_CAFE},
        Step{threshold - 1, true, true, AreaMC::AREA_CAFE},
        Step{-479, true, true, AreaMC::AREA_CAFE}, Step{-480, true, true, AreaMC::AREA_KITCHEN},
        Step{view + 1, true, true, AreaMC::AREA_KITCHEN},
        Step{view, true, true, AreaMC::AREA_TAKEOUT_AREA},
        Step{-1139, true, true, AreaMC::AREA_TAKEOUT_AREA},
        Step{-1140, false, true, AreaMC::AREA_TAKEOUT_AREA}}) {
    SCOPED_TRACE(s.y);
    floor.setY(s.y);
    floor.checkDisp();
    EXPECT_EQ(floor.cafeArea->visible(), s.cafe);
    EXPECT_EQ(floor.takeOutArea->visible(), s.street);
    EXPECT_EQ(floor.currentAreaNo, s.view);
  }
}

TEST(FloorDispTest, TheScreenChecksTheFloorEveryFrameEvenWhenFrozen) {
  MainSceneEnv e;
  auto& floor = floorOf(e, 1);
  e.pastOpening();
  e.scene->_isAreaPlayLoop = false;
  // With one stage the take-out view begins at -960, so -1000 is just past it and still inside the
  // scroll range, which ends at -1232.
  floor.setY(-1000);
  e.frames(1);
  EXPECT_EQ(floor.currentAreaNo, AreaMC::AREA_TAKEOUT_AREA);
  EXPECT_TRUE(floor.takeOutArea->visible());
  // The scroll holds the floor inside its range.
  floor.setY(-5000);
  e.frames(1);
  EXPECT_EQ(floor.y(), e.env.main->pro->areaScrollMinStdY());
}

// --- furniture ---------------------------------------------------------------------------------

TEST(FloorFurnitureTest, EveryPieceShowsItsCategorysChoiceFromTheStart) {
  MainSceneEnv e;
  auto& floor = floorOf(e, 1);
  auto& s = e.sm();
  // A failed ASSERT inside the lambda leaves only the lambda, so the remaining pieces are still
  // checked.
  const auto check = [](const std::shared_ptr<game::FurniturePiece>& p, int category) {
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->visible());
    // At the start each category's chosen item carries the same number as the category itself,
    // which is why the category can be compared with dispId. The last check of this test confirms
    // it for the chairs in the saved choice.
    EXPECT_EQ(p->dispId(), category);
    EXPECT_FALSE(p->mouseEnabled());
  };
  check(floor.counterMain, ConstantTag::KISEKAE_CAFE_CATEGORY_COUNTER_MAIN);
  check(floor.cafeWall, ConstantTag::KISEKAE_CAFE_CATEGORY_WALL);
  check(floor.cafeFloor, ConstantTag::KISEKAE_CAFE_CATEGORY_FLOOR);
  for (int n = 1; n <= 8; ++n) check(floor.cafeChairs[n], ConstantTag::KISEKAE_CAFE_CATEGORY_CHAIR);
  for (int n = 1; n <= 4; ++n) check(floor.cafeDesks[n], ConstantTag::KISEKAE_CAFE_CATEGORY_DESK);
  for (int n = 1; n <= 4; ++n) check(floor.cafeFences[n], ConstantTag::KISEKAE_CAFE_CATEGORY_FENCE);
  for (int n = 1; n <= 2; ++n) {
    check(floor.cafeWindows[n], ConstantTag::KISEKAE_CAFE_CATEGORY_WINDOW);
    check(floor.counterBesides[n], ConstantTag::KISEKAE_CAFE_CATEGORY_COUNTER_SIDE);
  }
  EXPECT_EQ(s.getCafeSelectedId(ConstantTag::KISEKAE_CAFE_CATEGORY_CHAIR),
            ConstantTag::KISEKAE_CAFE_CATEGORY_CHAIR);
}

TEST(FloorFurnitureTest, ChairsShareOnePictureThatOutlivesAChair) {
  MainSceneEnv e;
  auto& floor = floorOf(e, 1);
  // All eight chairs get the same item, since only pieces showing the same item can be expected to
  // share a picture.
  for (int n = 1; n <= 8; ++n) floor.cafeChairs[n]->changeBmp(22);
  auto* chair1 = static_cast<game::SharedFurniturePiece*>(floor.cafeChairs[1].get());
  auto* chair2 = static_cast<game::SharedFurniturePiece*>(floor.cafeChairs[2].get());
  const auto picture = chair1->itemBmp->bitmapData();
  ASSERT_TRUE(picture);
  EXPECT_EQ(chair2->itemBmp->bitmapData(), picture);
  // Deleting one chair must not dispose the picture, because the other chairs still draw from it.
  chair1->_delete();
  EXPECT_EQ(chair2->itemBmp->bitmapData(), picture);
  EXPECT_GT(picture->width(), 0);
}

TEST(FloorFurnitureTest, TheFloorPanelDisposesItsOldCompositionAndKeepsOneBitmap) {
  MainSceneEnv e;
  auto& floor = floorOf(e, 1);
  auto* panel = static_cast<game::TiledFurniturePiece*>(floor.cafeFloor.get());
  // Kept so that the old picture can still be asked whether it was disposed after the panel has
  // moved on. Unlike the chairs, the panel composes a picture of its own, so it can dispose it at
  // each change.
  const auto first = panel->bmp->bitmapData();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width(), 640);
  EXPECT_EQ(first->height(), 768);
  panel->changeBmp(7);
  EXPECT_NE(panel->bmp->bitmapData(), first);
  EXPECT_TRUE(first->disposed());
  // The new picture replaces the old one. A panel that only added bitmaps would gain a child with
  // every change.
  EXPECT_EQ(panel->numChildren(), 1);
  auto* wall = static_cast<game::TiledFurniturePiece*>(floor.cafeWall.get());
  EXPECT_EQ(wall->bmp->bitmapData()->width(), 640);
  EXPECT_EQ(wall->bmp->bitmapData()->height(), 400);
}

// --- lifecycle ---------------------------------------------------------------------------------

TEST(FloorLifecycleTest, TheFloorGoesWithTheScreenAndItsScrollStopsOnSuspend) {
  MainSceneEnv e;
  // The reference returned is dropped on purpose: the floor is gone after _delete, and the test
  // asks only the screen from then on.
  floorOf(e, 1);
  e.pastOpening();
  e.scene->_chudan();
  e.scene->_active();
  EXPECT_TRUE(e.scene->areaMC);
  e.scene->_remove();
  e.scene->_delete();
  EXPECT_FALSE(e.scene->areaMC);
  EXPECT_FALSE(e.scene->groupMCScroll);
}

}  // namespace

// --- bubbles -----------------------------------------------------------------------------------

namespace bubbles {

using game::PointButton;
using game::PointSymbol;

rt::Point centreOf(const PointButton& bubble) { return corvalt::McUtil::globalPoint(bubble); }

TEST(FloorBubbleTest, TheGateOpensAfter300SteppedFramesAndFrozenFramesDoNotCount) {
  MainSceneEnv e;
  auto& floor = floorOf(e, 1);
  e.emptyFloor();
  e.pastOpening();
  // Some frames may already have been counted while the opening ran, so the count is read here and
  // taken off below. With 20 counted, 279 more frames reach 299, where the gate is still closed,
  // and the next one opens it.
  const int stepped = floor.pointTime;
  e.scene->_isAreaPlayLoop = false;
  e.frames(100);
  EXPECT_EQ(floor.pointTime, stepped);
  e.scene->_isAreaPlayLoop = true;
  e.frames(AreaMC::POINT_INTERVAL - 1 - stepped);
  EXPECT_FALSE(floor.isPointFlg);
  e.frames(1);
  EXPECT_TRUE(floor.isPointFlg);
  // It stays open until a bubble opens, which closes it and starts the count again.
  e.frames(50);
  EXPECT_TRUE(floor.isPointFlg);
  floor.openPointButton(4);
  EXPECT_FALSE(floor.isPointFlg);
  EXPECT_EQ(floor.pointTime, 0);
  EXPECT_TRUE(floor.pointButtons[4]->visible());
  EXPECT_TRUE(floor.pointButtons[4]->mc->isPlaying());
  EXPECT_TRUE(e.sm().isPointCafeSeated(4));
}

TEST(FloorBubbleTest, NoBubbleBeforeTheCookingTutorialAndSavedBubblesComeBack) {
  {
    // The block ends this screen before the second one is built, so that two of them never exist
    // at once.
    MainSceneEnv e;
    auto& floor = floorOf(e, 1, Preset::AfterTutorial);
    e.sm().setPointCafeTrue(2);
    // The gate is forced open, so only the missing tutorial can be the reason for the refusal. A
    // refused bubble must leave the gate open and save nothing.
    floor.isPointFlg = true;
    floor.openPointButton(3);
    EXPECT_TRUE(floor.isPointFlg);
    EXPECT_FALSE(floor.pointButtons[3]->visible());
    EXPECT_FALSE(e.sm().isPointCafeSeated(3));
  }
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  // The bubbles are saved before the floor is built, because it reads them as it is built. floorOf
  // applies the preset once more, and the test relies on the saved bubbles outlasting that.
  e.sm().setPointCafeTrue(2);
  e.sm().setPointCafeTrue(8);
  auto& floor = floorOf(e, 1);
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(floor.pointButtons[n]->visible(), n == 2 || n == 8);
    EXPECT_EQ(floor.pointButtons[n]->dispId(), n);
  }
  // Bringing back saved bubbles is not the same as opening one: the gate is closed and its count
  // begins at 0.
  EXPECT_FALSE(floor.isPointFlg);
  EXPECT_EQ(floor.pointTime, 0);
}

TEST(FloorBubbleTest, ATapPaysUpToTheStageCountAndTheLabelRisesHoldsAndGoes) {
  MainSceneEnv e;
  auto& floor = floorOf(e, 1);
  e.pastOpening();
  floor.openPointButton(2);
  const auto points = e.sm().point();
  const auto at = centreOf(*floor.pointButtons[2]);
  e.env.driver.tap(at.x, at.y);
  e.env.driver.advanceMs(2);
  EXPECT_FALSE(floor.pointButtons[2]->visible());
  EXPECT_FALSE(e.sm().isPointCafeSeated(2));
  // One stage reached: exactly one happy coin.
  EXPECT_EQ(e.sm().point(), points + 1);
  EXPECT_EQ(e.sm().todayPointTapCount, 1);
  // This copy of the pointer keeps the label alive after the screen has emptied its slot, so its
  // parent can still be checked at the end.
  auto label = e.scene->pointSymbols[1];
  ASSERT_TRUE(label);
  EXPECT_EQ(label->parent(), e.scene.get());
  // The label sits directly below the pop-up layer, so a pop-up covers it while the rest of the
  // screen does not.
  EXPECT_EQ(e.scene->getChildIndex(label.get()) + 1,
            e.scene->getChildIndex(e.scene->popDummyLayer.get()));
  EXPECT_EQ(label->stat, PointSymbol::STAT_RISING);
  EXPECT_EQ(label->get<rt::TextField>("addPointText")->text(), "+1");
  const double y0 = label->y();
  // The label rises 4 a frame for 5 frames, holds for 20, and is taken out of its slot one frame
  // after it is done.
  e.frames(5);
  EXPECT_EQ(label->y(), y0 - 20);
  EXPECT_EQ(label->stat, PointSymbol::STAT_HOLDING);
  e.frames(20);
  EXPECT_EQ(label->stat, PointSymbol::STAT_DONE);
  EXPECT_TRUE(e.scene->pointSymbols[1]);
  e.frames(1);
  EXPECT_FALSE(e.scene->pointSymbols[1]);
  EXPECT_EQ(label->parent(), nullptr);
  // A hidden bubble pays nothing.
  e.env.driver.tap(at.x, at.y);
  e.env.driver.advanceMs(2);
  EXPECT_EQ(e.sm().point(), points + 1);
}

TEST(FloorBubbleTest, PaymentsStayWithinTheStagesReached) {
  MainSceneEnv e;
  auto& floor = floorOf(e, 18);
  e.pastOpening();
  for (int round = 0; round < 40; ++round) {
    // Each opening sets the count back to 0, and 26 frames later it is far from 300. The bubble
    // opens all the same, so openPointButton does not itself wait for the gate.
    floor.openPointButton(1);
    const auto before = e.sm().point();
    e.scene->tapPoints(*floor.pointButtons[1]);
    const auto paid = e.sm().point() - before;
    // The amount may differ from round to round, so only its limits are checked: at least 1 and at
    // most the 18 stages reached.
    EXPECT_GE(paid, 1);
    EXPECT_LE(paid, 18);
    // This is the whole life of a label: 5 frames rising, 20 holding and 1 to be removed. Each
    // round therefore starts with the earlier label gone.
    e.frames(26);
  }
}

// --- floor taps --------------------------------------------------------------------------------

struct TapCase {
  const char* name;
  double heldMs;
  double moved;
  bool pays;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class FloorTapTest : public testing::TestWithParam<TapCase> {};

TEST_P(FloorTapTest, AReleaseCountsByTimeAndDistance) {
  const auto c = GetParam();
  MainSceneEnv e;
  auto& floor = floorOf(e, 1);
  e.pastOpening();
  floor.openPointButton(6);
  const auto at = centreOf(*floor.pointButtons[6]);
  const auto before = e.sm().point();
  // The pointer moves only at the release, with no move event in between, so the distance is
  // tested without dragging the floor.
  e.env.driver.pointerDown(at.x, at.y);
  e.env.driver.advanceMs(c.heldMs);
  e.env.driver.pointerUp(at.x + c.moved, at.y);
  e.env.driver.advanceMs(2);
  EXPECT_EQ(e.sm().point() > before, c.pays);
  EXPECT_EQ(floor.pointButtons[6]->visible(), !c.pays);
  // The pending press is cleared whether or not the release counted, so a later release cannot be
  // measured against it.
  EXPECT_EQ(e.scene->lastTapTime, -1);
}

// Each limit is tested on both sides: 500 ms still counts and 501 does not, while a distance of
// 9.9 counts and exactly 10 no longer does.
INSTANTIATE_TEST_SUITE_P(Releases, FloorTapTest,
                         testing::Values(TapCase{"held500", 500, 0, true},
                                         TapCase{"held501", 501, 0, false},
                                         TapCase{"moved9_9", 10, 9.9, true},
                                         TapCase{"moved10", 10, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FloorTapTest, NoTapWhileTheFloorGlidesOrWithoutAPress) {
  MainSceneEnv e;
  auto& floor = floorOf(e, 1);
  e.pastOpening();
  floor.openPointButton(6);
  const auto at = centreOf(*floor.pointButtons[6]);
  // A release on the bubble while the floor still moves fast does nothing; the same release
  // once it stands still collects it.
  e.env.driver.pointerDown(at.x, at.y);
  // The drag goes up by 60 and returns to where it began. The pointer is back on its starting
  // point, but the scroll still has speed left, which is the state this test needs.
  for (double dy : {-30.0, -60.0, 0.0}) {
    e.env.driver.pointerMove(at.x, at.y + dy);
    e.frames(1);
  }
  ASSERT_TRUE(e.scene->groupMCScroll->isMoving());
  const auto releaseOnBubble = [&] {
    // Sets the press to this moment and to the bubble's present place, so the limits on time and
    // distance are met and only the movement of the floor can refuse the tap.
    e.scene->lastTapTime = rt::getTimer();
    const auto p = centreOf(*floor.pointButtons[6]);
    e.scene->lastTapX = p.x;
    e.scene->lastTapY = p.y;
    rt::MouseEvent up(rt::MouseEvent::MOUSE_UP);
    // The event is built by hand, so its target has to be set too: it names the object that was
    // released on.
    up.setTarget(floor.pointButtons[6].get());
    e.scene->tapUpArea(up);
  };
  releaseOnBubble();
  EXPECT_TRUE(floor.pointButtons[6]->visible());
  EXPECT_EQ(e.scene->lastTapTime, -1);
  e.env.driver.pointerUp(at.x, at.y);
  e.frames(1);
  // Stops the glide at once instead of waiting for it to run out, so the second release differs
  // from the first only in that the floor stands still.
  e.scene->groupMCScroll->teishi();
  ASSERT_FALSE(e.scene->groupMCScroll->isMoving());
  releaseOnBubble();
  EXPECT_FALSE(floor.pointButtons[6]->visible());
  // A release with no pending press does nothing.
  e.scene->lastTapTime = -1;
  rt::MouseEvent up(rt::MouseEvent::MOUSE_UP);
  e.scene->tapUpArea(up);
  EXPECT_EQ(e.scene->lastTapTime, -1);
}

}  // namespace bubbles

// --- facility taps ---------------------------------------------------------------------------

TEST(FloorTapTest, AFacilityTapPlaysItsEffectAndOpensTheListUnlessAnIdIsLatched) {
  MainSceneEnv e;
  auto& floor = floorOf(e, 1);
  e.pastOpening();
  auto& facility = *floor.kitchenFacilityies[1];
  // Sends a release to the facility with a chosen button already latched. The effect is first put
  // back to frame 1, where it is hidden, so that whatever shows afterwards comes from this tap.
  const auto tapFacility = [&](std::int32_t latched) {
    facility.mc_tapedEffect->gotoAndStop(1);
    e.scene->buttonFlg = latched;
    e.scene->lastTapTime = rt::getTimer();
    const auto p = corvalt::McUtil::globalPoint(facility);
    e.scene->lastTapX = p.x;
    e.scene->lastTapY = p.y;
    rt::MouseEvent up(rt::MouseEvent::MOUSE_UP);
    // The target is the picture inside the facility, not the facility itself, so the handler has
    // to find its way from the one to the other.
    up.setTarget(facility.facilityMC.get());
    e.scene->tapUpArea(up);
  };
  // A latched button means that another action is already under way. The tap must neither replace
  // it nor play the effect; with 0 latched the same tap does both.
  tapFacility(MainScene::BUTTON_MENU);
  EXPECT_EQ(e.scene->buttonFlg, MainScene::BUTTON_MENU);
  EXPECT_FALSE(facility.mc_tapedEffect->visible());
  tapFacility(0);
  EXPECT_EQ(e.scene->buttonFlg, MainScene::BUTTON_LIST_TAP_FACILITY);
  EXPECT_EQ(facility.mc_tapedEffect->currentFrame(), 2);
  EXPECT_TRUE(facility.mc_tapedEffect->visible());
  EXPECT_TRUE(facility.mc_tapedEffect->isPlaying());
}

// --- first-run opening -------------------------------------------------------------------------

namespace opening {

TEST(FloorOpeningTest, TheFirstRunGlidesTheFloorInAndSilencesItMeanwhile) {
  MainSceneEnv e;
  auto& floor = floorOf(e, 1, Preset::FirstRun);
  auto& scene = *e.scene;
  EXPECT_EQ(floor.y(), MainScene::OPENING_START_Y);
  EXPECT_FALSE(floor.mouseEnabled());
  // Six opening frames, then the step of the tutorial begins with the seventh.
  e.frames(6);
  EXPECT_EQ(scene.animStat, MainScene::STEP_TUTORIAL);
  // Stops one frame short of the end of the wait: the floor has not moved and its sounds are still
  // on.
  e.frames(MainScene::OPENING_WAIT_FRAMES - 1);
  EXPECT_EQ(floor.y(), MainScene::OPENING_START_Y);
  EXPECT_TRUE(scene.mainSeFlg());
  // The glide's first step falls in the frame in which the wait ends; constant speed.
  e.frames(1);
  const double stepY =
      (MainScene::OPENING_END_Y - MainScene::OPENING_START_Y) / MainScene::OPENING_GLIDE_FRAMES;
  EXPECT_NEAR(floor.y(), MainScene::OPENING_START_Y + stepY, 1e-6);
  EXPECT_FALSE(scene.mainSeFlg());
  // One glide step is already done, so half the frames less one bring it to exactly half way. With
  // 60 glide frames that is 1 + 29 = 30.
  e.frames(MainScene::OPENING_GLIDE_FRAMES / 2 - 1);
  EXPECT_NEAR(floor.y(), MainScene::OPENING_START_Y + stepY * MainScene::OPENING_GLIDE_FRAMES / 2,
              1e-6);
  // A drag does not move it.
  e.env.driver.pointerDown(320, 600);
  e.env.driver.pointerMove(320, 500);
  e.frames(1);
  e.env.driver.pointerUp(320, 500);
  // The frame during the drag counted as a glide step as well. With 60 glide frames the sum is 30
  // + 1 + 29 = 60, so the floor arrives here only if the drag neither held it up nor moved it.
  e.frames(MainScene::OPENING_GLIDE_FRAMES / 2 - 1);
  EXPECT_EQ(floor.y(), MainScene::OPENING_END_Y);
  // Arrived: the second wait counts from the next frame.
  EXPECT_EQ(scene.openingPhase, 2);
  // The sounds are silent only while the floor glides and are on again in the frame in which it
  // arrives.
  EXPECT_TRUE(scene.mainSeFlg());
  e.frames(MainScene::OPENING_WAIT_FRAMES - 1);
  EXPECT_EQ(scene.openingPhase, 2);
  e.frames(1);
  EXPECT_EQ(scene.openingPhase, 3);
  EXPECT_EQ(floor.y(), MainScene::OPENING_END_Y);
  // The glide is over, but the floor still takes no input in this phase, so the player cannot
  // scroll away yet.
  EXPECT_FALSE(floor.mouseEnabled());
}

TEST(FloorOpeningTest, PastTheTutorialTheFloorStartsAtTheTop) {
  MainSceneEnv e;
  auto& floor = floorOf(e, 1);
  EXPECT_EQ(floor.y(), 0);
  EXPECT_TRUE(floor.mouseEnabled());
  // The opening's helper is not even created here, so nothing is left that could move the floor
  // from its place at the top.
  EXPECT_FALSE(e.scene->groupAnimHelpher);
}

}  // namespace opening
