#pragma once
// The result of a capsule draw, placed as "gachaResult" in the gacha screen and the tutorial
// draw. A reload reads the prizes from the main screen's prize slots, grants each one in slot
// order and counts the duplicate tickets owed for those the player already had; it lays them out
// as one cell (single draw) or a grid of ten, with a turning light behind each SR prize and a
// ticket mark on each duplicate that blinks once the presentation has ended. The host registers
// the five buttons, steps lightLoop and ticketLoop every frame and reads totalDuplicateTicket.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/lib/ServerAccess/GachaInfo.h"
#include "runtime/display/MovieClip.h"

namespace rt {
class TextField;
}

namespace game {

class GachaItemData;
class Main;
class MainScene;
class KisekaeContainerElementMC;

class GachaResult : public rt::MovieClip {
 public:
  static constexpr int SLOTS = 10;

  GachaResult();
  static std::shared_ptr<GachaResult> create();

  void _start(MainScene* mainScene, bool isTrial = false);
  // isUseTicket: a draw paid with a ticket (a single draw then offers no jewel one-more).
  void reloadItems(bool isUseTicket);
  void resetDisp();
  void lightLoop();
  void ticketLoop();
  void startTicketAnim();
  void _delete();

  // The label of the ten-more button's frame for the next ten-draw of the series at the head of
  // the list: "gacha_10", "gacha_10_2" or "gacha_10_3" by its multi-draw count; "gacha_10"
  // for an empty list.
  static std::string tenMorePriceLabel(const std::vector<GachaInfo>& list);
  // Tickets for a duplicate of that rank; 0 for a rank outside N, R, SR.
  static std::int32_t duplicateTickets(std::int32_t rank);
  // The prize's name from the dress-up records; empty when they do not know it.
  std::string prizeName(const GachaItemData& prize) const;

  Main* main;
  std::int32_t totalDuplicateTicket = 0;
  // Slots 1 to 10; slot 0 stays empty.
  std::array<std::shared_ptr<KisekaeContainerElementMC>, SLOTS + 1> gachaItems;
  std::array<std::shared_ptr<rt::DisplayObjectContainer>, SLOTS + 1> lights;
  std::array<std::shared_ptr<rt::DisplayObjectContainer>, SLOTS + 1> tickets;
  // Each prize's name under its cell: a counter or a floor tile is a bare shape without it.
  std::array<std::shared_ptr<rt::TextField>, SLOTS + 1> names;
  // The strip of background each name lies on, drawn over the lights.
  std::array<std::shared_ptr<rt::DisplayObject>, SLOTS + 1> nameBacks;
  std::shared_ptr<rt::DisplayObjectContainer> okButton;
  std::shared_ptr<rt::DisplayObjectContainer> jewelGachaMoreOnceButton;
  std::shared_ptr<rt::MovieClip> jewelGachaMoreJurenButton;
  std::shared_ptr<rt::DisplayObjectContainer> kisekaeSkinButton;
  std::shared_ptr<rt::DisplayObjectContainer> kisekaeCafeButton;
  std::shared_ptr<rt::DisplayObjectContainer> resultLogo;
  std::shared_ptr<rt::DisplayObjectContainer> haikei;
  std::shared_ptr<rt::InteractiveObject> duplicateComment;

  bool isTrial = false;
  MainScene* mainScene = nullptr;
  // 0 idle, 1 fade in, 2 hold, 3 fade out, 4 pause.
  std::int32_t ticketAnimStat = 0;
  std::int32_t ticketAnimCount = 0;

  static constexpr double JUREN_X = 170, JUREN_Y = 284;
  static constexpr double ONCE_X = 320, ONCE_Y = 448;
  // A name's top stands this far below its cell's centre.
  static constexpr double NAME_DY = 60;
  static constexpr double OK_X = 470, OK_ALONE_X = 320;
  static constexpr double OK_TRIAL_X = 320, OK_TRIAL_Y = 846;

 private:
  // Slot 1's name under slot 1's cell, which moves between the single and the ten-draw.
  void placeName(double cellX, double cellY);
};

}  // namespace game
