// The customers on the floor of a real main screen: their visits at cafe and take-out seats and
// the waits at 20 and 60 frames a second, looks by age type (a table's unknown age type and an
// order of no portions included), arrivals by the reserve, the first run's guest, the souvenir
// queue, the take-out depth order, a back waiter serving two calling seats, and floor taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/EffectComment.h"
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/AreaMC.h"
#include "game/clips/character/CharacterBase.h"
#include "game/clips/character/Customer.h"
#include "game/clips/kitchen/KitchenMealMC.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/MySprite.h"
#include "game/lib/Pro.h"
#include "game/master/CharacterData.h"
#include "game/master/CharacterDataMaster.h"
#include "game/system/TextCover.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::AreaMC;
using game::CharacterBase;
using game::Customer;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

// A main screen with a chosen number of open stages, plus shortcuts to the floor on it. The stage
// count matters to the arrival tests, because it decides how many seats the floor keeps in
// reserve.
struct Floor {
  // The order counts: the preset comes first, then the stages are opened on top of it, and the
  // screen starts only once the save data is ready. The floor pointer is read last, from the
  // started scene.
  explicit Floor(Preset p = Preset::AllOpen, int fps = 20, int stages = 18) : e(fps) {
    e.preset(p);
    auto& s = e.sm();
    for (int n = 1; n <= stages; ++n) {
      s.changeStageStat(n, game::ConstantTag::STEP_STAGE_BUYABLE);
      s.changeStageStat(n, game::ConstantTag::STEP_STAGE_KAIHO);
    }
    s.updateStageSearchMaxId();
    e.startDirect();
    floor = e.scene->areaMC.get();
  }
  // The seat number is the index itself and counts from 1, so the caller must pass 1 to
  // ORDER_CUSTOMER_MAX; nothing checks it here.
  Customer& customer(int seat) { return *floor->mobCustomers[seat]; }
  // Keeps the floor's own arrivals away: every waiting seat is held in reserve.
  void noArrivals() { floor->raitenTaikiCustoerLimited = AreaMC::ORDER_CUSTOMER_MAX; }
  // Takes the seat off the waiting list and walks its customer in.
  void arrive(int seat, int type = 0) {
    // A seat in use must not stay on the waiting list, or the floor could hand it out a second
    // time. Erase with remove drops every copy of the number and does nothing when the seat is not
    // listed.
    auto& list = floor->raitenTaikiCustomerList;
    list.erase(std::remove(list.begin(), list.end(), seat), list.end());
    // The type is set before the walk starts, so that the walk runs at the speed of the new type.
    customer(seat).changeCharType(type);
    customer(seat).startCafeMobLoopAnim_Raiten();
  }
  // Counts by isDisp, so a guest still walking in or out takes up a seat here just like one
  // sitting down.
  int inUse() {
    int n = 0;
    for (int s = 1; s <= AreaMC::ORDER_CUSTOMER_MAX; ++s) n += customer(s).isDisp ? 1 : 0;
    return n;
  }
  // Writes every level above index 0, locked ones included, so a later call can lower the count as
  // well as raise it. The search level is refreshed last because it has to reflect the new states.
  void openAdvertising(int areas) {
    auto& s = e.sm();
    for (int a = 1; a < static_cast<int>(s.advertizeStats.size()); ++a)
      s.advertizeStats[static_cast<std::size_t>(a)] =
          a <= areas ? game::ConstantTag::STEP_ADVERTIZE_UNLOCKED
                     : game::ConstantTag::STEP_ADVERTIZE_LOCKED;
    s.updateAdvertizeSearchMaxLevel();
  }
  // Replaces one row of the character table with a test row; the columns that matter are age type
  // and number of portions. Call it before changeCharType picks that id, since the look is worked
  // out at that moment. The id must already lie within the table.
  void setRow(int id, int age, int orders) {
    auto& master = *e.env.main->dataTables->characterDataMaster;
    master.characterData[static_cast<std::size_t>(id)] = std::make_shared<game::CharacterData>(
        std::vector<std::string>{std::to_string(id), "test", std::to_string(age),
                                 std::to_string(orders), "0", "0", "0"});
  }
  MainSceneEnv e;
  // A borrowed pointer into the scene held by e, so it must not be used once this Floor is gone.
  AreaMC* floor;
};

