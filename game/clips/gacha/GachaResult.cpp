/*
 * Lays out a draw's prizes as a grid, enters them in the player's records and adds up the ticket
 * amounts for duplicates. The host calls _start first, then reloadItems once the scene's prize
 * slots are filled; lightLoop and ticketLoop are stepped afterwards, with startTicketAnim setting
 * the ticket fade going. Slot numbers run from 1 to SLOTS in the arrays, matching child names such
 * as item1 and light1. Parts the symbol lacks are skipped.
 */
#include "game/clips/gacha/GachaResult.h"

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/McInBmpDisposer.h"
#include "game/lib/Pro.h"
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/lib/Tutility.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"

namespace game {

namespace {

// A fade step is 0.1 of alpha, so 10 calls take a ticket from 0 to 1; changing this length means
// changing the step in ticketLoop too. A full cycle is 10 + 20 + 10 + 20 = 60 calls.
constexpr int FADE_FRAMES = 10;
constexpr int HOLD_FRAMES = 20;

void place(const std::shared_ptr<rt::DisplayObject>& o, double x, double y) {
  if (!o) return;
  o->setX(x);
  o->setY(y);
}

template <class T>
void show(const std::shared_ptr<T>& o, bool v) {
  if (o) o->setVisible(v);
}

}  // namespace

GachaResult::GachaResult() : main(Main::getInstance()) {
  for (int i = 1; i <= SLOTS; ++i) {
    const std::string n = std::to_string(i);
    gachaItems[i] = find<KisekaeContainerElementMC>("item" + n);
    lights[i] = find<rt::DisplayObjectContainer>("light" + n);
    tickets[i] = find<rt::DisplayObjectContainer>("ticket" + n);
    names[i] = find<rt::TextField>("name" + n);
    nameBacks[i] = find<rt::DisplayObject>("nameBack" + n);
    if (names[i]) names[i]->setMouseEnabled(false);
    corvalt::McUtil::disableTap(gachaItems[i]);
    corvalt::McUtil::disableTap(lights[i]);
    corvalt::McUtil::disableTap(tickets[i]);
  }
  okButton = find<rt::DisplayObjectContainer>("okButton");
  jewelGachaMoreOnceButton = find<rt::DisplayObjectContainer>("jewelGachaMoreOnceButton");
  jewelGachaMoreJurenButton = find<rt::MovieClip>("jewelGachaMoreJurenButton");
  kisekaeSkinButton = find<rt::DisplayObjectContainer>("kisekaeSkinButton");
  kisekaeCafeButton = find<rt::DisplayObjectContainer>("kisekaeCafeButton");
  resultLogo = find<rt::DisplayObjectContainer>("resultLogo");
  haikei = find<rt::DisplayObjectContainer>("haikei");
  duplicateComment = find<rt::InteractiveObject>("duplicateComment");
  corvalt::McUtil::disableTap(resultLogo);
  if (duplicateComment) duplicateComment->setMouseEnabled(false);
  corvalt::McUtil::disableTap(haikei);
  resetDisp();
}

std::shared_ptr<GachaResult> GachaResult::create() {
  return rt::Library::instance().create<GachaResult>("GachaResult");
}

void GachaResult::_start(MainScene* scene, bool trial) {
  mainScene = scene;
  isTrial = trial;
}

std::int32_t GachaResult::duplicateTickets(std::int32_t rank) {
  switch (rank) {
    case ConstantTag::GACHA_RANK_N:
      return ConstantTag::GACHA_TICKET_ECHANGE_N;
    case ConstantTag::GACHA_RANK_R:
      return ConstantTag::GACHA_TICKET_ECHANGE_R;
    case ConstantTag::GACHA_RANK_SR:
      return ConstantTag::GACHA_TICKET_ECHANGE_SR;
    default:
      return 0;
  }
}

// Turns the first entry's multiCount into a frame label of the ten-draw button: 0 or an empty list
// gives gacha_10, 1 gives gacha_10_2, any other count gacha_10_3.
std::string GachaResult::tenMorePriceLabel(const std::vector<GachaInfo>& list) {
  // The same rule as the gacha screen's own ten-draw button, so the button never shows a price
  // other than the one the next ten-draw costs.
  const std::int32_t count = list.empty() ? 0 : list.front().multiCount;
  if (count == 0) return "gacha_10";
  return count == 1 ? "gacha_10_2" : "gacha_10_3";
}

// Centres the first slot's name on the cell: cellX 200 and a name 80 wide give x 160, and the
// backing takes the same point. Only slot 1 is moved, as the single and ten-draw layouts share it.
void GachaResult::placeName(double cellX, double cellY) {
  if (!names[1]) return;
  place(names[1], cellX - names[1]->width() / 2, cellY + NAME_DY);
  place(nameBacks[1], names[1]->x(), names[1]->y());
}

// An unknown category, a missing record or absent master data gives an empty name.
std::string GachaResult::prizeName(const GachaItemData& prize) const {
  const Tables* tables = main ? main->dataTables.get() : nullptr;
  const KisekaeDataMaster* master = tables ? tables->kisekaeMaster.get() : nullptr;
  if (!master) return "";
  const std::string& category = prize.category();
  if (category == "head")
    if (auto data = master->getHeadData(prize.id())) return data->name();
  if (category == "body")
    if (auto data = master->getBodyData(prize.id())) return data->name();
  if (category == "cafe")
    if (auto data = master->getCafeData(prize.id())) return data->name();
  return "";
}

// The blank state reloadItems builds on. okButton returns to OK_X because a single draw by ticket
// shifts it to OK_ALONE_X.
void GachaResult::resetDisp() {
  totalDuplicateTicket = 0;
  show(jewelGachaMoreOnceButton, false);
  show(jewelGachaMoreJurenButton, false);
  if (okButton) okButton->setX(OK_X);
  for (int i = 1; i <= SLOTS; ++i) {
    if (auto& cell = gachaItems[i]) {
      cell->setVisible(false);
      if (cell->newAnim) {
        cell->newAnim->setVisible(false);
        cell->newAnim->stop();
      }
    }
    if (lights[i]) {
      lights[i]->setRotation(0);
      lights[i]->setVisible(false);
    }
    show(tickets[i], false);
    if (names[i]) {
      names[i]->setText("");
      names[i]->setVisible(false);
    }
    show(nameBacks[i], false);
  }
  ticketAnimStat = 0;
  ticketAnimCount = 0;
}

// Not just a redraw: it also enters the prizes in the player's records and rebuilds
// totalDuplicateTicket. isUseTicket matters for the single-draw layout alone.
void GachaResult::reloadItems(bool isUseTicket) {
  resetDisp();
  StatusManager* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  bool isJuren = true;
  for (int i = 1; i <= SLOTS; ++i) {
    const auto prize = mainScene ? mainScene->gachaPrizeIds[std::size_t(i)] : nullptr;
    auto& cell = gachaItems[i];
    if (!prize) {
      // One empty slot selects the single-draw layout, but the loop goes on and fills any later
      // slots.
      isJuren = false;
      continue;
    }
    if (!cell) continue;
    cell->setVisible(true);
    const std::int32_t rank = prize->rank();
    const std::string& category = prize->category();
    // In each branch the cell is filled before the prize is recorded, so it is drawn while the
    // records still lack this copy. With the same prize in slots 3 and 7, slot 7 is drawn after
    // slot 3's copy went in.
    if (category == "head") {
      cell->changeElementBmp(prize->id(), ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD, 1, rank, false,
                             true, true, false, "skin");
      if (sm) sm->addKisekaeSkinHead(prize->id());
    } else if (category == "body") {
      cell->changeElementBmp(prize->id(), ConstantTag::KISEKAE_SKIN_CATEGORY_BODY, 1, rank, false,
                             true, true, false, "skin");
      if (sm) sm->addKisekaeSkinBody(prize->id());
    } else if (category == "cafe") {
      cell->changeElementBmp(prize->id(), 0, 0, rank, false, true, true, false, "cafe");
      if (sm) sm->addKisekaeCafeItem(prize->id());
    }
    if (names[i]) {
      names[i]->setText(prizeName(*prize));
      names[i]->setVisible(true);
    }
    show(nameBacks[i], true);
    if (rank >= ConstantTag::GACHA_RANK_SR) show(lights[i], true);
    // Read after changeElementBmp has filled the cell. Two N duplicates and one R add twice the N
    // amount plus the R amount. The ticket is made visible at alpha 0, because ticketLoop handles
    // visible tickets only and fades them in from there.
    if (!cell->newDisp()) {
      totalDuplicateTicket += duplicateTickets(rank);
      if (tickets[i]) {
        tickets[i]->setVisible(true);
        tickets[i]->setAlpha(0);
      }
    }
  }

  if (isJuren) {
    placeName(JUREN_X, JUREN_Y);
    place(gachaItems[1], JUREN_X, JUREN_Y);
    place(lights[1], JUREN_X, JUREN_Y);
    place(tickets[1], JUREN_X, JUREN_Y);
    show(jewelGachaMoreJurenButton, true);
  } else {
    placeName(ONCE_X, ONCE_Y);
    place(gachaItems[1], ONCE_X, ONCE_Y);
    place(lights[1], ONCE_X, ONCE_Y);
    place(tickets[1], ONCE_X, ONCE_Y);
    // A single draw paid with a ticket offers no repeat, so okButton moves to the place for a
    // button standing alone.
    show(jewelGachaMoreOnceButton, !isUseTicket);
    show(jewelGachaMoreJurenButton, false);
    if (isUseTicket && okButton) okButton->setX(OK_ALONE_X);
  }

  if (jewelGachaMoreJurenButton && main && main->serverAccess)
    jewelGachaMoreJurenButton->gotoAndStop(tenMorePriceLabel(main->serverAccess->gachaInfoList()));

  // Comes last because it overrides the layout above: the tutorial draw leaves okButton as the
  // only button.
  if (isTrial) {
    place(okButton, OK_TRIAL_X, OK_TRIAL_Y);
    show(jewelGachaMoreOnceButton, false);
    show(jewelGachaMoreJurenButton, false);
    show(kisekaeSkinButton, false);
    show(kisekaeCafeButton, false);
    show(duplicateComment, false);
  }
}

// Turns the visible lights 2 degrees a call, a full turn in 180 calls.
void GachaResult::lightLoop() {
  for (int i = 1; i <= SLOTS; ++i)
    if (lights[i] && lights[i]->visible()) lights[i]->setRotation(lights[i]->rotation() + 2);
}

void GachaResult::startTicketAnim() {
  ticketAnimCount = 0;
  ticketAnimStat = 1;
}

// Steps 1 to 4 are fade in, hold shown, fade out and hold hidden. Step 4 leads back to 1, so the
// cycle runs until resetDisp sets the step to 0.
void GachaResult::ticketLoop() {
  if (ticketAnimStat == 0) return;
  auto each = [this](auto&& f) {
    for (int i = 1; i <= SLOTS; ++i)
      if (tickets[i] && tickets[i]->visible()) f(*tickets[i]);
  };
  ++ticketAnimCount;
  switch (ticketAnimStat) {
    case 1:
      each([](rt::DisplayObjectContainer& t) { t.setAlpha(t.alpha() + 0.1); });
      if (ticketAnimCount >= FADE_FRAMES) {
        // Ten additions of 0.1 do not sum to exactly 1 in floating point, so the end value is set
        // outright.
        each([](rt::DisplayObjectContainer& t) { t.setAlpha(1); });
        ticketAnimStat = 2;
        ticketAnimCount = 0;
      }
      break;
    case 2:
      if (ticketAnimCount >= HOLD_FRAMES) {
        ticketAnimStat = 3;
        ticketAnimCount = 0;
      }
      break;
    case 3:
      each([](rt::DisplayObjectContainer& t) { t.setAlpha(t.alpha() - 0.1); });
      if (ticketAnimCount >= FADE_FRAMES) {
        each([](rt::DisplayObjectContainer& t) { t.setAlpha(0); });
        ticketAnimStat = 4;
        ticketAnimCount = 0;
      }
      break;
    case 4:
      if (ticketAnimCount >= HOLD_FRAMES) {
        ticketAnimStat = 1;
        ticketAnimCount = 0;
      }
      break;
    default:
      break;
  }
}

void GachaResult::_delete() {
  Tutility::_stopAllClips(*this);
  mainScene = nullptr;
  if (main && main->myClickManager) {
    main->myClickManager->removeEventListener(okButton);
    main->myClickManager->removeEventListener(jewelGachaMoreOnceButton);
    main->myClickManager->removeEventListener(jewelGachaMoreJurenButton);
    main->myClickManager->removeEventListener(kisekaeSkinButton);
    main->myClickManager->removeEventListener(kisekaeCafeButton);
  }
  // The cells are torn down before the disposer takes the whole clip; main goes last because the
  // click manager and the disposer are reached through it.
  for (auto& cell : gachaItems) {
    if (cell) cell->_delete();
    cell.reset();
  }
  for (auto& l : lights) l.reset();
  for (auto& n : names) n.reset();
  for (auto& b : nameBacks) b.reset();
  for (auto& t : tickets) t.reset();
  if (main && main->mcInBmpDisposer)
    main->mcInBmpDisposer->deleteDisplayObject(shared_from_this(), false);
  main = nullptr;
}

}  // namespace game
