#pragma once
// The cafe floor: the tall picture behind the main screen's header and footer that the player
// drags up and down. From the top: the cafe room (eight seats, staff, furniture), the kitchen
// (one floor per nine stages reached, eighteen facilities, up to six part-time cooks) and the
// take-out street (six seats). The main screen builds it with its display tree, starts it once
// with _start, drags its y between 0 and the scroll minimum, calls checkDisp every frame and
// play_loop unless it has frozen the floor, and calls _delete when it goes.
//
// Everything read from the player state at start (stage count) holds until the main screen is
// entered again: the floor is rebuilt with it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/MovieClip.h"

namespace game {

class Main;
class MainScene;
class Carry;
class FacilityBase;
class KitchenMealMC;
class FurniturePiece;
class PointButton;
class CharacterBase;
class Customer;

class AreaMC : public rt::MovieClip {
 public:
  static constexpr std::int32_t AREA_CAFE = 1;
  static constexpr std::int32_t AREA_KITCHEN = 2;
  static constexpr std::int32_t AREA_TAKEOUT_AREA = 3;
  static constexpr std::int32_t ORDER_CUSTOMER_MAX = 14;
  static constexpr std::int32_t CUSTOMER_MAIN_NUM = 6;
  static constexpr std::int32_t FACILITY_MAX = 18;
  static constexpr std::int32_t PART_TIMER_MAX = 6;
  // The cafe room is hidden once the floor is dragged this far up.
  static constexpr double CAFE_HIDE_Y = -1140;
  // Below this the kitchen (or the street) is the current view.
  static constexpr double CAFE_VIEW_Y = -480;

  AreaMC();

  void _start(MainScene* mainScene, bool isFinishedOpTutorial);
  // Updates what is shown and the current view from the floor's y; returns at once while the
  // floor has not moved.
  void checkDisp();
  void play_loop();
  void _delete();
  // Shows the chosen furniture of every category on its pieces.
  void updateAllCafeInterior();

  // Bubbles. Opens the seat's bubble and closes the gate (nothing before the cooking tutorial is
  // done); called at start for the seats saved with a bubble and by a customer that stands up.
  void openPointButton(std::int32_t seat);
  // Takes the seat's bubble: false when it is not shown.
  bool isTapPoint(std::int32_t seat);
  // Floor frames before the gate opens again.
  static constexpr std::int32_t POINT_INTERVAL = 300;
  bool isPointFlg = false;
  std::int32_t pointTime = 0;
  std::array<std::shared_ptr<PointButton>, 9> pointButtons;

  // Where seat n's served dish or bag stands, in its room's coordinates.
  static double mealDispX(std::int32_t seat);
  static double mealDispY(std::int32_t seat);
  // The customer orders: a meal for the seat, its portions, and the seat joins the order queue.
  void openOrderFukidashi(std::int32_t seat, std::int32_t mealStep);
  // The runner of the seat has arrived: the dish goes from the runner to the seat.
  void serveMeal(std::int32_t seat);
  void changeMealEat(std::int32_t seat);
  void changeMealPack(std::int32_t seat);
  void closeMealPack(std::int32_t seat);
  void deleteMeal(std::int32_t seat);

  static constexpr std::int32_t CARRY_DISPATCH_FRAMES = 10;
  static constexpr std::int32_t AMBIENCE_FRAMES = 30;
  std::array<std::int32_t, ORDER_CUSTOMER_MAX + 1> orderMealIds{};
  std::array<std::int32_t, ORDER_CUSTOMER_MAX + 1> orderMealSteps{};
  std::vector<std::int32_t> orderTaikiCustomerList;
  std::vector<std::int32_t> unlockedMealIDList;
  std::int32_t carryDispatchCount = 20;
  std::int32_t ambienceCount = 0;
  std::int32_t ambiencePattern = 0;

  // Staff (AreaMC_actors.cpp). The waiters move themselves between the depth bands of the room:
  // at their post, taking an order, or otherwise away.
  void changeMainCharacterLayer(std::int32_t type, bool isOrderTaikiLayer, bool isOrdering = false);
  void updateCafeFuwanKisekae();
  void updateCafeUniform();
  void initFuwanTalk();
  void resetFuwanTalk();
  // What a waiter needs of the seat's customer.
  double customerX(std::int32_t seat) const;
  bool isCustomerCallingWaiter(std::int32_t seat) const;
  void customerStartThink(std::int32_t seat);
  void customerHideMenu(std::int32_t seat);
  // Slots 1..6 by staff type.
  std::array<std::shared_ptr<CharacterBase>, CUSTOMER_MAIN_NUM + 1> mainCustomers;