// Steps only this customer until its state changes; the frames it took.
int framesInState(Customer& c, int limit = 5000) {
  // Since play_loop is called on the customer alone, the floor and its waiters stand still and the
  // count is purely the customer's own wait. A change on the very first step gives 1.
  const int from = c.getCharAnimOrderFlg();
  for (int n = 1; n <= limit; ++n) {
    c.play_loop();
    if (c.getCharAnimOrderFlg() != from) return n;
  }
  // Every expected wait is positive, so -1 fails the comparison instead of letting a stuck
  // customer loop for ever.
  return -1;
}

// Both ends are included; equal ends such as {30, 30} mean a fixed wait.
struct Range {
  int lo, hi;
};
// Expected waits in frames for one frame rate, listed roughly in the order a visit meets them. The
// bite value is the interval between bites, not the whole meal.
struct TimingCase {
  int fps;
  Range sit, think, thinkFirstRun;
  int order, arriveCafe, arriveTakeOut;
  Range bite, thanks;
  int thanksFirstRun;
  Range stand;
  int closedBag;
  Range buy;
};
// GoogleTest finds this overload through the argument's type and names the failing case by its
// frame rate instead of dumping its bytes.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << "fps " << c.fps; }
class CustomerTiming : public testing::TestWithParam<TimingCase> {};

// Stores the value once before comparing. This matters because framesInState moves the customer
// on: evaluating it twice would measure the next state as well.
#define EXPECT_IN(v, r)                                             \
  do {                                                              \
    const int v_ = (v);                                             \
    EXPECT_TRUE(v_ >= (r).lo && v_ <= (r).hi) << #v << " = " << v_; \
  } while (0)

// Walks one café guest and one take-out guest through a whole visit, measuring each state in turn.
// Every framesInState call also advances the visit, so neither the calls nor their order can be
// changed without shifting all the checks after them.
TEST_P(CustomerTiming, ACafeAndATakeOutVisitWaitByTheFrameRate) {
  const auto c = GetParam();
  // The waits given as ranges may differ between visits, so a fresh floor is measured three times.
  for (int round = 0; round < 3; ++round) {
    Floor f(Preset::AllOpen, c.fps);
    f.noArrivals();
    auto& guest = f.customer(6);
    f.arrive(6);
    framesInState(guest);  // the walk in
    ASSERT_EQ(guest.getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_SIT);
    EXPECT_IN(framesInState(guest), c.sit);
    ASSERT_EQ(guest.getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_CALL_WAITER);
    EXPECT_EQ(guest.direction, 1);  // an even seat faces left
    // No waiter moves in this test, so the guest would go on calling; the test does the waiter's
    // part and starts the thinking itself.
    guest.startCafeMobLoopAnim_Think();
    EXPECT_IN(framesInState(guest), c.think);
    ASSERT_EQ(guest.getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_ORDER1);
    EXPECT_NE(f.floor->orderMealIds[6], 0);
    EXPECT_EQ(framesInState(guest), c.order);
    ASSERT_EQ(guest.getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_ORDER2);
    // Stands in for the kitchen: the guest waits in ORDER2 until a meal of two portions is
    // brought.
    guest.startCafeMobLoopAnim_ArriveMeal(2);
    EXPECT_EQ(framesInState(guest), c.arriveCafe);
    ASSERT_EQ(guest.getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_EAT);
    EXPECT_IN(guest.biteInterval, c.bite);
    // Three bites a portion, so two portions take six intervals: 96 frames at an interval of 16,
    // 180 at 30.
    EXPECT_EQ(framesInState(guest), guest.biteInterval * 6);
    ASSERT_EQ(guest.getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_GOCHISOSAMA);
    EXPECT_IN(framesInState(guest), c.thanks);
    ASSERT_EQ(guest.getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_STAND);
    EXPECT_IN(framesInState(guest), c.stand);
    ASSERT_EQ(guest.getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_TAITEN);
    framesInState(guest);
    EXPECT_EQ(guest.getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_TAIKI);
    // After leaving, the seat goes to the end of the waiting list and its customer is parked at x
    // -60, off to the side, ready for another visit.
    EXPECT_EQ(f.floor->raitenTaikiCustomerList.back(), 6);
    EXPECT_EQ(guest.x(), -60);

    auto& taker = f.customer(12);
    f.arrive(12);
    framesInState(taker);
    EXPECT_IN(framesInState(taker), c.sit);
    // A take-out guest calls no waiter: sitting leads straight to thinking, and thinking to ORDER2
    // without passing through ORDER1.
    ASSERT_EQ(taker.getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_THINK);
    EXPECT_EQ(taker.direction, 1);  // take-out seats keep their facing: 12 came from the right
    framesInState(taker);
    ASSERT_EQ(taker.getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_ORDER2);
    taker.startCafeMobLoopAnim_ArriveMeal(1);
    EXPECT_EQ(framesInState(taker), c.arriveTakeOut);
    ASSERT_EQ(taker.getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_PACK);
    // Packing takes 8 frames at both frame rates, unlike the waits in the table. The next state,
    // with the bag closed, does scale with the rate.
    EXPECT_EQ(framesInState(taker), 8);
    EXPECT_EQ(framesInState(taker), c.closedBag);
    ASSERT_EQ(taker.getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_STAND);
    EXPECT_TRUE(taker.kamibukuro->visible());
  }
  // The first run's guest chooses and thanks on fixed waits.
  Floor first(Preset::FirstRun, c.fps);
  auto& g = first.customer(5);
  g.changeCharType(Customer::TUTORIAL_CUSTOMER_ID);
  g.startCafeMobLoopAnim_Think();
  EXPECT_IN(framesInState(g), c.thinkFirstRun);
  // The two unchecked calls after this one step over the meal's arrival and the eating, to reach
  // the thanks.
  g.startCafeMobLoopAnim_ArriveMeal(1);
  framesInState(g);
  framesInState(g);
  ASSERT_EQ(g.getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_GOCHISOSAMA);
  EXPECT_EQ(framesInState(g), c.thanksFirstRun);
  // This guest does not stand up and leave as others do but stays idle at the table.
  EXPECT_EQ(g.getCharAnimOrderFlg(), Customer::ANIM_IDLE);
}

