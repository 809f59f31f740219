// The kitchen runners on the floor of a real main screen: where each seat's runner enters and
// hands over, its states and waits, its carry, float and trail, and a carry too short to step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/clips/AreaMC.h"
#include "game/clips/kitchen/Carry.h"
#include "game/clips/kitchen/FacilityBase.h"
#include "game/clips/kitchen/KitchenMealMC.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::AreaMC;
using game::Carry;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

// Builds the main screen under the AllOpen preset, which must be applied before startDirect
// because that call creates the floor. The floor pointer is a plain view into e.scene: it stays
// good only while e keeps that screen, so it must not be used after the screen is deleted.
struct Floor {
  explicit Floor(int fps = 20) : e(fps) {
    e.preset(Preset::AllOpen);
    e.startDirect();
    floor = e.scene->areaMC.get();
  }
  Carry& runner(int seat) { return *floor->carrys[seat]; }
  // Steps only this runner, as the floor does once a frame.
  void step(Carry& c, int n = 1) {
    // Calls play_loop on one runner and leaves the screen's own frame loop out, so facilities,
    // dishes and other runners stand still and a count of n means exactly n runner frames.
    for (int i = 0; i < n; ++i) c.play_loop();
  }
  MainSceneEnv e;
  AreaMC* floor;
};

// One row per seat tested. A goalY of 0 is a marker, not a position: the bottom line moves with
// the number of kitchen floors, so the test reads it from carrtBottomStdY at run time.
struct SeatCase {
  int seat;
  double entryX;
  double goalX;
  double goalY;  // 0: the runners' bottom line
};

// GoogleTest finds this overload by argument type and prints the seat in a failure instead of the
// raw bytes of the struct.
void PrintTo(const SeatCase& c, std::ostream* os) { *os << "seat " << c.seat; }

class RunnerSeatTest : public testing::TestWithParam<SeatCase> {};

TEST_P(RunnerSeatTest, EachSeatsRunnerEntersAtItsSideAndGoesThroughEveryState) {
  const auto c = GetParam();
  Floor f;
  auto& r = f.runner(c.seat);
  const double bottom = f.e.env.main->pro->carrtBottomStdY();
  EXPECT_EQ(r.orderCustomerNo, c.seat);
  EXPECT_EQ(r.goalX(), c.goalX);
  EXPECT_EQ(r.goalY(), c.goalY == 0 ? bottom : c.goalY);
  EXPECT_EQ(r.animStat(), Carry::ANIM_END);
  EXPECT_FALSE(r.visible());
  EXPECT_FALSE(r.isWorking());
  EXPECT_EQ(r.parent(), f.floor->areas.get());

  const auto& facility = *f.floor->kitchenFacilityies[2];
  r.startRaitenAnim(2);
  EXPECT_EQ(r.x(), c.entryX);
  EXPECT_TRUE(r.visible());
  EXPECT_EQ(r.targetFacilityNo, 2);
  // The limit of 200 only keeps a runner that never arrives from hanging the test; the state check
  // after the loop then reports it.
  int frames = 0;
  while (r.animStat() == Carry::ANIM_RAITEN_MOVE && frames < 200) f.step(r), ++frames;
  // The run covers 6 a frame and its last, shorter step lands exactly on the facility's x. A
  // distance of 100 would take 17 frames: 16 full steps make 96, and the 17th covers the last 4.
  EXPECT_EQ(frames, static_cast<int>(std::ceil(std::abs(facility.x() - c.entryX) / 6)));
  EXPECT_EQ(r.x(), facility.x());
  EXPECT_EQ(r.animStat(), Carry::ANIM_TAKE_TAIKI);

  r.startTakeAnim();
  // The take pause lasts ten steps. Nine leave it in ANIM_TAKE, so the tenth can be looked at
  // alone.
  f.step(r, 9);
  EXPECT_EQ(r.animStat(), Carry::ANIM_TAKE);
  const double y0 = r.y();
  // The wait's last frame enters the carry and takes its first step.
  f.step(r);
  ASSERT_EQ(r.animStat(), Carry::ANIM_CARRY_MOVE);
  // One carry step was already taken as the pause ended, so total minus 2 more leaves exactly one.
  // With a total of 40 that is 1 + 38 = 39 steps, still moving, and the next step is the arrival.
  f.step(r, r.carryTotal() - 2);
  EXPECT_EQ(r.animStat(), Carry::ANIM_CARRY_MOVE);
  // Up to the cafe, down to the street, whichever side the goal lies on.
  EXPECT_EQ(r.y() < y0, c.seat <= 8);
  f.step(r);
  EXPECT_EQ(r.animStat(), Carry::ANIM_GIVE_TAIKI);
  // Short of the goal by less than a step along the longer axis, on it along the other.
  const double gx = std::abs(r.goalX() - r.x()), gy = std::abs(r.goalY() - r.y());
  // Comparing the larger and the smaller gap spares the test from knowing which axis was the
  // longer one for this seat.
  EXPECT_LT(std::max(gx, gy), 6);
  EXPECT_LT(std::min(gx, gy), 1e-6);
  // The wait before giving and the giving itself take ten steps each, and nothing outside the
  // runner is needed to move it from one to the next.
  f.step(r, 10);
  EXPECT_EQ(r.animStat(), Carry::ANIM_GIVE);
  f.step(r, 10);
  EXPECT_EQ(r.animStat(), Carry::ANIM_TAITEN_MOVE);
  const double giveY = r.y();
  frames = 0;
  while (r.animStat() == Carry::ANIM_TAITEN_MOVE && frames < 200) {
    f.step(r), ++frames;
    // The leaving runner moves sideways only. The height is compared just while it is still
    // leaving, so the frame that ends the run and hides the runner is not held to it.
    if (r.animStat() == Carry::ANIM_TAITEN_MOVE) {
      EXPECT_EQ(r.y(), giveY);
    }
  }
  EXPECT_EQ(r.animStat(), Carry::ANIM_END);
  EXPECT_FALSE(r.visible());
  EXPECT_EQ(r.targetFacilityNo, 0);
}

