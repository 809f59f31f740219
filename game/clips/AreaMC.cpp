/*
 * Runs the restaurant floor as a pipeline stepped once a frame. An order opened for a seat waits
 * in orderTaikiCustomerList until dispatchRunner sends that seat's runner to the facility cooking
 * the meal; handOverCooking creates the dish there, and serveMeal moves it to the customer.
 * Orders, runners and dishes sit in parallel arrays indexed by seat from 1, where seats up to
 * CAFE_SEAT_NUM belong to the café and higher ones to take-out. _start must run before play_loop,
 * because it fills the meal list, runners and facilities, and _delete releases them.
 */
#include "game/clips/AreaMC.h"

#include <cmath>
#include <string>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/PointButton.h"
#include "game/clips/character/CharacterBase.h"
#include "game/clips/character/Customer.h"
#include "game/clips/furniture/FurniturePiece.h"
#include "game/clips/kitchen/Carry.h"
#include "game/clips/kitchen/FacilityBase.h"
#include "game/clips/kitchen/KitchenMealMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Random.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "runtime/assets/Library.h"
#include "runtime/assets/SymbolBuilder.h"

namespace game {

using corvalt::McUtil;

namespace {

const char* const CAFE_MARKERS[] = {"row1BackLayerDummy",       "row1CenterLayerDummy",
                                    "row2BackLayerDummy",       "row2CenterLayerDummy",
                                    "orderIdleFrontLayerDummy", "orderIdleBackLayerDummy",
                                    "orderWaitUpLayerDummy",    "orderWaitDownLayerDummy1",
                                    "orderWaitDownLayerDummy2", "cafeMealLayerDummy"};
const char* const TAKEOUT_MARKERS[] = {"takeOutBackLayerDummy", "takeOutMealLayerDummy",
                                       "takeOutFrontLayerDummy", "takeOutCenterLayerDummy"};
const char* const AREA_MARKERS[] = {"carryLayerDummy", "kitchenFloorLayerDummy"};

// Entry 0 is a filler, as seats count from 1: seat 1 is at (144, 784), seat 5 at (144, 620) and
// seat 9 at (120, 180). The getters check against ORDER_CUSTOMER_MAX, not the table length, so
// that constant must not exceed 14 unless both tables grow.
constexpr double MEAL_DISP_X[] = {0,   144, 188, 452, 496, 144, 188, 452,
                                  496, 120, 180, 240, 400, 460, 520};
constexpr double MEAL_DISP_Y[] = {0,   784, 784, 784, 784, 620, 620, 620,
                                  620, 180, 180, 180, 180, 180, 180};

// Inserts the object just below the marker, in the marker's container.
void placeAt(const std::shared_ptr<rt::DisplayObject>& object,
             const std::shared_ptr<rt::DisplayObject>& marker) {
  // Without a marker or its container the object stays where it is.
  if (!object || !marker || !marker->parent()) return;
  auto* container = marker->parent();
  // Taken out first, so that a move within the container lands just below the marker too.
  if (auto* p = object->parent()) p->removeChild(object.get());
  // The index has to be read after the removal. With the object at 2 and the marker at 5, removal
  // drops the marker to 4; inserting at 4 pushes it back to 5 with the object directly beneath.
  container->addChildAt(object, container->getChildIndex(marker.get()));
}

}  // namespace

AreaMC::AreaMC() : main(Main::getInstance()) {
  auto sm = main && main->pro ? main->pro->statusManager : nullptr;
  currentMaxStageNo = sm ? sm->stageSearchMaxId() : 1;
  areas = find<rt::MovieClip>("areas");
  if (areas) {
    cafeArea = areas->find<rt::MovieClip>("cafeArea");
    takeOutArea = areas->find<rt::MovieClip>("takeoutArea");
    areas->setX(0);
    areas->setY(0);
  }
  if (takeOutArea && main && main->pro) takeOutArea->setY(main->pro->takeOutAreaStdY());
  if (main && main->pro) {
    takeOutAreaDistrictVisibleStdY = main->pro->takeOutAreaDistrictVisibleStdY();
    takeOutAreaDistrictSoundStdY = main->pro->takeOutAreaDistrictSoundStdY();
  }
  // The limit shrinks as stages open: 9 at stage 1, 6 at stage 4, and 0 from stage 10 on.
  raitenTaikiCustoerLimited = std::max(0, 10 - currentMaxStageNo);
}

double AreaMC::mealDispX(std::int32_t seat) {
  return seat >= 1 && seat <= ORDER_CUSTOMER_MAX ? MEAL_DISP_X[seat] : 0;
}

double AreaMC::mealDispY(std::int32_t seat) {
  return seat >= 1 && seat <= ORDER_CUSTOMER_MAX ? MEAL_DISP_Y[seat] : 0;
}

// A true result also guarantees that main and its sound master exist, so callers use them without
// another check.
bool AreaMC::seFlg() const { return scene && scene->mainSeFlg() && main && main->soundMaster; }

void AreaMC::initLineMealIDList() {
  unlockedMealIDList.clear();
  auto sm = main && main->pro ? main->pro->statusManager : nullptr;
  for (std::int32_t meal = 1; meal <= ConstantTag::MEAL_MAX; ++meal)
    if (sm && sm->isUnlockedMeal(meal)) unlockedMealIDList.push_back(meal);
  // The list must never be empty: openOrderFukidashi takes its front or draws an index up to size
  // - 1.
  if (unlockedMealIDList.empty()) unlockedMealIDList.push_back(1);
}

void AreaMC::openOrderFukidashi(std::int32_t seat, std::int32_t mealStep) {
  if (seat < 1 || seat > ORDER_CUSTOMER_MAX) return;
  // Needs initLineMealIDList to have run. Until the opening tutorial is finished each order is the
  // lowest unlocked meal; afterwards it is drawn at random.
  const std::int32_t last = static_cast<std::int32_t>(unlockedMealIDList.size()) - 1;
  orderMealIds[seat] = isFinishedOpTutorial ? unlockedMealIDList[corvalt::Random::range(0, last)]
                                            : unlockedMealIDList.front();
  orderMealSteps[seat] = mealStep;
  // The seat is appended without a check for duplicates, so a seat should be opened once per
  // order.
  orderTaikiCustomerList.push_back(seat);
}

// Sends at most one runner per call, to a randomly drawn waiting seat, so orders are not served
// first come, first served. If that seat's runner is busy the seat stays queued and no other is
// tried until the next call.
void AreaMC::dispatchRunner() {
  if (orderTaikiCustomerList.empty()) return;
  const std::int32_t last = static_cast<std::int32_t>(orderTaikiCustomerList.size()) - 1;
  const std::int32_t index = corvalt::Random::range(0, last);
  const std::int32_t seat = orderTaikiCustomerList[index];
  const auto& runner = carrys[seat];
  if (!runner || runner->isWorking()) return;
  const std::int32_t facility =
      main && main->dataTables ? main->dataTables->getMealExistStage(orderMealIds[seat]) : 1;
  placeAt(runner, areas ? areas->find<rt::DisplayObject>("carryLayerDummy") : nullptr);
  runner->startRaitenAnim(facility);
  // Erased only once the runner has started; the early return above therefore loses no order.
  orderTaikiCustomerList.erase(orderTaikiCustomerList.begin() + index);
}

void AreaMC::handOverCooking() {
  for (std::int32_t seat = 1; seat <= ORDER_CUSTOMER_MAX; ++seat) {
    const auto& runner = carrys[seat];
    if (!runner) continue;
    // The runner is stepped before its state is read, so one that arrives in this frame can get
    // its dish at once.
    runner->play_loop();
    if (runner->animStat() != Carry::ANIM_TAKE_TAIKI) continue;
    const std::int32_t n = runner->targetFacilityNo;
    if (n < 1 || n > FACILITY_MAX || !kitchenFacilityies[n]) continue;
    auto& facility = kitchenFacilityies[n];
    // While the facility is busy the runner keeps waiting and is asked again next frame. Seats are
    // visited in rising order, so of two runners waiting for the same facility the lower seat gets
    // it.
    if (facility->isWorking()) continue;
    auto dish = KitchenMealMC::create();
    dish->_start(scene, this, orderMealIds[seat], seat, n, orderMealSteps[seat]);
    runner->addChild(dish);
    kitchenMeals[seat] = dish;
    facility->startCookingAnim(seat);
    // The dish's callback holds the facility weakly: it neither keeps the facility alive nor
    // touches it after deletion.
    std::weak_ptr<FacilityBase> weak = facility;
    dish->setCallBack([weak] {
      if (auto f = weak.lock()) f->finishCookingAnim();
    });
  }
}

void AreaMC::playAmbience() {
  // The counter keeps growing in the café, where nothing is played, so a long stay there makes the
  // first kitchen or take-out sound come at once.
  if (ambienceCount < AMBIENCE_FRAMES) return;
  if (currentAreaNo != AREA_KITCHEN && currentAreaNo != AREA_TAKEOUT_AREA) return;
  ambienceCount = 0;
  // Cycles through 1 to 5: pattern 4 gives 5, and 5 gives 5 % 5 + 1 = 1. Counter and pattern
  // advance even when sound is off.
  ambiencePattern = ambiencePattern % 5 + 1;
  if (!seFlg()) return;
  main->soundMaster->playSE((currentAreaNo == AREA_KITCHEN ? "se_kitchen_" : "se_outside_") +
                            std::to_string(ambiencePattern));
}

// Moves the dish from the runner to the seat's place in its room. The dish stays in kitchenMeals
// afterwards, for the eating and packing calls, until deleteMeal releases it.
void AreaMC::serveMeal(std::int32_t seat) {
  if (seat < 1 || seat > ORDER_CUSTOMER_MAX) return;
  const auto& dish = kitchenMeals[seat];
  if (dish) {
    const bool cafe = seat <= ConstantTag::CAFE_SEAT_NUM;
    auto* room = cafe ? cafeArea.get() : takeOutArea.get();
    auto marker =
        room ? room->find<rt::DisplayObject>(cafe ? "cafeMealLayerDummy" : "takeOutMealLayerDummy")
             : nullptr;
    dish->setScaleX(cafe ? 0.73 : 0.85);
    dish->setScaleY(cafe ? 0.73 : 0.85);
    if (!cafe && dish->pack) dish->pack->setVisible(true);
    // Reparenting takes the dish off the runner, so the coordinates set next are in the container
    // of the room's marker, no longer the runner's.
    placeAt(dish, marker);
    dish->setX(mealDispX(seat));
    dish->setY(mealDispY(seat));
    if (cafe) {
      dish->setDish();
      if (cafeArea && cafeArea->visible() && seFlg()) main->soundMaster->playSE("se_dish");
    } else {
      dish->changeMaskLayer();
      if (currentAreaNo == AREA_TAKEOUT_AREA && seFlg()) main->soundMaster->playSE("se_paper");
    }
  }
  // The order is cleared only here: until now dispatchRunner and handOverCooking have needed its
  // meal and step.
  orderMealIds[seat] = 0;
  orderMealSteps[seat] = 0;
  // The customer's arrival animation starts even without a dish, with step 1 in place of the
  // dish's own.
  if (mobCustomers[seat])
    mobCustomers[seat]->startCafeMobLoopAnim_ArriveMeal(dish ? dish->dispStep : 1);
}

void AreaMC::changeMealEat(std::int32_t seat) {
  if (seat >= 1 && seat <= ORDER_CUSTOMER_MAX && kitchenMeals[seat])
    kitchenMeals[seat]->changeEatPos();
}

void AreaMC::changeMealPack(std::int32_t seat) {
  if (seat >= 1 && seat <= ORDER_CUSTOMER_MAX && kitchenMeals[seat])
    kitchenMeals[seat]->changePckingPos();
}

void AreaMC::closeMealPack(std::int32_t seat) {
  if (seat >= 1 && seat <= ORDER_CUSTOMER_MAX && kitchenMeals[seat] && kitchenMeals[seat]->pack)
    kitchenMeals[seat]->pack->gotoAndStop(2);
}

void AreaMC::deleteMeal(std::int32_t seat) {
  // An empty slot is skipped, so a repeated call for the same seat does nothing.
  if (seat < 1 || seat > ORDER_CUSTOMER_MAX || !kitchenMeals[seat]) return;
  kitchenMeals[seat]->_delete();
  kitchenMeals[seat].reset();
}

std::int32_t AreaMC::step() const {
  // One kitchen floor per nine stages: stages 1 to 9 give 1, 10 to 18 give 2, and 19 gives 3. The
  // divisor must stay a double, since integer division would already have rounded 10 / 9 down to
  // 1.
  return static_cast<std::int32_t>(std::ceil(currentMaxStageNo / 9.0));
}

// The order matters: the meal list comes before customers and runners, the bubbles are looked up
// before they are reopened, and the markers are hidden only after everything has been placed
// against them.
void AreaMC::_start(MainScene* mainScene, bool finishedOpTutorial) {
  scene = mainScene;
  isFinishedOpTutorial = finishedOpTutorial;
  setVisible(true);
  initLineMealIDList();

  // Gathers the markers that exist in each container; a missing container or marker is skipped.
  for (const auto& [from, names] :
       {std::pair{cafeArea,
                  std::vector<const char*>(std::begin(CAFE_MARKERS), std::end(CAFE_MARKERS))},
        std::pair{takeOutArea,
                  std::vector<const char*>(std::begin(TAKEOUT_MARKERS), std::end(TAKEOUT_MARKERS))},
        std::pair{areas,
                  std::vector<const char*>(std::begin(AREA_MARKERS), std::end(AREA_MARKERS))}}) {
    if (!from) continue;
    for (const char* name : names)
      if (auto marker = from->find<rt::DisplayObject>(name)) layerMarkers.push_back(marker);
  }

  for (std::int32_t n = 1; n <= ConstantTag::CAFE_SEAT_NUM; ++n) {
    pointButtons[n] = find<PointButton>("pointButton" + std::to_string(n));
    if (pointButtons[n]) pointButtons[n]->setId(n);
  }
  auto sm = main && main->pro ? main->pro->statusManager : nullptr;
  // Brings back the bubbles of seats the status manager still marks. openPointButton ignores them
  // while the cooking tutorial is unfinished.
  for (std::int32_t n = 1; n <= ConstantTag::CAFE_SEAT_NUM; ++n)
    if (sm && sm->isPointCafeSeated(n)) openPointButton(n);

  startStaff();
  startCustomers();

  // Furniture: the pictures come with updateAllCafeInterior, from the main screen's start.
  if (cafeArea) {
    // A piece missing from the artwork stays null, and later passes over the furniture skip it.
    auto piece = [](const std::shared_ptr<rt::MovieClip>& from, const std::string& name) {
      auto p = from ? from->find<FurniturePiece>(name) : nullptr;
      McUtil::disableTap(p);
      return p;
    };
    for (std::int32_t n = 1; n <= ConstantTag::CAFE_DESK_NUM; ++n)
      cafeDesks[n] = piece(cafeArea, "desk" + std::to_string(n));
    for (std::int32_t n = 1; n <= ConstantTag::CAFE_CHAIR_NUM; ++n)
      cafeChairs[n] = piece(cafeArea, "chair" + std::to_string(n));
    for (std::int32_t n = 1; n <= ConstantTag::CAFE_WINDOW_NUM; ++n)
      cafeWindows[n] = piece(cafeArea, "window" + std::to_string(n));
    for (std::int32_t n = 1; n <= ConstantTag::CAFE_COUNTER_BESIDES_NUM; ++n)
      counterBesides[n] = piece(cafeArea, "counterBeside" + std::to_string(n));
    // Fences are looked up in areas, unlike the other furniture, which lies in cafeArea.
    for (std::int32_t n = 1; n <= ConstantTag::CAFE_FENCE_NUM; ++n)
      cafeFences[n] = piece(areas, "fence" + std::to_string(n));
    counterMain = piece(cafeArea, "counterMain");
    cafeFloor = piece(cafeArea, "cafeFloor");
    cafeWall = piece(cafeArea, "wall");
  }

  // Facilities: shown while their stage is unlocked.
  for (std::int32_t n = 1; n <= FACILITY_MAX; ++n) {
    kitchenFacilityies[n] =
        areas ? areas->find<FacilityBase>("facility" + std::to_string(n)) : nullptr;
    if (kitchenFacilityies[n]) kitchenFacilityies[n]->_start(scene, this, n);
  }

  // Runners, one per seat, in their depth band above the kitchen.
  auto carryMarker = areas ? areas->find<rt::DisplayObject>("carryLayerDummy") : nullptr;
  const double bottomLine = main && main->pro ? main->pro->carrtBottomStdY() : 0;
  for (std::int32_t n = 1; n <= ORDER_CUSTOMER_MAX; ++n) {
    carrys[n] = Carry::create();
    placeAt(carrys[n], carryMarker);
    carrys[n]->_start(scene, this, n, bottomLine);
  }

  buildKitchenFloors();

  // The markers are hidden, not removed: dispatchRunner and serveMeal look them up again by name
  // to find the depth for a runner or dish.
  for (const auto& marker : layerMarkers) {
    marker->setVisible(false);
    McUtil::disableTap(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(marker));
  }
  McUtil::disableTap(counterMain);
  McUtil::disableTap(cafeWall);
  McUtil::disableTap(cafeFloor);
}

// Stacks the kitchen floors up to the highest opened stage, collects their cooks and closes the
// stack with a bottom piece. At stage 10 it builds two floors and sets cooks 1 to 4 working.
void AreaMC::buildKitchenFloors() {
  auto& library = rt::Library::instance();
  std::shared_ptr<rt::DisplayObject> marker =
      areas ? areas->find<rt::DisplayObject>("kitchenFloorLayerDummy") : nullptr;
  const std::int32_t floors = step();
  for (std::int32_t k = 1; k <= floors; ++k) {
    const std::string name = "KitchenFloor" + std::to_string(k);
    // A floor number without artwork of its own reuses the first floor's.
    auto floor = library.create<rt::MovieClip>(library.hasSymbol(name) ? name : "KitchenFloor1");
    floor->setX(0);
    floor->setY(kitchenFloorTop(k));
    placeAt(floor, marker);
    McUtil::disableTap(floor);
    // The floor's name lies above the runners, which wait at the first row's facilities just
    // under it, and above the dishes they carry: it is read wherever they float.
    if (auto name = floor->getChildByName(rt::assets::kCaptionName); name && areas) {
      floor->removeChild(name.get());
      // The floor's offset is added because the name leaves the floor's coordinates for those of
      // areas.
      name->setX(floor->x() + name->x());
      name->setY(floor->y() + name->y());
      areas->addChild(name);
    }
    kitchenFloors.push_back(floor);
    for (std::int32_t b = 1; b <= 3; ++b) {
      auto cook = floor->find<rt::MovieClip>("baito" + std::to_string(b));
      if (!cook) continue;
      McUtil::disableTap(cook);
      // Cooks start hidden and halted, inner clips included; the loop after the floors wakes those
      // whose stage is open.
      McUtil::stopAllClips(*cook);
      cook->stop();
      cook->setVisible(false);
      // Numbers the cooks across floors, three to each: the first cook of floor 2 is 3 * 1 + 1 =
      // 4. partTimers needs a slot for three cooks on every floor built.
      partTimers[3 * (k - 1) + b] = cook;
    }
  }
  for (std::int32_t p = 1; p <= PART_TIMER_MAX; ++p) {
    const auto& cook = partTimers[p];
    // Cook p works from stage 3p - 2: cook 1 from stage 1, cook 2 from 4, cook 3 from 7.
    if (!cook || currentMaxStageNo < 3 * p - 2) continue;
    cook->setVisible(true);
    cook->play();
    McUtil::playAllClips(*cook);
  }
  auto bottom = library.create<rt::MovieClip>("KitchenFloorBottom");
  bottom->setX(0);
  // Placed where the next floor would begin, directly under the last one.
  bottom->setY(kitchenFloorTop(floors + 1));
  placeAt(bottom, marker);
  McUtil::disableTap(bottom);
  kitchenFloorBottom = bottom;
}

// Derives from the floor's vertical position which rooms are drawn and which area counts as
// current; the latter picks the ambience and gates the take-out serving sound. play_loop does not
// call it, so it has to be called whenever the floor scrolls.
void AreaMC::checkDisp() {
  const double floorY = y();
  if (floorY == lastY) return;
  lastY = floorY;
  if (cafeArea) cafeArea->setVisible(floorY > CAFE_HIDE_Y);
  if (takeOutArea) takeOutArea->setVisible(floorY < takeOutAreaDistrictVisibleStdY);
  // The café test comes first and wins if the limits overlap. Whatever matches neither limit is
  // the kitchen, including a position exactly at CAFE_VIEW_Y.
  if (floorY > CAFE_VIEW_Y)
    currentAreaNo = AREA_CAFE;
  else if (floorY <= takeOutAreaDistrictSoundStdY)
    currentAreaNo = AREA_TAKEOUT_AREA;
  else
    currentAreaNo = AREA_KITCHEN;
}

void AreaMC::play_loop() {
  // Every counter counts floor frames only: a frozen floor brings nothing nearer.
  ++raitenCount;
  ++carryDispatchCount;
  ++ambienceCount;
  ++pointTime;
  playAmbience();
  // The flag stays raised until openPointButton lowers it and restarts the interval.
  if (!isPointFlg && pointTime >= POINT_INTERVAL) isPointFlg = true;
  stepArrival();
  stepCustomers();
  if (carryDispatchCount >= CARRY_DISPATCH_FRAMES) {
    // Reset whether or not a runner leaves, so a failed attempt waits a full interval before the
    // next.
    carryDispatchCount = 0;
    dispatchRunner();
  }
  stepOmiyage();
  for (const auto& staff : mainCustomers)
    if (staff) staff->play_loop();
  // Runs after the dispatch and before the facilities and dishes, so a runner sent in this frame
  // already moves, and a dish made in this frame is stepped together with its facility.
  handOverCooking();
  for (const auto& facility : kitchenFacilityies)
    if (facility) facility->play_loop();
  for (const auto& dish : kitchenMeals)
    if (dish) dish->play_loop();
  sortTakeOutDepth();
}

void AreaMC::openPointButton(std::int32_t seat) {
  auto sm = main && main->pro ? main->pro->statusManager : nullptr;
  if (!sm || !sm->isFinishedCookingTutorial) return;
  if (seat < 1 || seat > ConstantTag::CAFE_SEAT_NUM) return;
  // Each opened bubble restarts the wait for the next one, including those reopened by _start.
  isPointFlg = false;
  pointTime = 0;
  if (pointButtons[seat]) pointButtons[seat]->open();
  // The mark in the status manager is what lets _start reopen the bubble later.
  sm->setPointCafeTrue(seat);
}

// Returns true only if a visible bubble was closed by this call. The seat's mark in the status
// manager is left untouched.
bool AreaMC::isTapPoint(std::int32_t seat) {
  if (seat < 1 || seat > ConstantTag::CAFE_SEAT_NUM) return false;
  const auto& bubble = pointButtons[seat];
  if (!bubble || !bubble->visible()) return false;
  bubble->close();
  return true;
}

// The single list of furniture and its categories. Both the picture update and _delete go through
// it, so a new kind of piece must be added here to get either. Empty slots, such as the unused
// index 0, are skipped.
void AreaMC::forEachPiece(const std::function<void(FurniturePiece&, std::int32_t)>& f) {
  auto each = [&f](const auto& pieces, std::int32_t category) {
    for (auto& p : pieces)
      if (p) f(*p, category);
  };
  each(std::array{counterMain}, ConstantTag::KISEKAE_CAFE_CATEGORY_COUNTER_MAIN);
  each(counterBesides, ConstantTag::KISEKAE_CAFE_CATEGORY_COUNTER_SIDE);
  each(std::array{cafeWall}, ConstantTag::KISEKAE_CAFE_CATEGORY_WALL);
  each(cafeWindows, ConstantTag::KISEKAE_CAFE_CATEGORY_WINDOW);
  each(cafeDesks, ConstantTag::KISEKAE_CAFE_CATEGORY_DESK);
  each(cafeChairs, ConstantTag::KISEKAE_CAFE_CATEGORY_CHAIR);
  each(std::array{cafeFloor}, ConstantTag::KISEKAE_CAFE_CATEGORY_FLOOR);
  each(cafeFences, ConstantTag::KISEKAE_CAFE_CATEGORY_FENCE);
}

void AreaMC::updateAllCafeInterior() {
  auto sm = main && main->pro ? main->pro->statusManager : nullptr;
  if (!sm) return;
  // All pieces of a category get the same selected design.
  forEachPiece([&sm](FurniturePiece& p, std::int32_t category) {
    p.changeBmp(sm->getCafeSelectedId(category));
  });
}

void AreaMC::_delete() {
  deleteStaff();
  deleteCustomers();
  for (auto& bubble : pointButtons)
    if (bubble) bubble->_delete();
  pointButtons = {};
  // The pieces must be deleted before their pointers are dropped below, as forEachPiece would find
  // nothing afterwards.
  forEachPiece([](FurniturePiece& p, std::int32_t) { p._delete(); });
  counterMain.reset();
  cafeFloor.reset();
  cafeWall.reset();
  cafeDesks = {};
  cafeChairs = {};
  cafeFences = {};
  cafeWindows = {};
  counterBesides = {};
  for (auto& dish : kitchenMeals)
    if (dish) dish->_delete();
  kitchenMeals = {};
  for (auto& runner : carrys)
    if (runner) runner->_delete();
  carrys = {};
  for (auto& facility : kitchenFacilityies)
    if (facility) facility->_delete();
  kitchenFacilityies = {};
  partTimers = {};
  kitchenFloors.clear();
  kitchenFloorBottom.reset();
  layerMarkers.clear();
  // Cleared last, so that the teardown above can still reach both; from here on seFlg returns
  // false and no sound is played.
  scene = nullptr;
  main = nullptr;
}

}  // namespace game