// Values follow the field order of TimingCase. Each wait in the 60 row is three times the one in
// the 20 row, for example 40 and 120 for the order, so both last the same time in seconds.
INSTANTIATE_TEST_SUITE_P(Fps, CustomerTiming,
                         testing::Values(TimingCase{20,
                                                    {10, 12},
                                                    {60, 120},
                                                    {30, 30},
                                                    40,
                                                    60,
                                                    12,
                                                    {16, 30},
                                                    {70, 110},
                                                    40,
                                                    {8, 12},
                                                    16,
                                                    {70, 100}},
                                         TimingCase{60,
                                                    {30, 36},
                                                    {180, 360},
                                                    {90, 90},
                                                    120,
                                                    180,
                                                    36,
                                                    {48, 90},
                                                    {210, 330},
                                                    120,
                                                    {24, 36},
                                                    48,
                                                    {210, 300}}));

// One age type as written in the character table, with the walk speed in pixels a frame, the
// walkSwap value and the height of the paper bag that should follow from it.
struct AgeCase {
  int age;
  int speed, swap;
  double bagY;
};
void PrintTo(const AgeCase& c, std::ostream* os) { *os << "age " << c.age; }
class CustomerAge : public testing::TestWithParam<AgeCase> {};

TEST_P(CustomerAge, TheAgeTypeSetsTheWalkAndTheBag) {
  const auto c = GetParam();
  Floor f;
  f.noArrivals();
  // The row is replaced before the guest takes type 3, so the age under test is the one it reads.
  f.setRow(3, c.age, 1);
  auto& guest = f.customer(1);
  f.arrive(1, 3);
  EXPECT_EQ(guest.walkSpeed, c.speed);
  EXPECT_EQ(guest.walkSwap, c.swap);
  EXPECT_EQ(guest.kamibukuro->y(), c.bagY);
  EXPECT_EQ(guest.speedX, c.speed);
  // It reaches its seat: (-60, 756) to (90, 756).
  const int frames = framesInState(guest, 400);
  // The 150 pixels divided by the speed, rounded up: 38 frames at 4, 25 at 6 and 75 at 2. At speed
  // 4 the last step would overshoot to 92, so the next check makes sure the guest stops exactly on
  // 90.
  EXPECT_EQ(frames, (150 + c.speed - 1) / c.speed);
  EXPECT_EQ(guest.x(), 90);
}

