/*
 * Builds the player state and answers small questions from plain numbers: which side, waiter or
 * area a seat belongs to, how high the cafe floor's parts lie, and how far the server clock has
 * moved. The heights all follow from the highest stage in the player state. The clock rules ask
 * for the server time at each call and throw while there is none, so callers need a server reply
 * first. The load report, in contrast, swallows every error.
 */
#include "game/lib/Pro.h"

#include <cmath>

#include "game/Main.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/ConstantTag.h"
#include "game/manager/StatusManager.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/SysUtil.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/value/Errors.h"

namespace game {
namespace {
using CT = ConstantTag;
}  // namespace

Pro::Pro(Main* m) : main(m) {
  statusManager = std::make_shared<StatusManager>(main);
  // Colour multipliers 0 and the dark blue as offsets: a one-colour silhouette, alpha kept.
  shadowColorTransform.setColor(COLOR_DARK_BLUE_HASH);
}

Pro::~Pro() = default;

void Pro::changeShadow(rt::DisplayObject& clip) const {
  clip.setColorTransform(shadowColorTransform);
}

void Pro::endShadow(rt::DisplayObject& clip) const {
  clip.setColorTransform(defaultColorTransform);
}

// --- Seats -----------------------------------------------------------------------------------

std::int32_t Pro::searchSeatType(std::int32_t seat) const {
  // The tests run upward, so each bound needs only its upper end: 1 to 4, 5 to 8, 9 to 11, then
  // the rest. No number is refused here, unlike in the lookups below, which give 0 outside their
  // seats.
  if (seat <= 4) return CT::SEAT_TYPE_COUNTER;
  if (seat <= 8) return CT::SEAT_TYPE_DESK;
  if (seat <= 11) return CT::SEAT_TYPE_TAKEOUT_LEFT;
  return CT::SEAT_TYPE_TAKEOUT_RIGHT;
}

std::int32_t Pro::searchWaiterCharacterNo(std::int32_t seat) const {
  switch (seat) {
    case 1:
    case 2:
      return CT::CHAR_TYPE_PEPURI;
    case 3:
    case 4:
      return CT::CHAR_TYPE_RIRINE;
    case 5:
    case 6:
      return CT::CHAR_TYPE_KOBBEL;
    case 7:
    case 8:
      return CT::CHAR_TYPE_GARNEL;
    default:
      // The takeout seats, 9 to 14, have no waiter and end here too.
      return 0;
  }
}

std::int32_t Pro::searchSeatCarryIsLeftOrRight(std::int32_t seat) const {
  switch (seat) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 9:
    case 10:
    case 11:
      return CT::CARRY_LEFT;
    case 3:
    case 4:
    case 7:
    case 8:
    case 12:
    case 13:
    case 14:
      return CT::CARRY_RIGHT;
    default:
      return 0;
  }
}

std::int32_t Pro::searchSeatCarryIsUpOrDown(std::int32_t seat) const {
  if (seat >= 1 && seat <= 8) return CT::COUNTER_UP;
  if (seat >= 9 && seat <= 14) return CT::COUNTER_DOWN;
  return 0;
}

std::string Pro::kaigyo_henkan(const std::string& text) {
  return corvalt::Str::replaceAll(corvalt::Str::replaceAll(text, "@", "\r"), "＠", "\r");
}

// --- Standard heights ------------------------------------------------------------------------

double Pro::areaBlocks() const {
  const std::int32_t stage = statusManager ? statusManager->stageSearchMaxId() : 1;
  // The divisor is a double so that the fraction survives until it is rounded up: stage 9 gives 1,
  // stage 10 gives 1.11 and so 2.
  return std::ceil(stage / 9.0);
}

// With one block this is 1542, with two 1926. The constants below with a minus sign move the other
// way by the same 384.
double Pro::carrtBottomStdY() const { return 1158 + 384 * areaBlocks(); }
double Pro::takeOutAreaStdY() const { return 1008 + 384 * areaBlocks(); }
double Pro::takeOutAreaDistrictSoundStdY() const { return -576 - 384 * areaBlocks(); }
double Pro::takeOutAreaDistrictVisibleStdY() const { return 288 - 384 * areaBlocks(); }
double Pro::areaScrollMinStdY() const { return -848 - 384 * areaBlocks(); }

// --- Server clock ----------------------------------------------------------------------------

double Pro::getElapsedServerTime(double prevTime) const {
  const std::optional<rt::Date> now = SysUtil::serverTime(main);
  if (!now || !now->isValid()) throw rt::Error("Pro: no server time has arrived yet");
  // Written as a negation so that a stamp that is not a number gives 0 as well. The clock is
  // tested first, so a missing server time throws whatever the stamp is.
  if (!(prevTime >= 0)) return 0;
  const double elapsed = now->getTime() - prevTime;
  return elapsed < 0 ? 0 : elapsed;
}

bool Pro::compareLoginTime() const {
  if (!loginAt) return false;
  // Both early answers come before the clock is read, so a player without a login or still in the
  // tutorial never meets the error below.
  if (!statusManager || !statusManager->isFinishedFirstGachaTutorial) return false;
  const std::optional<rt::Date> now = SysUtil::serverTime(main);
  if (!now || !now->isValid()) throw rt::Error("Pro: no server time has arrived yet");
  // Calendar parts are compared, not a span: a login at 23:59 counts as another day two minutes
  // later.
  return now->getFullYear() != loginAt->getFullYear() || now->getMonth() != loginAt->getMonth() ||
         now->getDate() != loginAt->getDate();
}

// --- Load report -----------------------------------------------------------------------------

void Pro::sendDataLoadDebug(const std::string& name, const std::optional<rt::Value>& value) {
  // Loading goes on whatever happens here.
  try {
    Main* main = Main::getInstance();
    if (main == nullptr) return;
    rt::Object fields;
    const rt::Value* userId = main->so ? main->so->data.get("System.ZQUserId") : nullptr;
    fields.set("user_id", userId != nullptr && !userId->isNullish() ? *userId : rt::Value("-"));
    fields.set("name", rt::Value(name));
    // A missing value and an undefined one are both reported as the text "undefined", and null as
    // a text too, so the field is present in every report.
    if (!value || value->isUndefined())
      fields.set("value", rt::Value("undefined"));
    else if (value->isNull())
      fields.set("value", rt::Value("null"));
    else
      fields.set("value", *value);
    SysUtil::sendDebugData("StatusManager", "dataLoad", fields);
  } catch (...) {
  }
}

}  // namespace game