INSTANTIATE_TEST_SUITE_P(Seats, RunnerSeatTest,
                         testing::Values(SeatCase{1, -64, 120, 808}, SeatCase{2, -64, 212, 808},
                                         SeatCase{3, 704, 428, 808}, SeatCase{4, 704, 520, 808},
                                         SeatCase{5, -64, 120, 644}, SeatCase{8, 704, 520, 644},
                                         SeatCase{9, -64, 120, 0}, SeatCase{11, -64, 240, 0},
                                         SeatCase{12, 704, 400, 0}, SeatCase{14, 704, 520, 0}),
                         [](const auto& info) { return "seat" + std::to_string(info.param.seat); });

TEST(RunnerTest, ACarryShorterThanAStepStillArrives) {
  Floor f;
  auto& r = f.runner(3);
  r.startRaitenAnim(1);
  // More steps than the run needs do no harm: the runner stays in ANIM_TAKE_TAIKI until
  // startTakeAnim is called.
  f.step(r, 200);
  ASSERT_EQ(r.animStat(), Carry::ANIM_TAKE_TAIKI);
  // The runner already stands on its hand-over point.
  r.setX(r.goalX());
  // The longer axis now measures 2, less than one step of 6. Rounded down, that would give a carry
  // of 0 frames, so the total of 1 expected below shows that a short carry still gets a frame.
  r.setY(r.goalY() + 2);
  r.startTakeAnim();
  f.step(r, 10);
  // One frame of carry, taken as the wait ends.
  EXPECT_EQ(r.carryTotal(), 1);
  EXPECT_EQ(r.animStat(), Carry::ANIM_GIVE_TAIKI);
  // This comparison also fails if x has become NaN, as a division by a frame count of zero could
  // make it.
  EXPECT_NEAR(r.x(), r.goalX(), 1e-9);
}