INSTANTIATE_TEST_SUITE_P(Ages, CustomerAge,
                         testing::Values(AgeCase{1, 4, 4, -25}, AgeCase{2, 6, 3, -20},
                                         AgeCase{3, 2, 6, -25},
                                         // Unknown to the floor: walks as an adult.
                                         AgeCase{4, 4, 4, -25}, AgeCase{0, 4, 4, -25}));

// Zero is raised to one in two places: in the portions read from the table, and in the portions
// brought to the guest, where it still gives a meal of three bites.
TEST(Customer, AnOrderOfNoPortionsIsEatenAsOne) {
  Floor f;
  f.noArrivals();
  f.setRow(3, 1, 0);
  auto& guest = f.customer(5);
  f.arrive(5, 3);
  EXPECT_EQ(guest.dispCharacterOrderNum, 1);
  guest.startCafeMobLoopAnim_Order1();
  EXPECT_EQ(f.floor->orderMealSteps[5], 1);
  guest.startCafeMobLoopAnim_ArriveMeal(0);
  framesInState(guest);
  ASSERT_EQ(guest.getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_EAT);
  EXPECT_EQ(framesInState(guest), guest.biteInterval * 3);
}

TEST(Customer, TheTutorialLookAndRandomTypesByAdvertising) {
  Floor f;
  auto& c = f.customer(3);
  c.changeCharType(Customer::TUTORIAL_CUSTOMER_ID);
  // The tutorial guest has a type of its own, outside the 1 to 38 that the random draws below can
  // give.
  EXPECT_EQ(c.dispCharacterType, 1001);
  EXPECT_EQ(c.walkSpeed, 4);
  EXPECT_EQ(c.dispCharacterOrderNum, 1);
  EXPECT_EQ(c.mouth->x(), 29 + 15);
  EXPECT_EQ(c.eye->x(), 21 + 15);
  EXPECT_EQ(c.body->currentFrame, 1);
  EXPECT_EQ(c.mouth->currentFrame, 2);
  EXPECT_TRUE(c.isDisp);

  std::set<int> none, all;
  f.openAdvertising(0);
  // Without an argument changeCharType draws a type at random. With no advertising open only types
  // 1 and 2 may come up, and 200 draws are relied on to show both.
  for (int i = 0; i < 200; ++i) c.changeCharType(), none.insert(c.dispCharacterType);
  EXPECT_EQ(none, (std::set<int>{1, 2}));
  f.openAdvertising(18);
  ASSERT_EQ(f.e.sm().advetizeSearchMaxLevel(), 18);
  // With all 18 levels open only the lowest and highest types are checked. The larger number of
  // draws is there to make meeting both ends practically certain.
  for (int i = 0; i < 800; ++i) c.changeCharType(), all.insert(c.dispCharacterType);
  EXPECT_EQ(*all.begin(), 1);
  EXPECT_EQ(*all.rbegin(), 38);
}

TEST(Customer, AHopLastsSevenStepsAndPlaysWhileWalking) {
  Floor f;
  f.noArrivals();
  auto& c = f.customer(2);
  f.arrive(2);
  c.startCommonJump();
  std::vector<double> ys;
  for (int i = 0; i < 7; ++i) {
    // Asking for a hop again on every step must not restart the one in progress; if it did, the
    // height would never get past its first value.
    c.startCommonJump();
    c.play_loop();
    // The y axis points down, so the sign is turned to record heights above the floor.
    ys.push_back(-c.characterMC->y());
  }
  EXPECT_EQ(ys, (std::vector<double>{2, 4, 6, 4, 2, 0, 0}));
  EXPECT_TRUE(c.isJumpEnd());
  EXPECT_EQ(c.getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_RAITEN);
}

// --- the floor's side ---

TEST(Arrivals, SeatsInUseStayWithinTheReserve) {
  // The reserve is 10 minus the stages: 9 seats with one stage, 1 with nine. Of 14 seats that
  // leaves 5 and 13 for guests, the same as the 4 plus stages checked below.
  for (int stages : {1, 9}) {
    Floor f(Preset::AllOpen, 20, stages);
    EXPECT_EQ(f.floor->raitenTaikiCustoerLimited, 10 - stages);
    int most = 0;
    for (int i = 0; i < 6000; ++i) {
      f.e.frames(1);
      most = std::max(most, f.inUse());
    }
    EXPECT_LE(most, std::min(14, 4 + stages)) << stages;
    // A lower bound as well, since a floor nobody ever visits would pass the upper one.
    EXPECT_GE(most, 3) << stages;
  }
}