  // Customers (AreaMC_actors.cpp). Route point 0 is where a customer waits off-screen (arrival)
  // or stands after getting up (leaving); the walk runs from point 1 to the last.
  struct RootPoint {
    double x;
    double y;
  };
  static const std::vector<RootPoint>& raitenRoots(std::int32_t seat);
  static const std::vector<RootPoint>& taitenRoots(std::int32_t seat);
  static double deskPosX(std::int32_t seat);
  static double deskPosY(std::int32_t seat);
  // Called by the customers with their seat.
  void startCafeAnim_WalkToDeskFromOutside(std::int32_t seat);
  void setCafeAnim_SitDesk(std::int32_t seat);
  void setCafeAnim_StandUp(std::int32_t seat);
  void startCafeAnim_WalkToOutSideFromDesk(std::int32_t seat);
  void initCustomer(std::int32_t seat, bool isOmiyageTarget = false);
  // The first run's only customer: seat 5, with the tutorial look.
  void tutorialRaitenStart();
  static constexpr std::int32_t OMIYAGE_MAX = 6;
  std::array<std::shared_ptr<Customer>, ORDER_CUSTOMER_MAX + 1> mobCustomers;
  std::vector<std::shared_ptr<Customer>> omiyageCustomers;
  std::vector<std::int32_t> raitenTaikiCustomerList;
  std::int32_t raitenCount = 0;
  std::int32_t raitenLimit = 0;

  // Kitchen floors: one per nine stages reached.
  std::int32_t step() const;
  static double kitchenFloorTop(std::int32_t floorNo) { return 946 + 384.0 * (floorNo - 1); }

  std::int32_t currentMaxStageNo = 1;
  std::int32_t raitenTaikiCustoerLimited = 0;
  bool isFinishedOpTutorial = false;
  std::int32_t currentAreaNo = AREA_CAFE;
  double lastY = 100;
  double takeOutAreaDistrictVisibleStdY = 0;
  double takeOutAreaDistrictSoundStdY = 0;

  std::shared_ptr<rt::MovieClip> areas;
  std::shared_ptr<rt::MovieClip> cafeArea;
  std::shared_ptr<rt::MovieClip> takeOutArea;
  std::vector<std::shared_ptr<rt::MovieClip>> kitchenFloors;
  std::shared_ptr<rt::DisplayObject> kitchenFloorBottom;
  // Slots 1..6; empty where the floor clip lacks the cook.
  std::array<std::shared_ptr<rt::MovieClip>, PART_TIMER_MAX + 1> partTimers;
  std::array<std::shared_ptr<FacilityBase>, FACILITY_MAX + 1> kitchenFacilityies;
  // Runner n serves seat n only.
  std::array<std::shared_ptr<Carry>, ORDER_CUSTOMER_MAX + 1> carrys;
  // The dish of each seat, empty until its cooking starts.
  std::array<std::shared_ptr<KitchenMealMC>, ORDER_CUSTOMER_MAX + 1> kitchenMeals;

  // Furniture, by category.
  std::array<std::shared_ptr<FurniturePiece>, 5> cafeDesks;
  std::array<std::shared_ptr<FurniturePiece>, 9> cafeChairs;
  std::array<std::shared_ptr<FurniturePiece>, 5> cafeFences;
  std::array<std::shared_ptr<FurniturePiece>, 3> cafeWindows;
  std::array<std::shared_ptr<FurniturePiece>, 3> counterBesides;
  std::shared_ptr<FurniturePiece> counterMain;
  std::shared_ptr<FurniturePiece> cafeFloor;
  std::shared_ptr<FurniturePiece> cafeWall;

 private:
  void buildKitchenFloors();
  void startStaff();
  void deleteStaff();
  void startCustomers();
  void deleteCustomers();
  void stepArrival();
  void stepCustomers();
  void stepOmiyage();
  void sortTakeOutDepth();
  // A counter or desk customer into its row's band: seated (centre) or walking (back).
  void placeOnRow(std::int32_t seat, bool seated);
  void initLineMealIDList();
  void dispatchRunner();
  void handOverCooking();
  void playAmbience();
  bool seFlg() const;
  void forEachPiece(const std::function<void(FurniturePiece&, std::int32_t category)>& f);

  Main* main;
  MainScene* scene = nullptr;
  std::vector<std::shared_ptr<rt::DisplayObject>> layerMarkers;
};

}  // namespace game
