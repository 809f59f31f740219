// The management list's side of the main screen: the list stands in the screen's layout below
// popDummyLayer and lives as long as the screen; its opener and closer, the header hand-over
// while it is open, and its popup-loop row, which charges what the list's rows priced.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/AreaMC.h"
#include "game/clips/TutorialFukidashi.h"
#include "game/clips/list/FacilitySelect.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Debug/Debug.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/SharePop.h"
#include "game/pop/list/FacilityBuyKakuninPop.h"
#include "game/pop/list/ListPop.h"
#include "game/pop/list/MealDetailPop.h"
#include "game/pop/list/SendenAreaExpandKakuninPop.h"
#include "game/pop/list/UniformChangeConfirmPop.h"
#include "game/pop/list/UniformDetailPop.h"
#include "game/pop/list/UniformGetKakuninPop.h"
#include "game/system/SysUtil.h"

namespace game {

// Turns presses in the management list into purchases. A press arrives as a bit together with the
// list's buttonNo: a level-up is charged at once, while a facility, an area or a uniform first
// opens a confirmation carrying its price. That confirmation's handler then charges sm, records
// the purchase, starts the presentation and asks for a save. The handlers cast the popup without a
// check, so each must be called with the popup of its own slot. While the list is open it holds
// the screen's top header, which has to be handed back on closing.
void MainScene::setupListPop() {
  listPop = find<ListPop>("listPop");
  if (!listPop) return;
  // Built before it enters its slot, so the popup loop does not meet an unbuilt list.
  listPop->build();
  pops[SLOT_LIST] = listPop;
}

// A listOpenNo above 0 is a request to open the list at that facility; it is zeroed afterwards so
// that it is served once.
void MainScene::openPendingList() {
  if (!main || !main->pro || main->pro->listOpenNo <= 0) return;
  showListPop(main->pro->listOpenNo, false);
  main->pro->listOpenNo = 0;
}

void MainScene::showListPop(std::int32_t facility, bool isSE) {
  if (!listPop) return;
  listPop->_start(this, facility, isSE);
  moveHeaderInto(listPop->listHeader);
  // The floor's loop rests while the list is open; closeListPop decides whether it resumes.
  _isAreaPlayLoop = false;
}

// Returns true only if the header was really moved, which returnHeaderFromList uses to leave a
// header already in place alone.
bool MainScene::putHeaderTopBack() {
  if (!headerTop || headerTop->parent() == this) return false;
  if (headerUI && headerUI->parent() == this)
    addChildAt(headerTop, getChildIndex(headerUI) + 1);
  else
    addChild(headerTop);
  return true;
}

void MainScene::returnHeaderFromList() {
  if (!putHeaderTopBack()) return;
  // The header may come back with its input off and two buttons faded, so touch and alpha are
  // restored along with its place.
  headerTop->setMouseEnabled(true);
  headerTop->setMouseChildren(true);
  for (const char* name : {"menuButton", "jewelPlusButton"})
    if (auto button = part<rt::DisplayObject>(headerTop, name)) button->setAlpha(1);
}

void MainScene::closeListPop(bool floorLoop) {
  // Set even when the list is already closed, so a caller can also use this to start or pause the
  // floor.
  _isAreaPlayLoop = floorLoop;
  if (listPop && listPop->isOpen()) {
    setListCloseStory();
    listPop->closeCommon(floorLoop);
  }
}

void MainScene::stepListPop(BasePop& pop) {
  // The list takes no row press while it is closed or still opening or closing.
  auto& list = static_cast<ListPop&>(pop);
  if (list.isOpen()) list.play_loop();
}

// Back to 0, which the tab branch of onListPop reads as no button, so an old number is not taken
// for a new press.
void MainScene::clearListPopNo(BasePop& pop) { static_cast<ListPop&>(pop).buttonNo = 0; }

bool MainScene::onListPop(BasePop& pop, std::int32_t bits) {
  auto& list = static_cast<ListPop&>(pop);
  // Its meaning depends on the bit: a tab, a facility, an area or a uniform.
  const std::int32_t no = list.buttonNo;
  auto se = [this](const char* name) {
    if (main && main->soundMaster) main->soundMaster->playSE(name);
  };
  if (bits & ListPop::BIT_CLOSE) {
    // The header leaves the list before the list closes, so it does not disappear with it.
    returnHeaderFromList();
    closeListPop();
    if (sm) sm->readyDataSave();
  } else if (bits & ListPop::BIT_TAB) {
    if (no > 0) {
      se("se_button");
      list.changeTab(no);
    }
  } else if (bits & ListPop::BIT_DETAIL) {
    showMealDetailPop(no);
  } else if (bits & ListPop::BIT_LEVEL_UP) {
    // The range is tested before the number is used as an index, and a facility without a row is
    // passed over without a charge.
    if (sm && no >= 1 && no <= ConstantTag::STAGE_MAX && list.listFacilities[no]) {
      // A price above the coins at the tap brings them to 0; that is how the game has it.
      sm->subMoney(list.listFacilities[no]->nextLevelCost);
      // The level rises after the charge, so the price paid is the one that stood on the row at
      // the tap. The row is refreshed last, with the new level already in sm.
      sm->addFacilityLevel(no);
      list.levelUp(no);
      // Play data is logged at every tenth level: reaching 20 logs, reaching 21 does not.
      if (sm->facilityLevels[std::size_t(no)] % 10 == 0) Debug::loggingPlayData();
    }
  } else if (bits & ListPop::BIT_AREA) {
    if (main && main->dataTables)
      showSendenAreaExpandKakuninPop(no, main->dataTables->getAdvertizeAreaUnlockePrice(no));
  } else if (bits & ListPop::BIT_FACILITY_BUY) {
    if (no >= 1 && no <= ConstantTag::STAGE_MAX && list.listFacilities[no])
      showFacilityBuyKakuninPop(no, list.listFacilities[no]->unlockCost);
  } else if (bits & ListPop::BIT_UNIFORM_UNLOCK) {
    // A uniform that the table does not know gives null, and no confirmation opens.
    auto data = main && main->dataTables && main->dataTables->uniformDataMaster
                    ? main->dataTables->uniformDataMaster->getData(no)
                    : nullptr;
    if (data) showUniformGetKakuninPop(no, data->pointCost());
  } else if (bits & ListPop::BIT_UNIFORM_CHECK) {
    se("se_button");
    showUniformChangeConfirmPop(no);
  } else if (bits & ListPop::BIT_UNIFORM_DETAIL) {
    showUniformDetailPop(no);
  } else if (bits & ListPop::BIT_NEXT_PAGE) {
    se("se_button");
    list.nextPage();
  } else if (bits & ListPop::BIT_PREV_PAGE) {
    se("se_button");
    list.prevPage();
  }
  return false;
}

void MainScene::showSendenAreaExpandKakuninPop(std::int32_t level, double price) {
  openPop(
      SLOT_SENDEN_AREA_EXPAND_KAKUNIN, [] { return SendenAreaExpandKakuninPop::create(); },
      [this, level, price](BasePop& pop) {
        static_cast<SendenAreaExpandKakuninPop&>(pop)._start(this, level, price);
      });
}

void MainScene::stepSendenAreaExpandKakuninPop(BasePop& pop) {
  static_cast<SendenAreaExpandKakuninPop&>(pop).play_loop();
}

// Bit 2 is the purchase and bit 4 the end of its presentation, so the popup stays open between the
// two.
bool MainScene::onSendenAreaExpandKakuninPop(BasePop& base, std::int32_t bits) {
  auto& pop = static_cast<SendenAreaExpandKakuninPop&>(base);
  if (bits & 1) {
    pop.closeCommon();
  } else if (bits & 2) {
    if (!sm) return false;
    sm->subMoney(pop.targetCost);
    sm->changeAdvertizeAreaUnlocked(pop.targetLevel);
    Debug::loggingPlayData();
    pop.startGetEnshutsu();
    if (listPop) {
      // Area 1 is the one the tutorial finger points to, so buying it ends the finger in the list.
      if (pop.targetLevel == 1) listPop->tutorialfingerEnd();
      // Refreshed after the unlock is recorded, so the rows are worked out from the new state.
      listPop->listUpdate();
    }
    if (tutorialFukidashi && tutorialFukidashi->visible()) tutorialFukidashi->close();
    sm->readyDataSave();
  } else if (bits & 4) {
    // Areas 2 to 4 open the delivery levels 2 to 4.
    if (pop.targetLevel >= 2 && pop.targetLevel <= 4) showMiniGameReleasePop(pop.targetLevel);
    if (pop.targetLevel == ConstantTag::ADVERTIZE_LEVEL_MAX) {
      std::weak_ptr<MainScene> weak = std::static_pointer_cast<MainScene>(shared_from_this());
      // Set before the popup closes, so that the ending story follows that close. The weak pointer
      // lets the callback do nothing if the screen has gone by then.
      pop.setCallBackFunction([weak] {
        if (auto self = weak.lock()) self->showEndingStory();
      });
    }
    pop.closeCommon();
  }
  return false;
}

void MainScene::showFacilityBuyKakuninPop(std::int32_t facility, double price) {
  openPop(
      SLOT_FACILITY_BUY_KAKUNIN, [] { return FacilityBuyKakuninPop::create(); },
      [this, facility, price](BasePop& pop) {
        static_cast<FacilityBuyKakuninPop&>(pop)._start(this, facility, price);
      });
}

void MainScene::showFacilityBuyEnshutsuPop(std::int32_t facility) {
  openPop(
      SLOT_FACILITY_BUY_ENSHUTSU, [] { return FacilityBuyEnshutsuPop::create(); },
      [this, facility](BasePop& pop) {
        static_cast<FacilityBuyEnshutsuPop&>(pop)._start(this, facility);
      });
}

bool MainScene::onFacilityBuyKakuninPop(BasePop& base, std::int32_t bits) {
  auto& pop = static_cast<FacilityBuyKakuninPop&>(base);
  if (bits & 1) {
    // A cost of 0 or less buys nothing, and the popup then stays open.
    pop.closeCommon();
  } else if ((bits & 2) && pop.targetCost > 0 && sm) {
    const std::int32_t n = pop.targetId;
    sm->subMoney(pop.targetCost);
    sm->changeStageStat(n, ConstantTag::STEP_STAGE_KAIHO);
    sm->changeStageNoticeFlag(n, true);
    // Buying facility 5 opens 5 and makes 6 the next one for sale. The last facility has no
    // successor, hence the test.
    if (n + 1 <= ConstantTag::STAGE_MAX)
      sm->changeStageStat(n + 1, ConstantTag::STEP_STAGE_BUYABLE);
    Debug::loggingPlayData();
    // The presentation opens before the confirmation and the list close, and it gets the id from
    // the copy in n rather than from the closing popup.
    showFacilityBuyEnshutsuPop(n);
    pop.closeCommon();
    // The presentation follows: the list goes without its sound and the floor stays paused.
    closeListPop(false);
    sm->readyDataSave();
  }
  return false;
}

void MainScene::stepFacilityBuyEnshutsuPop(BasePop& pop) {
  static_cast<FacilityBuyEnshutsuPop&>(pop).play_loop();
}

bool MainScene::onFacilityBuyEnshutsuPop(BasePop& pop, std::int32_t bits) {
  // The presentation waits for this press before its cut-in starts.
  if (bits & 1) static_cast<FacilityBuyEnshutsuPop&>(pop).startCutIn();
  return false;
}

void MainScene::showMealDetailPop(std::int32_t facility) {
  openPop(
      SLOT_MEAL_DETAIL, [] { return MealDetailPop::create(); },
      [facility](BasePop& pop) { static_cast<MealDetailPop&>(pop)._start(facility); });
}

void MainScene::stepMealDetailPop(BasePop& pop) { static_cast<MealDetailPop&>(pop).play_loop(); }

void MainScene::clearMealDetailPopNo(BasePop& pop) {
  static_cast<MealDetailPop&>(pop).buttonNo = 0;
}

bool MainScene::onMealDetailPop(BasePop& base, std::int32_t bits) {
  auto& pop = static_cast<MealDetailPop&>(base);
  if (bits & 1) {
    pop.closeCommon();
  } else if (bits & 2) {
    // Here buttonNo tells the share dialog which meal is meant.
    showSharePop(ConstantTag::SHARE_TAG_MEAL, pop.buttonNo);
  } else if (bits & 4) {
    pop.nextLPage();
  } else if (bits & 8) {
    pop.prevPage();
  }
  return false;
}

// --- uniforms ----------------------------------------------------------------------------------

void MainScene::showUniformGetKakuninPop(std::int32_t uniform, std::int32_t price) {
  openPop(
      SLOT_UNIFORM_GET_KAKUNIN, [] { return UniformGetKakuninPop::create(); },
      [this, uniform, price](BasePop& pop) {
        static_cast<UniformGetKakuninPop&>(pop)._start(this, uniform, price);
      });
}

void MainScene::showUniformChangeConfirmPop(std::int32_t uniform) {
  // 0 is the cleared button number, not a uniform, so it opens nothing.
  if (uniform == 0) return;
  openPop(
      SLOT_UNIFORM_CHANGE_CONFIRM, [] { return UniformChangeConfirmPop::create(); },
      [uniform](BasePop& pop) { static_cast<UniformChangeConfirmPop&>(pop)._start(uniform); });
}

void MainScene::showUniformDetailPop(std::int32_t uniform) {
  if (uniform == 0) return;
  openPop(
      SLOT_UNIFORM_DETAIL, [] { return UniformDetailPop::create(); },
      [uniform](BasePop& pop) { static_cast<UniformDetailPop&>(pop)._start(uniform); });
}

bool MainScene::onUniformDetailPop(BasePop& pop, std::int32_t bits) {
  if (bits & 1) pop.closeCommon();
  return false;
}

bool MainScene::onUniformGetKakuninPop(BasePop& base, std::int32_t bits) {
  auto& pop = static_cast<UniformGetKakuninPop&>(base);
  if (bits & 1) {
    pop.closeCommon();
  } else if (bits & 2) {
    if (!sm) return false;
    // The price is checked again at the press: too few happy coins only close the popup.
    if (pop.targetCost > sm->point()) {
      pop.closeCommon();
      return false;
    }
    sm->usePoint(pop.targetCost);
    sm->changeUniformUnlocked(pop.targetId);
    pop.startGetEnshutsu();
    // The first uniform is selected at once and ends the tutorial finger. Later ones are merely
    // unlocked, and wearing them is asked through bit 4.
    if (pop.targetId == 1) {
      sm->setUniformSelectedId(1);
      if (listPop) listPop->tutorialfingerEnd();
    }
    if (listPop) listPop->listUpdate();
    if (tutorialFukidashi && tutorialFukidashi->visible()) tutorialFukidashi->close();
    Debug::loggingPlayData();
    sm->readyDataSave();
    // Comes after usePoint, and also carries the new balance to an open list or shop and to the
    // footer badges.
    headerPointUpdate();
  } else if (bits & 4) {
    const std::int32_t uniform = pop.targetId;
    // The question about wearing it is opened before this popup goes, with the id copied
    // beforehand.
    showUniformChangeConfirmPop(uniform);
    if (pop.isOpen()) pop.quickClose();
  }
  return false;
}

// Selects the uniform and, for everyone, also sets the head and body skins that belong to it. If
// the table has no entry, the uniform is still selected and the skins stay as they were.
void MainScene::wearUniform(std::int32_t uniform, bool everyone) {
  if (!sm) return;
  sm->setUniformSelectedId(uniform);
  if (everyone) {
    auto data = main && main->dataTables && main->dataTables->uniformDataMaster
                    ? main->dataTables->uniformDataMaster->getData(uniform)
                    : nullptr;
    if (data) {
      // The table numbers head items from a start value that is taken off here: with a start of
      // 100, item 103 becomes 3. The body is treated the same way with its own start, and the
      // other two places of each selection are cleared.
      sm->setSkinHeadSelectedId(data->getKisekaeID(1, ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD) -
                                    ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD_START_NO,
                                0, 0);
      sm->setSkinBodySelectedId(data->getKisekaeID(1, ConstantTag::KISEKAE_SKIN_CATEGORY_BODY) -
                                    ConstantTag::KISEKAE_SKIN_CATEGORY_BODY_START_NO,
                                0, 0);
    }
  }
  // Redrawn once the selections are in sm; the skins are refreshed only if they were meant to
  // change.
  if (areaMC) {
    if (everyone) areaMC->updateCafeFuwanKisekae();
    areaMC->updateCafeUniform();
  }
  sm->readyDataSave();
  // An open list is rebuilt so that its rows follow the new choice.
  if (listPop && listPop->isOpen()) listPop->listUpdate();
}

bool MainScene::onUniformChangeConfirmPop(BasePop& base, std::int32_t bits) {
  auto& pop = static_cast<UniformChangeConfirmPop&>(base);
  if (bits & 1) {
    pop.closeCommon();
  } else if (bits & 2) {
    // wearUniform asks for the save itself, so neither choice needs one here. The two differ only
    // in whether the skins change as well.
    wearUniform(pop.dispUniformId, false);
    pop.closeCommon();
  } else if (bits & 4) {
    wearUniform(pop.dispUniformId, true);
    pop.closeCommon();
  }
  return false;
}

void MainScene::showSharePop(std::int32_t shareTag, std::int32_t no) {
  openPop(
      SLOT_SHARE, [] { return SharePop::create(); },
      [shareTag, no](BasePop& pop) { static_cast<SharePop&>(pop)._start(shareTag, no); });
}

bool MainScene::onSharePop(BasePop& base, std::int32_t bits) {
  auto& pop = static_cast<SharePop&>(base);
  if (bits & 1) {
    pop.closeCommon();
  } else if (bits & 2) {
    // The dialog stays open behind the share sheet.
    SysUtil::showSavedPicture(pop, SysUtil::openShare(pop.shareTextValue(), pop.shareBitmapData));
  }
  return false;
}

}  // namespace game