TEST(Arrivals, AtStartOnlyUpToStageCountSeatsAreTakenAndTheirOrdersQueued) {
  for (int round = 0; round < 5; ++round) {
    Floor f(Preset::AllOpen, 20, 1);
    int occupied = 0;
    for (int s = 1; s <= 14; ++s) {
      if (!f.customer(s).isDisp) continue;
      ++occupied;
      // Guests present at the start are already past ordering, so their seats must be queued for
      // the kitchen; otherwise no meal would ever come for them.
      EXPECT_EQ(f.customer(s).getCharAnimOrderFlg(), Customer::ANIM_CAFE_MOB_LOOP_ORDER2);
      EXPECT_NE(std::find(f.floor->orderTaikiCustomerList.begin(),
                          f.floor->orderTaikiCustomerList.end(), s),
                f.floor->orderTaikiCustomerList.end());
    }
    EXPECT_LE(occupied, 1);
    // Every seat is either waiting or occupied, so the two counts add up to 14.
    EXPECT_EQ(f.floor->raitenTaikiCustomerList.size(), static_cast<std::size_t>(14 - occupied));
  }
}

TEST(Arrivals, TheFirstRunHasOneGuestWhoIsServedByTheMainCharacter) {
  Floor f(Preset::FirstRun, 20, 1);
  EXPECT_EQ(f.floor->raitenTaikiCustomerList.size(), 14u);
  f.e.frames(400);
  // Before the story calls the guest in, the first run stays empty however long the floor runs.
  EXPECT_EQ(f.inUse(), 0);
  // The opening story has closed.
  f.e.scene->storyFirstCustomer();
  auto& guest = f.customer(5);
  EXPECT_EQ(guest.dispCharacterType, 1001);
  EXPECT_EQ(std::count(f.floor->raitenTaikiCustomerList.begin(),
                       f.floor->raitenTaikiCustomerList.end(), 5),
            0);
  auto& waiter = *f.floor->mainCustomers[2];
  const auto stockBefore = f.e.sm().getMealStock(1);
  // Starts with the current state, so the list is never empty when back() is read. States are
  // sampled once a frame and noted only when they change.
  std::vector<int> states{guest.getCharAnimOrderFlg()};
  // Stops when the guest goes idle; the limit of 6000 frames, five minutes at 20 a second, ends
  // the loop if the service gets stuck.
  for (int i = 0; i < 6000 && guest.getCharAnimOrderFlg() != Customer::ANIM_IDLE; ++i) {
    f.e.frames(1);
    if (states.back() != guest.getCharAnimOrderFlg()) states.push_back(guest.getCharAnimOrderFlg());
    if (guest.getCharAnimOrderFlg() == Customer::ANIM_CAFE_MOB_LOOP_ORDER1) {
      EXPECT_EQ(f.floor->orderMealIds[5], f.floor->unlockedMealIDList.front());
    }
  }
  // The café path up to the thanks (109), then idle (1) in place of standing up (110).
  EXPECT_EQ(states, (std::vector<int>{101, 102, 104, 103, 105, 106, 107, 108, 109, 1}));
  EXPECT_EQ(f.inUse(), 1);
  EXPECT_EQ(waiter.x(), 164);
  EXPECT_EQ(waiter.getCharAnimOrderFlg(), CharacterBase::ANIM_IDLE);
  EXPECT_EQ(f.e.sm().getMealStock(1), stockBefore + 1);
  EXPECT_TRUE(f.e.scene->coinDisp->visible());
  // The guest keeps the seat and nobody joins, so the count must still be one after another 20
  // seconds.
  f.e.frames(400);
  EXPECT_EQ(f.inUse(), 1);
}