TEST(RunnerTest, TheCloudFloatsBetween09And11AndTheTrailPuffsEvery11MovingFrames) {
  Floor f;
  auto& r = f.runner(1);
  r.startRaitenAnim(9);
  // The trail is sent back to frame 1 here and after each sighting, so that a visible trail means
  // a new puff. Left alone, a puff still showing in the next frame would break the count of 11.
  r.kiseki->gotoAndStop(1);
  double low = 1, high = 1;
  int firstPuff = 0;
  for (int i = 1; i <= 200 && r.animStat() == Carry::ANIM_RAITEN_MOVE; ++i) {
    f.step(r);
    low = std::min(low, r.cloud->scaleX());
    high = std::max(high, r.cloud->scaleX());
    // The shadow mirrors the cloud around 1: with the cloud at 0.91 the shadow is at 1.09.
    EXPECT_NEAR(r.cloud->scaleX() + r.shadow->scaleX(), 2, 1e-9);
    if (r.kiseki->visible()) {
      if (!firstPuff) firstPuff = i;
      EXPECT_EQ((i - firstPuff) % 11, 0) << i;
      r.kiseki->gotoAndStop(1);
    }
  }
  EXPECT_EQ(firstPuff, 11);
  // The turn at 0.9 grows again in the same frame; the turn at 1.1 holds for its frame.
  EXPECT_NEAR(low, 0.91, 1e-9);
  EXPECT_NEAR(high, 1.1, 1e-9);
  // Waiting at the facility: no puff.
  ASSERT_EQ(r.animStat(), Carry::ANIM_TAKE_TAIKI);
  // Thirty steps span more than two puff intervals, enough for a trail that kept counting during
  // the wait to show itself.
  f.step(r, 30);
  EXPECT_FALSE(r.kiseki->visible());
}

TEST(RunnerTest, TheFloorStepsItsRunnersOnlyWhileItIsNotFrozen) {
  Floor f;
  f.e.pastOpening();
  auto& r = f.runner(5);
  r.startRaitenAnim(1);
  const double x0 = r.x();
  f.e.scene->_isAreaPlayLoop = false;
  f.e.frames(5);
  EXPECT_EQ(r.x(), x0);
  f.e.scene->_isAreaPlayLoop = true;
  // Here the frames go through the whole screen, not through step. Five of them at 6 each move the
  // runner 30 to the right, since seat 5 enters from the left.
  f.e.frames(5);
  EXPECT_EQ(r.x(), x0 + 30);
}

// --- cooking and the dish ----------------------------------------------------------------------

}  // namespace

