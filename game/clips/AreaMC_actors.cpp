// The floor's people: the staff's start, layers and updates, and what the waiters read of the
// seats' customers.
#include <algorithm>
#include <string>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/AreaMC.h"
#include "game/clips/character/CharacterBase.h"
#include "game/clips/character/Customer.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Random.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"

namespace game {

using corvalt::McUtil;

namespace {

// Desk tables are indexed by seat, with slot 0 as filler. Seats 1 to 4 share y 786, 5 to 8 share
// 622, and the street seats 9 to 14 share 300, so seat 6 sits at (244, 622).
constexpr double DESK_POS_X[] = {0,   90, 244, 400, 552, 90,  244, 400,
                                 552, 80, 160, 240, 400, 480, 560};
constexpr double DESK_POS_Y[] = {0,   786, 786, 786, 786, 622, 622, 622,
                                 622, 300, 300, 300, 300, 300, 300};
using Root = std::vector<AreaMC::RootPoint>;
// Seats 1 to 8 walk 30 above their desk y and drop onto the chair in setCafeAnim_SitDesk. Street
// routes end exactly on the desk position; 9 to 11 come in from the left and 12 to 14 from the
// right. Entry 0 is empty and stands for an invalid seat.
const Root RAITEN_ROOTS[] = {{},
                             {{-60, 756}, {90, 756}},
                             {{-60, 756}, {244, 756}},
                             {{-60, 756}, {400, 756}},
                             {{-60, 756}, {552, 756}},
                             {{-60, 592}, {90, 592}},
                             {{-60, 592}, {244, 592}},
                             {{-60, 592}, {400, 592}},
                             {{-60, 592}, {552, 592}},
                             {{-60, 320}, {60, 320}, {80, 300}},
                             {{-60, 320}, {140, 320}, {160, 300}},
                             {{-60, 320}, {220, 320}, {240, 300}},
                             {{700, 330}, {550, 330}, {400, 300}},
                             {{700, 330}, {600, 330}, {480, 300}},
                             {{700, 330}, {650, 330}, {560, 300}}};
// Point 0 has the same x as the desk in each route, which lets setCafeAnim_StandUp change y alone.
// Seats 12 to 14 arrive from x 700 but leave at x -60 like the others.
const Root TAITEN_ROOTS[] = {{},
                             {{90, 756}, {-60, 756}},
                             {{244, 756}, {-60, 756}},
                             {{400, 756}, {-60, 756}},
                             {{552, 756}, {-60, 756}},
                             {{90, 592}, {-60, 592}},
                             {{244, 592}, {-60, 592}},
                             {{400, 592}, {-60, 592}},
                             {{552, 592}, {-60, 592}},
                             {{80, 300}, {60, 320}, {-60, 320}},
                             {{160, 300}, {140, 320}, {-60, 320}},
                             {{240, 300}, {220, 320}, {-60, 320}},
                             {{400, 300}, {350, 330}, {-60, 330}},
                             {{480, 300}, {430, 330}, {-60, 330}},
                             {{560, 300}, {530, 330}, {-60, 330}}};

// Slot 0 of the seat arrays is unused, so 0 is as invalid as 15. Check this before indexing
// mobCustomers or reading point 0 of a route.
bool validSeat(std::int32_t seat) { return seat >= 1 && seat <= AreaMC::ORDER_CUSTOMER_MAX; }

// Moves an object into the marker's container, even from another parent. It does nothing when
// either one is null or the marker is detached. The caller's shared pointer keeps the object alive
// while it has no parent.
void placeAtMarker(const std::shared_ptr<rt::DisplayObject>& object,
                   const std::shared_ptr<rt::DisplayObject>& marker) {
  if (!object || !marker || !marker->parent()) return;
  auto* container = marker->parent();
  // Taken out first, so that a move within the container lands just below the marker too.
  if (auto* p = object->parent()) p->removeChild(object.get());
  // The marker's index is read only now because the removal may have shifted it. With the object
  // at 2 and the marker at 5, the marker drops to 4, the object goes in at 4 and the marker
  // returns to 5.
  container->addChildAt(object, container->getChildIndex(marker.get()));
}

}  // namespace

void AreaMC::startStaff() {
  constexpr std::int32_t LEFT = ConstantTag::CHARACTER_DIRECTION_LEFT;
  constexpr std::int32_t RIGHT = ConstantTag::CHARACTER_DIRECTION_RIGHT;
  for (std::int32_t n = 1; n <= CUSTOMER_MAIN_NUM; ++n) {
    auto staff =
        cafeArea ? cafeArea->find<CharacterBase>("mainCharacter" + std::to_string(n)) : nullptr;
    // Stored before anything else, null included: changeMainCharacterLayer below reads the slot,
    // and the other staff methods test it for a missing character.
    mainCustomers[n] = staff;
    if (!staff) continue;
    staff->_start(n, true, scene, isFinishedOpTutorial);
    staff->setSize(0.72);
    switch (n) {
      case ConstantTag::CHAR_TYPE_FUWAN:
        staff->setDirection(LEFT);
        staff->startFuwanIdleAnim();
        break;
      case ConstantTag::CHAR_TYPE_PUPURU:
        staff->setDirection(RIGHT);
        staff->startPupuruWalkTaikiAnim();
        break;
      // The remaining types are the order waiters: they begin in their idle band and face left or
      // right by type.
      default:
        changeMainCharacterLayer(n, true);
        staff->setDirection(n == ConstantTag::CHAR_TYPE_KOBBEL || n == ConstantTag::CHAR_TYPE_PEPURI
                                ? RIGHT
                                : LEFT);
        staff->startCafeOrderIdleAnim();
        break;
    }
  }
  if (isFinishedOpTutorial) return;
  // The first run shows the main character alone, at the desk waiter's place, with the baby.
  for (const auto& staff : mainCustomers)
    if (staff) McUtil::disableTap(staff);
  if (const auto& s2 = mainCustomers[ConstantTag::CHAR_TYPE_KOBBEL]) {
    s2->setX(260);
    s2->setY(588);
  }
  // The loop above has already given this character its walk and a right-facing start, so these
  // calls have to come after it to take effect.
  if (const auto& baby = mainCustomers[ConstantTag::CHAR_TYPE_PUPURU]) {
    baby->setX(380);
    baby->setY(588);
    baby->startIdleAnim();
    baby->setDirection(LEFT);
  }
  // These staff are hidden but stay in their slots, so outfit updates and deleteStaff still reach
  // them.
  for (std::int32_t n : {1, 3, 4, 5})
    if (mainCustomers[n]) mainCustomers[n]->setVisible(false);
}

// The staff were found inside the cafe clip, not added by this code, so they are shut down and
// released here but not taken out of their parent.
void AreaMC::deleteStaff() {
  for (auto& staff : mainCustomers)
    if (staff) staff->_delete();
  mainCustomers = {};
}

// The order waiters form two pairs, each with its own markers. isOrdering matters only to the
// second pair and only away from the post: for RIRINE, (false, true) picks
// orderWaitDownLayerDummy1 and (false, false) picks orderWaitDownLayerDummy2. Types outside both
// pairs get no marker and keep their depth.
void AreaMC::changeMainCharacterLayer(std::int32_t type, bool isOrderTaikiLayer, bool isOrdering) {
  if (type < 1 || type > CUSTOMER_MAIN_NUM || !cafeArea) return;
  const char* marker = nullptr;
  if (type == ConstantTag::CHAR_TYPE_KOBBEL || type == ConstantTag::CHAR_TYPE_GARNEL)
    marker = isOrderTaikiLayer ? "orderIdleFrontLayerDummy" : "orderWaitUpLayerDummy";
  else if (type == ConstantTag::CHAR_TYPE_RIRINE || type == ConstantTag::CHAR_TYPE_PEPURI)
    marker = isOrderTaikiLayer ? "orderIdleBackLayerDummy"
             : isOrdering      ? "orderWaitDownLayerDummy1"
                               : "orderWaitDownLayerDummy2";
  if (!marker) return;
  placeAtMarker(mainCustomers[type], cafeArea->find<rt::DisplayObject>(marker));
}

void AreaMC::updateCafeFuwanKisekae() {
  if (const auto& s = mainCustomers[ConstantTag::CHAR_TYPE_FUWAN]) s->updateKisekae();
}

// Starts at slot 2, leaving slot 1 alone. The upper bound comes from CharacterBase and must not
// exceed CUSTOMER_MAIN_NUM, since the array is indexed unchecked.
void AreaMC::updateCafeUniform() {
  for (std::int32_t n = 2; n <= CharacterBase::TOFFILOO_TYPE_MAX; ++n)
    if (const auto& s = mainCustomers[n]) s->updateKisekae();
}

void AreaMC::initFuwanTalk() {
  if (const auto& s = mainCustomers[ConstantTag::CHAR_TYPE_FUWAN]) s->initTalk();
}

void AreaMC::resetFuwanTalk() {
  if (const auto& s = mainCustomers[ConstantTag::CHAR_TYPE_FUWAN]) {
    s->resetTalk();
    // Back to the direction startStaff gave this character.
    s->setDirection(ConstantTag::CHARACTER_DIRECTION_LEFT);
  }
}

// Follows the customer's live position, also in mid-walk. Without a customer it falls back to the
// desk's x, which is 0 for an invalid seat.
double AreaMC::customerX(std::int32_t seat) const {
  if (validSeat(seat) && mobCustomers[seat]) return mobCustomers[seat]->x();
  return deskPosX(seat);
}

bool AreaMC::isCustomerCallingWaiter(std::int32_t seat) const {
  return validSeat(seat) && mobCustomers[seat] &&
         mobCustomers[seat]->getCharAnimOrderFlg() == Customer::ANIM_CAFE_MOB_LOOP_CALL_WAITER;
}

void AreaMC::customerStartThink(std::int32_t seat) {
  if (validSeat(seat) && mobCustomers[seat]) mobCustomers[seat]->startCafeMobLoopAnim_Think();
}

void AreaMC::customerHideMenu(std::int32_t seat) {
  if (validSeat(seat) && mobCustomers[seat]) mobCustomers[seat]->changeMenuBookDisp(false);
}

// --- customers ---

const std::vector<AreaMC::RootPoint>& AreaMC::raitenRoots(std::int32_t seat) {
  // An invalid seat yields the empty route, so a caller must check the seat before taking point 0.
  // The reference points into a static table and stays valid.
  return RAITEN_ROOTS[validSeat(seat) ? seat : 0];
}

const std::vector<AreaMC::RootPoint>& AreaMC::taitenRoots(std::int32_t seat) {
  return TAITEN_ROOTS[validSeat(seat) ? seat : 0];
}

double AreaMC::deskPosX(std::int32_t seat) { return validSeat(seat) ? DESK_POS_X[seat] : 0; }

double AreaMC::deskPosY(std::int32_t seat) { return validSeat(seat) ? DESK_POS_Y[seat] : 0; }

void AreaMC::startCustomers() {
  auto* pro = main ? main->pro.get() : nullptr;
  std::int32_t seated = 0;
  for (std::int32_t n = 1; n <= ORDER_CUSTOMER_MAX; ++n) {
    const bool cafe = n <= ConstantTag::CAFE_SEAT_NUM;
    // Seat numbers run on across both rooms: those up to CAFE_SEAT_NUM are looked up in the cafe,
    // the rest in the street.
    auto& room = cafe ? cafeArea : takeOutArea;
    auto customer = room ? room->find<Customer>("orderCustomer" + std::to_string(n)) : nullptr;
    mobCustomers[n] = customer;
    if (!customer) continue;
    customer->_start(scene);
    customer->setCafe(n);
    // A roll of 1 to 20 fills the seat, until as many are filled as currentMaxStageNo: at 3, the
    // seats after the third filled one start empty. Before the opening tutorial is finished none
    // is filled.
    const bool occupied =
        isFinishedOpTutorial && corvalt::Random::range(1, 100) <= 20 && seated < currentMaxStageNo;
    if (!occupied) {
      customer->characterHide();
      customer->startCafeMobLoopAnim_Taiki();
      // Parks the hidden customer off-screen and queues its seat, which is how stepArrival can
      // later bring it in. The default argument means no take-out buyer is made here.
      initCustomer(n);
      continue;
    }
    ++seated;
    customer->changeCharType();
    customer->setX(deskPosX(n));
    customer->setY(deskPosY(n));
    const std::int32_t type = pro ? pro->searchSeatType(n) : 0;
    if (type == ConstantTag::SEAT_TYPE_COUNTER || type == ConstantTag::SEAT_TYPE_DESK) {
      customer->startCafeMobLoopAnim_Order2(true);
      // Even seats face left and odd seats right.
      customer->setDirection(n % 2 == 0 ? ConstantTag::CHARACTER_DIRECTION_LEFT
                                        : ConstantTag::CHARACTER_DIRECTION_RIGHT);
      placeOnRow(n, true);
    } else {
      customer->startCafeMobLoopAnim_Order1();
      customer->setDirection(type == ConstantTag::SEAT_TYPE_TAKEOUT_RIGHT
                                 ? ConstantTag::CHARACTER_DIRECTION_LEFT
                                 : ConstantTag::CHARACTER_DIRECTION_RIGHT);
    }
  }
  // Comes after the loop so that it also cuts off this sound if setting up any of the seats
  // started it.
  if (main && main->soundMaster) main->soundMaster->stopSE("se_mekuri");
  omiyageCustomers.clear();
}

void AreaMC::deleteCustomers() {
  for (auto& c : mobCustomers)
    if (c) c->_delete();
  mobCustomers = {};
  for (auto& c : omiyageCustomers) {
    c->_delete();
    // Buyers were added to the street by initCustomer, so unlike the seat customers they are also
    // removed from their parent.
    if (auto* p = c->parent()) p->removeChild(c.get());
  }
  omiyageCustomers.clear();
  raitenTaikiCustomerList.clear();
}

// Desk seats use the row1 markers and counter seats row2; street seats are left where they are.
// The seat indexes mobCustomers unchecked, so callers validate it first.
void AreaMC::placeOnRow(std::int32_t seat, bool seated) {
  const std::int32_t type = main && main->pro ? main->pro->searchSeatType(seat) : 0;
  if (!cafeArea || (type != ConstantTag::SEAT_TYPE_DESK && type != ConstantTag::SEAT_TYPE_COUNTER))
    return;
  const bool desk = type == ConstantTag::SEAT_TYPE_DESK;
  const char* marker = seated ? (desk ? "row1CenterLayerDummy" : "row2CenterLayerDummy")
                              : (desk ? "row1BackLayerDummy" : "row2BackLayerDummy");
  placeAtMarker(mobCustomers[seat], cafeArea->find<rt::DisplayObject>(marker));
}

// Sets depth and y only; x is already off-screen from initCustomer. Seat 6 walks in at y 592.
void AreaMC::startCafeAnim_WalkToDeskFromOutside(std::int32_t seat) {
  if (!validSeat(seat) || !mobCustomers[seat]) return;
  const auto& c = mobCustomers[seat];
  placeOnRow(seat, false);
  c->setY(raitenRoots(seat)[0].y);
}

// Snaps the customer from the walking line to the chair, for seat 6 from y 592 to 622, and then
// moves it from the back band to the centre one.
void AreaMC::setCafeAnim_SitDesk(std::int32_t seat) {
  if (!validSeat(seat) || !mobCustomers[seat]) return;
  const auto& c = mobCustomers[seat];
  c->setX(deskPosX(seat));
  c->setY(deskPosY(seat));
  placeOnRow(seat, true);
}

void AreaMC::setCafeAnim_StandUp(std::int32_t seat) {
  if (!validSeat(seat) || !mobCustomers[seat]) return;
  const auto& c = mobCustomers[seat];
  c->setY(taitenRoots(seat)[0].y);
  placeOnRow(seat, false);
}

// Moves nothing itself: it hands the customer a callback which, when invoked, resets the given
// seat through initCustomer and so makes it available for a new arrival.
void AreaMC::startCafeAnim_WalkToOutSideFromDesk(std::int32_t seat) {
  if (!validSeat(seat) || !mobCustomers[seat]) return;
  // The customer outlives no floor: the floor deletes it (and its callback) first.
  mobCustomers[seat]->setInitCallBack(
      [this](std::int32_t s, bool isOmiyage) { initCustomer(s, isOmiyage); });
}

void AreaMC::initCustomer(std::int32_t seat, bool isOmiyageTarget) {
  if (!validSeat(seat) || !mobCustomers[seat]) return;
  const auto& c = mobCustomers[seat];
  const std::int32_t type = main && main->pro ? main->pro->searchSeatType(seat) : 0;
  c->setDirection(type == ConstantTag::SEAT_TYPE_TAKEOUT_RIGHT
                      ? ConstantTag::CHARACTER_DIRECTION_LEFT
                      : ConstantTag::CHARACTER_DIRECTION_RIGHT);
  c->setX(raitenRoots(seat)[0].x);
  c->setY(raitenRoots(seat)[0].y);
  // No check for duplicates: a seat queued twice could be drawn again while its customer is
  // already in the room.
  raitenTaikiCustomerList.push_back(seat);
  // A buyer is added only while fewer than OMIYAGE_MAX are in line, so the sixth is accepted and a
  // seventh is not.
  if (!isOmiyageTarget || omiyageCustomers.size() > OMIYAGE_MAX - 1 || !takeOutArea) return;
  // Rolls of 71 and above end here, so about seven in ten eligible customers lead to a buyer.
  if (corvalt::Random::range(1, 100) > 70) return;
  auto buyer = Customer::create();
  // The buyer takes the look of the customer that has just left, so it appears to be the same
  // person.
  buyer->changeCharType(c->dispCharacterType);
  takeOutArea->addChild(buyer);
  buyer->setX(-60);
  buyer->setY(610);
  buyer->startOmiyageMobLoopAnim_Taiki();
  omiyageCustomers.push_back(buyer);
  // Line steps count from 1, so the size is read after the push: the first buyer gets 1.
  buyer->setOmiyageLineStep(static_cast<std::int32_t>(omiyageCustomers.size()));
}

void AreaMC::tutorialRaitenStart() {
  constexpr std::int32_t seat = 5;
  if (!mobCustomers[seat]) return;
  mobCustomers[seat]->changeCharType(Customer::TUTORIAL_CUSTOMER_ID);
  mobCustomers[seat]->startCafeMobLoopAnim_Raiten();
  // startCustomers queued this seat with the others. It is taken out because its customer is
  // already arriving and stepArrival must not draw it again.
  auto it = std::find(raitenTaikiCustomerList.begin(), raitenTaikiCustomerList.end(), seat);
  if (it != raitenTaikiCustomerList.end()) raitenTaikiCustomerList.erase(it);
}

void AreaMC::stepArrival() {
  if (!isFinishedOpTutorial || raitenCount < raitenLimit) return;
  // Count and limit restart before the queue is checked, so an attempt that finds too few waiting
  // seats also waits a full new interval of 80 to 120.
  raitenCount = 0;
  raitenLimit = corvalt::Random::range(80, 120);
  // Keeps at least this many seats waiting: with a limit of 10, eleven queued seats let one
  // customer in and ten queued seats none. At a limit of 0 this also stops an empty queue from
  // reaching the random draw.
  if (static_cast<std::int32_t>(raitenTaikiCustomerList.size()) <= raitenTaikiCustoerLimited)
    return;
  const auto last = static_cast<std::int32_t>(raitenTaikiCustomerList.size()) - 1;
  const auto index = corvalt::Random::range(0, last);
  const std::int32_t seat = raitenTaikiCustomerList[static_cast<std::size_t>(index)];
  if (const auto& c = mobCustomers[seat]) {
    c->changeCharType();
    c->startCafeMobLoopAnim_Raiten();
  }
  // The arrival sound is for cafe seats only, and only while the cafe is the current view.
  if (seat <= ConstantTag::CAFE_SEAT_NUM && currentAreaNo == AREA_CAFE && scene &&
      scene->mainSeFlg() && main && main->soundMaster)
    main->soundMaster->playSE("se_raiten");
  raitenTaikiCustomerList.erase(raitenTaikiCustomerList.begin() + index);
}

void AreaMC::stepCustomers() {
  for (std::int32_t seat = 1; seat <= ORDER_CUSTOMER_MAX; ++seat) {
    const auto& c = mobCustomers[seat];
    if (!c || !c->isDisp) continue;
    c->play_loop();
    // Read after play_loop, so a call that begins in this step is noticed at once. Street seats
    // have no waiter to notify.
    if (seat > ConstantTag::CAFE_SEAT_NUM ||
        c->getCharAnimOrderFlg() != Customer::ANIM_CAFE_MOB_LOOP_CALL_WAITER)
      continue;
    const std::int32_t waiter = main && main->pro ? main->pro->searchWaiterCharacterNo(seat) : 0;
    if (waiter < 1 || waiter > CUSTOMER_MAIN_NUM || !mainCustomers[waiter]) continue;
    // A busy waiter is left alone; the customer keeps calling and is tried again on the next step.
    // Lower seats are asked first.
    if (mainCustomers[waiter]->isCafeTaiki()) mainCustomers[waiter]->startCafeOrderNoticeAnim(seat);
  }
}

void AreaMC::stepOmiyage() {
  if (omiyageCustomers.empty()) return;
  // Only the front buyer is tested, so at most one leaves per step, and one further back that has
  // finished waits for its turn at the front.
  if (omiyageCustomers.front()->isOmiyageAllAnimEnd()) {
    // A copy of the pointer, which keeps the buyer alive through removeChild and the erase.
    auto head = omiyageCustomers.front();
    head->_delete();
    if (auto* p = head->parent()) p->removeChild(head.get());
    omiyageCustomers.erase(omiyageCustomers.begin());
    // Everyone left moves up one place: steps 2 and 3 become 1 and 2.
    for (std::size_t i = 0; i < omiyageCustomers.size(); ++i)
      omiyageCustomers[i]->setOmiyageLineStep(static_cast<std::int32_t>(i + 1));
  }
  for (const auto& buyer : omiyageCustomers) buyer->play_loop();
}

void AreaMC::sortTakeOutDepth() {
  if (!takeOutArea || !takeOutArea->visible()) return;
  auto marker = takeOutArea->find<rt::DisplayObject>("takeOutBackLayerDummy");
  if (!marker) return;
  // Gives the seat's customer only if it is visible, directly in the street and drawn behind the
  // marker. The parent test precedes the index lookups, which need a child of the street.
  auto taking = [&](std::int32_t seat) -> Customer* {
    const auto& c = mobCustomers[seat];
    if (!c || !c->visible() || c->parent() != takeOutArea.get()) return nullptr;
    return takeOutArea->getChildIndex(c.get()) < takeOutArea->getChildIndex(marker.get()) ? c.get()
                                                                                          : nullptr;
  };
  for (std::int32_t i = ConstantTag::CAFE_SEAT_NUM + 1; i <= ORDER_CUSTOMER_MAX; ++i) {
    Customer* a = taking(i);
    if (!a) continue;
    const std::int32_t ai = takeOutArea->getChildIndex(a);
    for (std::int32_t j = ConstantTag::CAFE_SEAT_NUM + 1; j <= ORDER_CUSTOMER_MAX; ++j) {
      Customer* b = j == i ? nullptr : taking(j);
      if (!b) continue;
      const std::int32_t bi = takeOutArea->getChildIndex(b);
      if ((ai < bi && a->y() > b->y()) || (ai > bi && a->y() < b->y()))
        takeOutArea->swapChildren(a, b);
    }
  }
}

}  // namespace game