// Unlike the timing test, the whole floor runs here, so waiter and kitchen have to bring the guest
// through the visit by themselves.
TEST(Arrivals, FullCyclesOfACafeAndATakeOutSeatOnTheRunningFloor) {
  for (int seat : {7, 10}) {
    Floor f;
    f.noArrivals();
    f.arrive(seat);
    auto& c = f.customer(seat);
    std::vector<int> states{c.getCharAnimOrderFlg()};
    for (int i = 0; i < 8000 && c.getCharAnimOrderFlg() != Customer::ANIM_CAFE_MOB_LOOP_TAIKI;
         ++i) {
      f.e.frames(1);
      if (states.back() != c.getCharAnimOrderFlg()) states.push_back(c.getCharAnimOrderFlg());
    }
    // The take-out path leaves out calling (104), the order to a waiter (105), eating (108) and
    // thanks (109), and adds packing and the closed bag (112, 113) before standing up.
    const std::vector<int> cafe{101, 102, 104, 103, 105, 106, 107, 108, 109, 110, 111, 100};
    const std::vector<int> takeOut{101, 102, 103, 106, 107, 112, 113, 110, 111, 100};
    EXPECT_EQ(states, seat == 7 ? cafe : takeOut);
    EXPECT_FALSE(f.floor->kitchenMeals[seat]);
    EXPECT_EQ(f.floor->raitenTaikiCustomerList.back(), seat);
    // The waiter of seat 7 is back at its post.
    if (seat == 7) {
      EXPECT_TRUE(f.floor->mainCustomers[5]->isCafeTaiki());
    }
  }
}

TEST(Arrivals, ABackWaiterServesBothCallingSeatsBeforeWalkingOut) {
  Floor f;
  f.noArrivals();
  f.arrive(1);
  f.arrive(2);
  auto& waiter = *f.floor->mainCustomers[4];
  // Seat and state are kept as a pair, so a change of seat within the same state also makes a new
  // entry.
  std::vector<std::pair<int, int>> trail;  // (seat, state) as they change
  for (int i = 0; i < 3000; ++i) {
    f.e.frames(1);
    std::pair<int, int> now{waiter.orderCustomerNo, waiter.getCharAnimOrderFlg()};
    if (trail.empty() || trail.back() != now) trail.push_back(now);
    // The waiter can be idle at the start too, so idling ends the watch only once the trail has
    // more than two entries.
    if (now.second == CharacterBase::ANIM_CAFE_ORDER_IDLE && trail.size() > 2) break;
  }
  // Noticed seat 1 first; after its order turned to seat 2 on the spot, then left.
  std::vector<int> seatsOrdered;
  for (auto [seat, state] : trail)
    if (state == CharacterBase::ANIM_CAFE_ORDER_THINK) seatsOrdered.push_back(seat);
  EXPECT_EQ(seatsOrdered, (std::vector<int>{1, 2}));
  auto firstOut = std::find_if(trail.begin(), trail.end(), [](auto p) {
    return p.second == CharacterBase::ANIM_CAFE_ORDER_WALK_OUTSIDE;
  });
  // Searches on from the entry after the first walk-out; this second one must belong to seat 2.
  auto secondOut = std::find_if(firstOut + 1, trail.end(), [](auto p) {
    return p.second == CharacterBase::ANIM_CAFE_ORDER_WALK_OUTSIDE;
  });
  ASSERT_NE(secondOut, trail.end());
  EXPECT_EQ(secondOut->first, 2);
  EXPECT_EQ(trail.back().second, CharacterBase::ANIM_CAFE_ORDER_IDLE);
}

TEST(Omiyage, TheQueueHoldsSixAtMostAndMovesUpWhenTheHeadLeaves) {
  Floor f;
  f.noArrivals();
  // Forty tries for six places, so the limit is tested well past the point where the queue is
  // full.
  for (int i = 0; i < 40; ++i) {
    f.customer(9).changeCharType(2);
    f.floor->initCustomer(9, true);
  }
  auto& queue = f.floor->omiyageCustomers;
  ASSERT_EQ(queue.size(), 6u);
  for (int i = 0; i < 200; ++i) f.floor->play_loop();
  for (std::size_t i = 0; i < queue.size(); ++i) {
    // Places run left from the counter in steps of 80: 440, 360, 280 and so on down to 40.
    EXPECT_EQ(queue[i]->x(), 440 - 80.0 * static_cast<double>(i)) << i;
    EXPECT_EQ(queue[i]->dispCharacterType, 2);
  }
  EXPECT_EQ(queue[0]->getCharAnimOrderFlg(), Customer::ANIM_OMIYAGE_MOB_LOOP_BUY);
  EXPECT_TRUE(queue[1]->effectComment && queue[1]->effectComment->visible());
  // A copy of the pointer, because the places in the queue shift once the head has gone.
  auto second = queue[1];
  for (int i = 0; i < 400 && queue.size() == 6; ++i) f.floor->play_loop();
  ASSERT_EQ(queue.size(), 5u);
  EXPECT_EQ(queue[0], second);
  // Gives the new head time to walk the 80 pixels up to 440 and start buying.
  for (int i = 0; i < 40; ++i) f.floor->play_loop();
  EXPECT_EQ(second->x(), 440);
  EXPECT_EQ(second->getCharAnimOrderFlg(), Customer::ANIM_OMIYAGE_MOB_LOOP_BUY);
}