namespace cooking {

using game::AreaMC;
using game::Carry;

using game::FacilityBase;
using game::KitchenMealMC;

// What the floor does when a runner waits at a free facility.
std::shared_ptr<KitchenMealMC> handOver(Floor& f, int seat, int facilityNo, int portions) {
  // Does by hand what the floor does at a hand-over, so that a test can choose seat, facility and
  // portions. The dish is owned both by its parent's child list and by the floor's slot for the
  // seat, and the slot is what the floor looks in later.
  auto& runner = f.runner(seat);
  auto& facility = *f.floor->kitchenFacilityies[facilityNo];
  auto dish = KitchenMealMC::create();
  runner.addChild(dish);
  dish->_start(f.e.scene.get(), f.floor, 1, seat, facilityNo, portions);
  f.floor->kitchenMeals[seat] = dish;
  // The dish runs this once it has reached the runner, which frees the facility. It is set before
  // cooking starts so that it is in place whenever the dish arrives. The facility is captured by
  // reference and has to outlive the dish's use of it.
  dish->setCallBack([&facility] { facility.finishCookingAnim(); });
  facility.startCookingAnim(seat);
  return dish;
}

TEST(FloorCookingTest, TheFacilityCooksTheDishGlidesOntoTheRunnerAndIsHandedOver) {
  Floor f;
  f.e.pastOpening();
  auto& runner = f.runner(3);
  auto& facility = *f.floor->kitchenFacilityies[1];
  runner.startRaitenAnim(1);
  // Frames run one by one so that the loop ends in the very frame in which the runner begins to
  // wait, and the hand-over follows before the floor steps again.
  for (int i = 0; i < 200 && runner.animStat() != Carry::ANIM_TAKE_TAIKI; ++i) f.e.frames(1);
  ASSERT_EQ(runner.animStat(), Carry::ANIM_TAKE_TAIKI);
  auto dish = handOver(f, 3, 1, 2);
  EXPECT_TRUE(facility.isWorking());
  EXPECT_FALSE(dish->visible());
  // Frozen by the list: the cooking run laps, and the floor meets "make_end" on a later lap.
  f.e.scene->_isAreaPlayLoop = false;
  f.e.frames(23);
  EXPECT_FALSE(dish->visible());
  f.e.scene->_isAreaPlayLoop = true;
  int frames = 0;
  while (!dish->visible() && frames < 20) f.e.frames(1), ++frames;
  ASSERT_TRUE(dish->visible());
  // How many frames it takes depends on where the cooking run stood when the floor was released,
  // so the test sets an upper bound and not an exact count.
  EXPECT_LE(frames, 15);
  EXPECT_EQ(dish->animStat, KitchenMealMC::ANIM_BIRTH);
  // The dish is a child of the runner, so 0, 0 means that it sits at the runner's own origin,
  // wherever the runner stands.
  f.e.frames(KitchenMealMC::BIRTH_FRAMES);
  EXPECT_EQ(dish->x(), 0);
  EXPECT_EQ(dish->y(), 0);
  for (int i = 0; i < 30 && facility.isWorking(); ++i) f.e.frames(1);
  EXPECT_FALSE(facility.isWorking());
  EXPECT_EQ(dish->animStat, KitchenMealMC::ANIM_CARRY_TAIKI);
  EXPECT_EQ(runner.animStat(), Carry::ANIM_TAKE);
  // Two portions: two pictures, half a picture apart.
  ASSERT_TRUE(dish->bmps[1] && dish->bmps[2]);
  EXPECT_FALSE(dish->bmps[3]);
  // y grows downwards, so the second picture sits above the first: with a height of 40 they are 20
  // apart. The pictures are counted from 1.
  EXPECT_NEAR(dish->bmps[1]->y() - dish->bmps[2]->y(), dish->bmps[1]->height() / 2, 1e-6);
}

// Where the object is drawn among all the tree's objects, depth first.
int drawIndex(const rt::DisplayObject& root, const rt::DisplayObject* o) {
  // Numbers the objects in drawing order, a parent before its children: root 0, first child 1,
  // that child's child 2, second child 3. A higher number is drawn later and so on top. An object
  // that is not in the tree gives -1.
  int n = 0, found = -1;
  // A std::function is used because the lambda has to call itself through its own name.
  std::function<void(const rt::DisplayObject&)> walk = [&](const rt::DisplayObject& d) {
    if (&d == o) found = n;
    ++n;
    if (const auto* c = d.asContainer())
      for (const auto& child : c->children()) walk(*child);
  };
  walk(root);
  return found;
}

// The visible text field of the tree that reads so.
const rt::TextField* textReading(const rt::DisplayObject& o, const std::string& text) {
  // A hidden object ends the search of its whole branch, since its children cannot be seen either,
  // even if their own visible flag is set.
  if (!o.visible()) return nullptr;
  if (const auto* tf = dynamic_cast<const rt::TextField*>(&o); tf && tf->text() == text) return tf;
  if (const auto* c = o.asContainer())
    for (const auto& child : c->children())
      if (const auto* found = textReading(*child, text)) return found;
  return nullptr;
}

TEST(FloorCookingTest, TheKitchensNameIsReadOverTheRunnerAndTheDishAtTheFirstFacility) {
  Floor f;
  f.e.pastOpening();
  auto& runner = f.runner(1);
  runner.startRaitenAnim(1);
  for (int i = 0; i < 200 && runner.animStat() != Carry::ANIM_TAKE_TAIKI; ++i) f.e.frames(1);
  ASSERT_EQ(runner.animStat(), Carry::ANIM_TAKE_TAIKI);
  auto dish = handOver(f, 1, 1, 1);
  for (int i = 0; i < 40 && !dish->visible(); ++i) f.e.frames(1);
  ASSERT_TRUE(dish->visible());
  const rt::DisplayObject& stage = *f.e.env.main->stage();
  const auto* name = textReading(stage, "キッチン 1階");
  ASSERT_TRUE(name);
  // The runner waits just under the name, and the name is drawn over it and its dish.
  ASSERT_TRUE(runner.getBounds(nullptr).intersects(name->getBounds(nullptr)));
  // The order only matters because the two overlap, which is asserted just before; apart from each
  // other, neither could cover the other.
  EXPECT_GT(drawIndex(stage, name), drawIndex(stage, &runner));
  EXPECT_GT(drawIndex(stage, name), drawIndex(stage, dish.get()));
}

// Bites are three per portion with at least one portion counted, and pictures stop at ten: 12
// portions give 36 bites but 10 pictures, and 0 portions give 3 bites and 1 picture.
struct BiteCase {
  int portions;
  int bites;
  int pictures;
};

void PrintTo(const BiteCase& c, std::ostream* os) { *os << c.portions << " portions"; }

class DishBiteTest : public testing::TestWithParam<BiteCase> {};

TEST_P(DishBiteTest, ThreeBitesAPortionAndNoPortionsEatsAsOne) {
  const auto c = GetParam();
  Floor f;
  auto dish = handOver(f, 5, 1, c.portions);
  int shown = 0;
  for (const auto& b : dish->bmps) shown += b != nullptr;
  EXPECT_EQ(shown, c.pictures);
  const double top = dish->maskShape->y();
  const double height = dish->maskShape->height();
  // The bites together move the mask by its own height, so each takes an equal share: a ninth of
  // it for 3 portions, a third for 0 or 1.
  for (int i = 1; i <= c.bites; ++i) dish->changeEatPos();
  EXPECT_NEAR(dish->maskShape->y() - top, height, 1e-6);
  // With 0 portions a share computed from the bare portion count would divide by zero, and this
  // check would catch the result.
  EXPECT_TRUE(std::isfinite(dish->maskShape->y()));
}

INSTANTIATE_TEST_SUITE_P(Portions, DishBiteTest,
                         testing::Values(BiteCase{0, 3, 1}, BiteCase{1, 3, 1}, BiteCase{3, 9, 3},
                                         BiteCase{12, 36, 10}),
                         [](const auto& info) {
                           return "portions" + std::to_string(info.param.portions);
                         });

TEST(DishTest, PackingSinksThePicturesInEightStepsWhileTheMaskStays) {
  Floor f;
  auto dish = handOver(f, 10, 1, 1);
  // Makes the mask a child of the dish itself. The pictures sink by moving mc, so a mask outside
  // mc keeps its place while they slide out of it.
  dish->changeMaskLayer();
  EXPECT_EQ(dish->maskShape->parent(), dish.get());
  const double maskY = dish->maskShape->y();
  const double height = dish->maskShape->height();
  for (int i = 0; i < 8; ++i) dish->changePckingPos();
  EXPECT_NEAR(dish->mc->y(), height, 1e-6);
  EXPECT_EQ(dish->maskShape->y(), maskY);
}

}  // namespace cooking

