#include "game/clips/AreaMC.h"

#include <cmath>
#include <string>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/PointButton.h"
#include "game/clips/furniture/FurniturePiece.h"
#include "game/clips/kitchen/Carry.h"
#include "game/clips/kitchen/FacilityBase.h"
#include "game/clips/kitchen/KitchenMealMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "runtime/assets/Library.h"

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

constexpr double MEAL_DISP_X[] = {0,   144, 188, 452, 496, 144, 188, 452,
                                  496, 120, 180, 240, 400, 460, 520};
constexpr double MEAL_DISP_Y[] = {0,   784, 784, 784, 784, 620, 620, 620,
                                  620, 180, 180, 180, 180, 180, 180};

// Inserts the object just below the marker, in the marker's container.
void placeAt(const std::shared_ptr<rt::DisplayObject>& object,
             const std::shared_ptr<rt::DisplayObject>& marker) {
  if (!object || !marker || !marker->parent()) return;
  auto* container = marker->parent();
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
  raitenTaikiCustoerLimited = std::max(0, 10 - currentMaxStageNo);
}

double AreaMC::mealDispX(std::int32_t seat) {
  return seat >= 1 && seat <= ORDER_CUSTOMER_MAX ? MEAL_DISP_X[seat] : 0;
}

double AreaMC::mealDispY(std::int32_t seat) {
  return seat >= 1 && seat <= ORDER_CUSTOMER_MAX ? MEAL_DISP_Y[seat] : 0;
}

void AreaMC::serveMeal(std::int32_t) {}

std::int32_t AreaMC::step() const {
  return static_cast<std::int32_t>(std::ceil(currentMaxStageNo / 9.0));
}

void AreaMC::_start(MainScene* mainScene, bool finishedOpTutorial) {
  scene = mainScene;
  isFinishedOpTutorial = finishedOpTutorial;
  setVisible(true);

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
  for (std::int32_t n = 1; n <= ConstantTag::CAFE_SEAT_NUM; ++n)
    if (sm && sm->isPointCafeSeated(n)) openPointButton(n);

  // Furniture: the pictures come with updateAllCafeInterior, from the main screen's start.
  if (cafeArea) {
    auto piece = [this](const std::shared_ptr<rt::MovieClip>& from, const std::string& name) {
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

  for (const auto& marker : layerMarkers) {
    marker->setVisible(false);
    McUtil::disableTap(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(marker));
  }
  McUtil::disableTap(counterMain);
  McUtil::disableTap(cafeWall);
  McUtil::disableTap(cafeFloor);
}

void AreaMC::buildKitchenFloors() {
  auto& library = rt::Library::instance();
  std::shared_ptr<rt::DisplayObject> marker =
      areas ? areas->find<rt::DisplayObject>("kitchenFloorLayerDummy") : nullptr;
  const std::int32_t floors = step();
  for (std::int32_t k = 1; k <= floors; ++k) {
    const std::string name = "KitchenFloor" + std::to_string(k);
    auto floor = library.create<rt::MovieClip>(library.hasSymbol(name) ? name : "KitchenFloor1");
    floor->setX(0);
    floor->setY(kitchenFloorTop(k));
    placeAt(floor, marker);
    McUtil::disableTap(floor);
    kitchenFloors.push_back(floor);
    for (std::int32_t b = 1; b <= 3; ++b) {
      auto cook = floor->find<rt::MovieClip>("baito" + std::to_string(b));
      if (!cook) continue;
      McUtil::disableTap(cook);
      McUtil::stopAllClips(*cook);
      cook->stop();
      cook->setVisible(false);
      partTimers[3 * (k - 1) + b] = cook;
    }
  }
  for (std::int32_t p = 1; p <= PART_TIMER_MAX; ++p) {
    const auto& cook = partTimers[p];
    if (!cook || currentMaxStageNo < 3 * p - 2) continue;
    cook->setVisible(true);
    cook->play();
    McUtil::playAllClips(*cook);
  }
  auto bottom = library.create<rt::MovieClip>("KitchenFloorBottom");
  bottom->setX(0);
  bottom->setY(kitchenFloorTop(floors + 1));
  placeAt(bottom, marker);
  McUtil::disableTap(bottom);
  kitchenFloorBottom = bottom;
}

void AreaMC::checkDisp() {
  const double floorY = y();
  if (floorY == lastY) return;
  lastY = floorY;
  if (cafeArea) cafeArea->setVisible(floorY > CAFE_HIDE_Y);
  if (takeOutArea) takeOutArea->setVisible(floorY < takeOutAreaDistrictVisibleStdY);
  if (floorY > CAFE_VIEW_Y)
    currentAreaNo = AREA_CAFE;
  else if (floorY <= takeOutAreaDistrictSoundStdY)
    currentAreaNo = AREA_TAKEOUT_AREA;
  else
    currentAreaNo = AREA_KITCHEN;
}

void AreaMC::play_loop() {
  // The bubble gate counts floor frames only: a frozen floor does not bring bubbles nearer.
  ++pointTime;
  if (!isPointFlg && pointTime >= POINT_INTERVAL) isPointFlg = true;
  for (const auto& runner : carrys)
    if (runner) runner->play_loop();
  for (const auto& facility : kitchenFacilityies)
    if (facility) facility->play_loop();
  for (const auto& dish : kitchenMeals)
    if (dish) dish->play_loop();
}

void AreaMC::openPointButton(std::int32_t seat) {
  auto sm = main && main->pro ? main->pro->statusManager : nullptr;
  if (!sm || !sm->isFinishedCookingTutorial) return;
  if (seat < 1 || seat > ConstantTag::CAFE_SEAT_NUM) return;
  isPointFlg = false;
  pointTime = 0;
  if (pointButtons[seat]) pointButtons[seat]->open();
  sm->setPointCafeTrue(seat);
}

bool AreaMC::isTapPoint(std::int32_t seat) {
  if (seat < 1 || seat > ConstantTag::CAFE_SEAT_NUM) return false;
  const auto& bubble = pointButtons[seat];
  if (!bubble || !bubble->visible()) return false;
  bubble->close();
  return true;
}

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
  forEachPiece([&sm](FurniturePiece& p, std::int32_t category) {
    p.changeBmp(sm->getCafeSelectedId(category));
  });
}

void AreaMC::_delete() {
  for (auto& bubble : pointButtons)
    if (bubble) bubble->_delete();
  pointButtons = {};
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
  scene = nullptr;
  main = nullptr;
}

}  // namespace game