// A take-out customer's comment at a seat by either side of the street opens whole on the
// screen, as it does in the middle.
TEST(Comments, ATakeOutCustomersCommentOpensWholeOnTheScreenAtEverySeat) {
  Floor f;
  f.noArrivals();
  // The floor is moved first, so that checkDisp works from the new scroll position.
  f.floor->setY(f.e.env.main->pro->areaScrollMinStdY());
  f.floor->checkDisp();
  rt::Stage& stage = *f.e.env.main->stage();
  for (int seat : {9, 11, 12, 14}) {
    SCOPED_TRACE(seat);
    auto& c = f.customer(seat);
    f.arrive(seat);
    // A customer may have no comment object yet, so the pointer is tested before its visibility.
    auto talking = [&] { return c.effectComment && c.effectComment->visible(); };
    for (int i = 0; i < 2000 && !talking(); ++i) f.e.frames(1);
    ASSERT_TRUE(talking());
    // Open, and on through the rest of the comment.
    f.e.frames(10);
    f.e.shot("comment-seat" + std::to_string(seat));
    std::string hidden;
    // Only texts cut off by the edge of the screen count; text covered for another reason is not
    // this test's concern.
    for (const auto& h : game::hiddenTexts(stage, stage.displayRect()))
      if (h.by == "the display") hidden += "  " + game::describe(h) + "\n";
    EXPECT_TRUE(hidden.empty()) << hidden;
    c.effectComment->gotoAndStop(1);
  }
}

TEST(TakeOut, TheLowerCustomerIsDrawnInFront) {
  Floor f;
  f.noArrivals();
  f.e.scene->areaMC->setY(-2000);
  f.floor->checkDisp();
  ASSERT_TRUE(f.floor->takeOutArea->visible());
  auto& street = *f.floor->takeOutArea;
  auto& a = f.customer(9);
  auto& b = f.customer(13);
  for (auto* c : {&a, &b}) c->changeCharType(1);
  // Both go in at index 0, and the second pushes the first up. The test thus starts from the wrong
  // order, and only sorting by the floor can put it right.
  street.setChildIndex(&b, 0);
  street.setChildIndex(&a, 0);  // a behind b
  a.setY(330);
  b.setY(300);
  f.floor->play_loop();
  EXPECT_GT(street.getChildIndex(&a), street.getChildIndex(&b));
  // Moves a above b, from 330 to 280 against 300, so the order has to turn round again.
  a.setY(280);
  f.floor->play_loop();
  EXPECT_LT(street.getChildIndex(&a), street.getChildIndex(&b));
}

TEST(FloorTaps, ATapHopsAWaiterAndACustomerAndMakesTheMainCharacterTalk) {
  Floor f;
  f.noArrivals();
  f.e.pastOpening();
  auto& waiter = *f.floor->mainCustomers[5];
  f.e.tapOn(waiter.hitAreaMC);
  f.e.frames(1);
  EXPECT_FALSE(waiter.isJumpEnd());
  auto& fuwan = *f.floor->mainCustomers[1];
  f.e.tapOn(fuwan.hitAreaMC);
  EXPECT_NE(fuwan.talkId, 0);
  auto& guest = f.customer(6);
  f.arrive(6);
  // Waits until the guest has stopped walking, so that the tap lands on a customer at rest.
  for (int i = 0; i < 200 && guest.getCharAnimOrderFlg() == Customer::ANIM_CAFE_MOB_LOOP_RAITEN;
       ++i)
    f.e.frames(1);
  f.e.tapOn(guest.characterMC);
  EXPECT_FALSE(guest.isJumpEnd());
}

}  // namespace