namespace dispatch {

using game::AreaMC;
using game::Carry;
using game::KitchenMealMC;

TEST(FloorDispatchTest, AnOrderIsCookedCarriedAndServedAtItsSeat) {
  Floor f;
  f.e.emptyFloor();
  f.e.pastOpening();
  auto& floor = *f.floor;
  ASSERT_FALSE(floor.unlockedMealIDList.empty());
  floor.openOrderFukidashi(6, 2);
  floor.openOrderFukidashi(12, 1);
  EXPECT_EQ(floor.orderTaikiCustomerList.size(), 2u);
  // The number is kept now because the floor sets the slot back to 0 once the order has been
  // served; that zero is also what the loop below waits for.
  const int meal6 = floor.orderMealIds[6];
  EXPECT_GE(meal6, 1);
  // One runner per dispatch try, every 10 floor frames.
  for (int i = 0; i < 30 && !floor.orderTaikiCustomerList.empty(); ++i) f.e.frames(1);
  EXPECT_TRUE(floor.orderTaikiCustomerList.empty());
  EXPECT_TRUE(f.runner(6).isWorking());
  EXPECT_TRUE(f.runner(12).isWorking());
  for (int i = 0; i < 1000 && (floor.orderMealIds[6] || floor.orderMealIds[12]); ++i) f.e.frames(1);
  ASSERT_EQ(floor.orderMealIds[6], 0);
  ASSERT_EQ(floor.orderMealIds[12], 0);
  const auto& cafeDish = floor.kitchenMeals[6];
  ASSERT_TRUE(cafeDish);
  EXPECT_EQ(cafeDish->dispId, meal6);
  EXPECT_EQ(cafeDish->dispStep, 2);
  // Seats up to 8 get their dish in the cafe area, and those from 9 on in the take-out area,
  // packed as a bag and at another scale.
  EXPECT_EQ(cafeDish->parent(), floor.cafeArea.get());
  EXPECT_EQ(cafeDish->x(), AreaMC::mealDispX(6));
  EXPECT_EQ(cafeDish->y(), AreaMC::mealDispY(6));
  EXPECT_DOUBLE_EQ(cafeDish->scaleX(), 0.73);
  EXPECT_TRUE(cafeDish->dish);
  // This is a reference to the floor's slot, not a second owner. After deleteMeal the slot is
  // empty and bag with it, so it must not be followed from there on.
  const auto& bag = floor.kitchenMeals[12];
  ASSERT_TRUE(bag);
  EXPECT_EQ(bag->parent(), floor.takeOutArea.get());
  EXPECT_DOUBLE_EQ(bag->scaleX(), 0.85);
  EXPECT_TRUE(bag->pack->visible());
  EXPECT_EQ(bag->maskShape->parent(), bag.get());
  floor.closeMealPack(12);
  EXPECT_EQ(bag->pack->currentFrame(), 2);
  floor.deleteMeal(12);
  EXPECT_FALSE(floor.kitchenMeals[12]);
  // The runners float off and are idle again.
  for (int i = 0; i < 400 && (f.runner(6).isWorking() || f.runner(12).isWorking()); ++i)
    f.e.frames(1);
  EXPECT_FALSE(f.runner(6).isWorking());
  EXPECT_FALSE(f.runner(12).isWorking());
}

TEST(FloorDispatchTest, RunnersAtOneFacilityAreServedLowestSeatFirstOneAtATime) {
  Floor f;
  f.e.emptyFloor();
  f.e.pastOpening();
  auto& floor = *f.floor;
  // Seat 7 is set up first on purpose, so that serving seat 2 first cannot come from the order of
  // the starts.
  for (int seat : {7, 2}) {
    floor.orderMealIds[seat] = 1;
    floor.orderMealSteps[seat] = 1;
    f.runner(seat).startRaitenAnim(1);
  }
  // Both reach the facility before the floor's next frame.
  for (int seat : {7, 2})
    for (int i = 0; i < 200 && f.runner(seat).animStat() == Carry::ANIM_RAITEN_MOVE; ++i)
      f.runner(seat).play_loop();
  ASSERT_EQ(f.runner(2).animStat(), Carry::ANIM_TAKE_TAIKI);
  ASSERT_EQ(f.runner(7).animStat(), Carry::ANIM_TAKE_TAIKI);
  f.e.frames(1);
  // Both wait; the lowest seat gets the facility first.
  for (int i = 0; i < 200 && !floor.kitchenMeals[2]; ++i) f.e.frames(1);
  ASSERT_TRUE(floor.kitchenMeals[2]);
  EXPECT_FALSE(floor.kitchenMeals[7]);
  for (int i = 0; i < 200 && !floor.kitchenMeals[7]; ++i) {
    f.e.frames(1);
    if (!floor.kitchenMeals[7]) {
      // As long as seat 7 has no dish, there must be a reason: the facility is cooking, or runner
      // 2 has just taken its dish. The comparison relies on the state constants rising in the
      // order in which the states are played.
      EXPECT_TRUE(floor.kitchenFacilityies[1]->isWorking() ||
                  f.runner(2).animStat() >= Carry::ANIM_TAKE);
    }
  }
  ASSERT_TRUE(floor.kitchenMeals[7]);
  EXPECT_GE(f.runner(2).animStat(), Carry::ANIM_TAKE);
}

}  // namespace dispatch
