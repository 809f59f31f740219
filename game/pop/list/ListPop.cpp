/*
 * Turns taps on tabs, arrows and rows into popup bits for the owner, and keeps rows, prices and
 * badges in step with the player state. The constructor finds the parts and hooks the listeners,
 * build() makes rows and scrollers, _start() opens the list, and play_loop() steps the scroller
 * and collects row taps. Much of the code branches on the shared tab number, which is 0 until the
 * first changeTab(). listUpdate() rewrites the shown rows and ends in checkMoney(), which only
 * judges buttons and badges again. Arrays of tabs, facilities and areas are used from index 1,
 * while listUniforms starts at 0.
 */
#include "game/pop/list/ListPop.h"

#include <cmath>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/list/AdvertiseSelect.h"
#include "game/clips/list/FacilitySelect.h"
#include "game/clips/list/UniformSelect.h"
#include "game/corvalt/pop/TutorialPointer.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "game/system/MyScroll.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/stage/RunLoop.h"

namespace game {

using corvalt::McUtil;

namespace {

// Gives a borrowed pointer, null while main or its pro is missing, so callers test it before
// reading any player state.
StatusManager* status(Main* main) {
  return main && main->pro ? main->pro->statusManager.get() : nullptr;
}

void showBadge(const std::shared_ptr<rt::MovieClip>& badge, bool on) {
  if (!badge) return;
  if (on) {
    badge->setVisible(true);
    // Refreshes come often; a badge already playing is left alone, or its animation would jump
    // back to frame 2 at each one.
    if (!badge->isPlaying()) badge->gotoAndPlay(2);
  } else {
    badge->setVisible(false);
    badge->gotoAndStop(1);
  }
}

}  // namespace

ListPop::ListPop() {
  setupFrames(9, 14);
  closeButton = find<rt::DisplayObjectContainer>("mc_dialog.closeButton");
  areaRightButton = find<rt::DisplayObjectContainer>("mc_dialog.areaRightButton");
  areaLeftButton = find<rt::DisplayObjectContainer>("mc_dialog.areaLeftButton");
  tutorialFinger = find<rt::MovieClip>("mc_dialog.tutorialFinger");
  listHeader = find<rt::DisplayObjectContainer>("mc_dialog.listHeader");
  for (std::int32_t t = 1; t <= TAB_MAX; ++t) {
    const std::string n = std::to_string(t);
    tabHitArea[t] = find<rt::DisplayObjectContainer>("mc_dialog.tabHitArea" + n);
    tabPicture[t] = find<rt::MovieClip>("mc_dialog.tab" + n);
    notice[t] = find<rt::MovieClip>("mc_dialog.notice" + n);
    container[t] = find<rt::Sprite>("mc_dialog.mc_container" + n);
    mask[t] = find<rt::DisplayObject>("mc_dialog.mc_mask" + n);
  }
  for (std::int32_t i = 1; i <= ConstantTag::ADVERTIZE_PER_PAGE_MAX; ++i)
    listAdvetises[i] =
        find<AdvertiseSelect>("mc_dialog.mc_container2.advertise" + std::to_string(i));

  // Every press and release on the list, for the row press filter.
  addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event& e) {
    if (auto* m = dynamic_cast<rt::MouseEvent*>(&e)) {
      downX = m->stageX();
      downY = m->stageY();
    }
    downTime = rt::getTimer();
  });
  addEventListener(rt::MouseEvent::MOUSE_UP, [this](rt::Event& e) {
    if (auto* m = dynamic_cast<rt::MouseEvent*>(&e)) {
      upX = m->stageX();
      upY = m->stageY();
    }
    upTime = rt::getTimer();
  });

  if (main && main->myClickManager) {
    auto& clicks = *main->myClickManager;
    if (closeButton)
      clicks.addEventListener(closeButton, [this](rt::MouseEvent&) {
        // The listeners only set a bit and a number. Nothing is closed or paged here, so the popup
        // stays as it is until the owner reads buttonFlg and calls the matching method.
        buttonFlg |= BIT_CLOSE;
        buttonNo = 0;
      });
    if (areaRightButton) {
      clicks.addEventListener(areaRightButton, [this](rt::MouseEvent&) {
        buttonFlg |= BIT_NEXT_PAGE;
        buttonNo = 0;
      });
      clicks.setDownMeido(areaRightButton, 0);
    }
    if (areaLeftButton) {
      clicks.addEventListener(areaLeftButton, [this](rt::MouseEvent&) {
        buttonFlg |= BIT_PREV_PAGE;
        buttonNo = 0;
      });
      clicks.setDownMeido(areaLeftButton, 0);
    }
    for (std::int32_t t = 1; t <= TAB_MAX; ++t)
      if (tabHitArea[t])
        clicks.addEventListener(tabHitArea[t], [this, t](rt::MouseEvent&) {
          // The tab number is captured by value, so each hit area reports its own tab. changeTab()
          // is left to the owner.
          buttonFlg |= BIT_TAB;
          buttonNo = t;
        });
  }
  registerButtons({closeButton, areaRightButton, areaLeftButton});
  for (std::int32_t t = 1; t <= TAB_MAX; ++t) {
    // The tab pictures and badges have no listeners here; taps belong to the separate hit areas.
    McUtil::disableTap(tabPicture[t]);
    McUtil::disableTap(notice[t]);
  }
  for (const char* name :
       {"areaMap", "bonusDisp", "headerLine", "areaFooter", "unUsableAdvertise", "unUsableUniform"})
    McUtil::disableTap(find<rt::DisplayObjectContainer>(std::string("mc_dialog.") + name));
  McUtil::disableTap(tutorialFinger);
  McUtil::disableTap(listHeader);
}

ListPop::~ListPop() = default;

// Runs its body once: a second pass would add another set of rows to the containers. It must come
// before play_loop() has anything to scroll or collect.
void ListPop::build() {
  if (built) return;
  built = true;
  // The facility rows.
  if (container[TAB_FACILITY])
    for (std::int32_t n = 1; n <= ConstantTag::STAGE_MAX; ++n) {
      auto row = FacilitySelect::create();
      if (!row) break;
      row->setX(28);
      // Rows stand 195 px apart: row 1 at 33, row 2 at 228, row 3 at 423.
      row->setY(33 + (n - 1) * 195);
      container[TAB_FACILITY]->addChild(row);
      row->initFacilityFrame(n);
      listFacilities[n] = row;
    }
  // The advertising tab turns pages instead of scrolling, so its scroll slot stays null and users
  // of the array must test it.
  for (std::int32_t t : {TAB_FACILITY, TAB_UNIFORM}) {
    if (!container[t]) continue;
    if (mask[t]) container[t]->setMask(mask[t]);
    scroll[t] = std::make_unique<MyScroll>(container[t]);
    scroll[t]->checkMySize();
    scroll[t]->_start();
    scroll[t]->play_loop();
    // The scroller is left stopped after one step; changeTab() starts the one whose tab is shown.
    // The uniform container is still empty here and is measured again by reloadUniformSelect().
    scroll[t]->_stop();
  }
  // The advertising page: that of the first area not yet open, the last page once all are.
  if (auto* sm = status(main)) {
    std::int32_t target = ConstantTag::ADVERTIZE_LEVEL_MAX;
    for (std::int32_t a = 1; a <= ConstantTag::ADVERTIZE_LEVEL_MAX; ++a)
      if (!sm->isUnlockedAdvertizeArea(a)) {
        target = a;
        break;
      }
    // Rounds up to the page holding the area. With six rows a page, area 6 gives (6 + 5) / 6 = 1
    // and area 7 gives 12 / 6 = 2. The result never exceeds pageMax.
    page = std::min(pageMax, (target + ConstantTag::ADVERTIZE_PER_PAGE_MAX - 1) /
                                 ConstantTag::ADVERTIZE_PER_PAGE_MAX);
  }
  showAreaPage();
  reloadUniformSelect();
  // These two tabs start locked: no hit area and a transparent badge. _start() opens them once the
  // matching tutorial flag is set.
  for (std::int32_t t : {TAB_ADVERTIZE, TAB_UNIFORM}) {
    if (tabHitArea[t]) tabHitArea[t]->setVisible(false);
    if (notice[t]) notice[t]->setAlpha(0);
  }
  if (tutorialFinger) tutorialFinger->setVisible(false);
  quickClose();
}

// Pages count from 1, so with six rows page 2 starts at (2 - 1) * 6 + 1 = area 7. The rows are
// reused; only the area they show changes.
void ListPop::showAreaPage() {
  for (std::int32_t i = 1; i <= ConstantTag::ADVERTIZE_PER_PAGE_MAX; ++i)
    if (listAdvetises[i])
      listAdvetises[i]->updateDisp((page - 1) * ConstantTag::ADVERTIZE_PER_PAGE_MAX + i);
}

// Opens the list on the tab last shown, or on the facilities at the first opening or when a
// facility number is given. The number is only compared with 0; no row is picked by it.
void ListPop::_start(MainScene* scene, std::int32_t openFacilityNo, bool isSE) {
  mainScene = scene;
  openCommon(isSE);
  // On a change of tab, changeTab() already refreshes prices and badges through listUpdate(); when
  // the old tab is kept, checkMoney() does that part alone.
  if (tab == 0 || openFacilityNo > 0)
    changeTab(TAB_FACILITY);
  else
    checkMoney();
  for (auto& s : scroll)
    if (s) s->movementReset();
  auto* sm = status(main);
  if (!sm) return;
  auto hideAllBadges = [this] {
    for (std::int32_t t = 1; t <= TAB_MAX; ++t)
      if (notice[t]) notice[t]->setAlpha(0);
  };
  // The finger stands under the tab it names, its tip (drawn 20 px below its origin) on the
  // tab's lower edge.
  auto pointAt = [this](const std::shared_ptr<rt::DisplayObjectContainer>& tabArea) {
    if (!tutorialFinger || !tabArea || !mc) return;
    const auto at = corvalt::pointerBelow(*tabArea, *mc);
    tutorialFinger->setVisible(true);
    tutorialFinger->setX(at.x);
    // For a tab edge at y 300 the origin goes to 280, which puts the tip, 20 px lower, exactly on
    // 300.
    tutorialFinger->setY(at.y - FINGER_TIP_Y);
    tutorialFinger->gotoAndPlay(2);
  };
  if (sm->isFinishedCookingTutorial) {
    if (tabHitArea[TAB_UNIFORM]) tabHitArea[TAB_UNIFORM]->setVisible(true);
    if (auto cover = find<rt::DisplayObject>("mc_dialog.unUsableUniform")) cover->setVisible(false);
    if (notice[TAB_UNIFORM]) notice[TAB_UNIFORM]->setAlpha(1);
    // While the first uniform is unbought the finger is to be the only pointer, so the badge just
    // made opaque is hidden again together with the others.
    if (!sm->isBoughtEpron(1)) {
      pointAt(tabHitArea[TAB_UNIFORM]);
      hideAllBadges();
    }
  }
  // Runs after the uniform block on purpose of order: if both tabs still need pointing at, the
  // single finger ends on the advertising tab, as the later call moves it.
  if (sm->isFinishedMiniGameFirstPlay) {
    if (tabHitArea[TAB_ADVERTIZE]) tabHitArea[TAB_ADVERTIZE]->setVisible(true);
    if (auto cover = find<rt::DisplayObject>("mc_dialog.unUsableAdvertise"))
      cover->setVisible(false);
    if (notice[TAB_ADVERTIZE]) notice[TAB_ADVERTIZE]->setAlpha(1);
    if (!sm->isUnlockedAdvertizeArea(1)) {
      pointAt(tabHitArea[TAB_ADVERTIZE]);
      hideAllBadges();
    }
  }
}

void ListPop::tutorialfingerEnd() {
  if (tutorialFinger && tutorialFinger->visible()) {
    tutorialFinger->setVisible(false);
    tutorialFinger->stop();
  }
}

// Both limits count as moving when reached exactly. A drag of 18 px across and 24 px down has
// length 30 and is refused; a still press of 499 ms passes and one of 500 ms does not. The record
// starts at zero, which reads as no movement.
bool ListPop::isMoving() const {
  if (tab > 0 && scroll[tab] && scroll[tab]->isMoving()) return true;
  if (std::hypot(upX - downX, upY - downY) >= MOVE_LENGTH) return true;
  return upTime - downTime >= TIME_LENGTH;
}

// Steps the visible tab's scroller first, so that the movement test below sees this frame's state.
// At most one row tap is passed on, and only while buttonFlg is 0, so a bit still pending from a
// button or an earlier tap wins.
void ListPop::play_loop() {
  if (tab > 0 && scroll[tab]) scroll[tab]->play_loop();
  const bool moving = isMoving();
  if (tab == TAB_FACILITY) {
    for (std::int32_t n = 1; n <= ConstantTag::STAGE_MAX; ++n) {
      auto& row = listFacilities[n];
      if (!row) continue;
      if (!moving && row->isTap && buttonFlg == 0) {
        // If a row holds several bits, details come before level-up and level-up before purchase;
        // the rest are dropped.
        if (row->buttonFlg & FacilitySelect::BIT_DETAIL)
          buttonFlg |= BIT_DETAIL;
        else if (row->buttonFlg & FacilitySelect::BIT_LEVEL_UP)
          buttonFlg |= BIT_LEVEL_UP;
        else if (row->buttonFlg & FacilitySelect::BIT_UNLOCK)
          buttonFlg |= BIT_FACILITY_BUY;
        if (buttonFlg != 0) buttonNo = row->facilityNo;
      }
      // Cleared even when the tap was refused, otherwise a press made during a drag would fire
      // once the list came to rest.
      row->buttonFlg = 0;
      row->buttonNo = 0;
    }
  } else if (tab == TAB_ADVERTIZE) {
    for (auto& row : listAdvetises) {
      if (!row) continue;
      if (!moving && row->isTap && buttonFlg == 0 &&
          (row->buttonFlg & AdvertiseSelect::BIT_ADVERTIZE)) {
        buttonFlg |= BIT_AREA;
        buttonNo = row->dispAdvertizeAreaNo;
      }
      row->buttonFlg = 0;
    }
  } else if (tab == TAB_UNIFORM) {
    for (auto& row : listUniforms) {
      if (!row) continue;
      // Uniform rows carry their own number in buttonNo and are not asked for isTap, unlike the
      // rows of the other two tabs. Unlock goes before the check box, and that before details.
      if (!moving && buttonFlg == 0) {
        if (row->buttonFlg & UniformSelect::BIT_UNLOCK)
          buttonFlg |= BIT_UNIFORM_UNLOCK;
        else if (row->buttonFlg & UniformSelect::BIT_CHECK)
          buttonFlg |= BIT_UNIFORM_CHECK;
        else if (row->buttonFlg & UniformSelect::BIT_DETAIL)
          buttonFlg |= BIT_UNIFORM_DETAIL;
        if (buttonFlg != 0) buttonNo = row->buttonNo;
      }
      row->buttonFlg = 0;
      row->buttonNo = 0;
    }
  }
}

// Asking for the tab already shown does nothing: no sound, no refresh. Otherwise the tab number is
// stored first, because listUpdate() and the methods it calls choose their work by it.
void ListPop::changeTab(std::int32_t tabNo, bool isSE) {
  if (tabNo == tab) return;
  tab = tabNo;
  if (isSE) playSE("se_button");
  listUpdate();
  // Everything that belongs to one tab is hidden first and the new tab's parts are shown at the
  // end, so the previous tab does not matter.
  for (const char* name : {"areaMap", "bonusDisp", "areaFooter"})
    if (auto o = find<rt::DisplayObject>(std::string("mc_dialog.") + name)) o->setVisible(false);
  if (areaRightButton) areaRightButton->setVisible(false);
  if (areaLeftButton) areaLeftButton->setVisible(false);
  for (std::int32_t t = 1; t <= TAB_MAX; ++t) {
    const bool on = t == tab;
    if (tabPicture[t]) tabPicture[t]->setVisible(on);
    if (mask[t]) mask[t]->setVisible(on);
    if (container[t]) container[t]->setVisible(on);
    if (!scroll[t]) continue;
    // Only the shown tab's scroller runs. The others are stopped and reset, so no leftover
    // movement carries on when their tab returns.
    if (on) {
      scroll[t]->_start();
    } else {
      scroll[t]->_stop();
      scroll[t]->movementReset();
    }
  }
  auto headerLine = find<rt::MovieClip>("mc_dialog.headerLine");
  if (headerLine) headerLine->gotoAndStop(tab == TAB_FACILITY ? 1 : 2);
  if (tab == TAB_ADVERTIZE) {
    // listUpdate() may already have shown the arrows, but they were hidden again above, so they
    // are set once more here.
    areaUiUpdate();
    for (const char* name : {"areaMap", "bonusDisp", "areaFooter"})
      if (auto o = find<rt::DisplayObject>(std::string("mc_dialog.") + name)) o->setVisible(true);
  } else if (tab == TAB_UNIFORM) {
    if (auto o = find<rt::DisplayObject>("mc_dialog.bonusDisp")) o->setVisible(true);
  }
}

// Rewrites only the rows of the shown tab. With tab still 0 no row is touched and just the badges
// are refreshed.
void ListPop::listUpdate() {
  auto* sm = status(main);
  if (tab == TAB_FACILITY) {
    for (auto& row : listFacilities)
      if (row) row->updateDisp();
  } else if (tab == TAB_ADVERTIZE || tab == TAB_UNIFORM) {
    if (auto text = find<rt::TextField>("mc_dialog.bonusDisp.totalBonusRateText"); text && sm)
      text->setText(std::to_string(sm->totalBonusPercentageDisp));
    if (tab == TAB_ADVERTIZE) {
      showAreaPage();
      areaUiUpdate();
    } else {
      for (auto& row : listUniforms)
        if (row) row->updateDisp();
    }
  }
  checkMoney();
}

// The cheap refresh for when money or points change: rows keep their contents. The header comes
// last, so its verdict on the badges overrides what updatePoint() set.
void ListPop::checkMoney() {
  updatecoin();
  updatePoint();
  updateHeaderNotice();
}

void ListPop::updatecoin() {
  auto* sm = status(main);
  if (!sm) return;
  if (tab == TAB_ADVERTIZE) {
    for (auto& row : listAdvetises) {
      if (!row || !row->advertizeButtonVisible() || row->unlockCost <= 0) continue;
      // Switched off first, then on again if the cost is covered; a cost equal to the money held
      // is enough. Rows with a hidden button or a cost of 0 or less are left as they are.
      row->changeEnableAdvertizeButton(false);
      if (row->unlockCost <= sm->money()) row->changeEnableAdvertizeButton(true);
    }
    return;
  }
  if (tab != TAB_FACILITY) return;
  for (auto& row : listFacilities) {
    if (!row) continue;
    if (row->levelUpButtonVisible() && row->nextLevelCost > 0) {
      row->changeEnableLevelUpButton(false);
      if (row->nextLevelCost <= sm->money()) row->changeEnableLevelUpButton(true);
    }
    if (row->unlockButtonVisible() && row->unlockCost > 0) {
      row->changeEnableUnlockButton(false);
      if (row->unlockCost <= sm->money()) row->changeEnableUnlockButton(true);
    }
  }
}

// Rebuilds from scratch: old rows and headings are released, the container is emptied, then rows
// are made for the uniforms that qualify now. Without player state or the uniform table it returns
// before touching the existing rows.
void ListPop::reloadUniformSelect() {
  auto* sm = status(main);
  auto& box = container[TAB_UNIFORM];
  if (!sm || !box || !main->dataTables || !main->dataTables->uniformDataMaster) return;
  // Kept as a member because it records which layout the rows were built with; it also decides
  // below whether headings and paid uniforms appear.
  uniformTagsShown = sm->isFinishedFirstGachaTutorial;
  for (auto& row : listUniforms)
    if (row) {
      row->_delete();
      row.reset();
    }
  for (auto* tag : {&normalUniformTag, &billingUniformTag})
    if (*tag) {
      (*tag)->setBitmapData(nullptr);
      tag->reset();
    }
  box->removeChildren();
  if (scroll[TAB_UNIFORM]) scroll[TAB_UNIFORM]->movementReset();
  // The container itself is what scrolls, so it is put back to its top position before new rows go
  // in.
  box->setY(283);
  auto heading = [&](const char* name, double y) {
    auto tag = box->addChild(rt::make<rt::Bitmap>(
        main->bitmapDataMaster ? main->bitmapDataMaster->getGameBmp(name) : nullptr, true));
    tag->setX(14);
    tag->setY(y);
    return tag;
  };
  // A row's y is rowBase + 220 * k, with k counting rows of both kinds. With headings and two
  // point uniforms, these stand at 116 and 336, the paid heading at 116 + 440 = 556, and the first
  // paid row at 200 + 440 = 640. Without headings the first row stands at 25.
  double rowBase = 25;
  std::size_t k = 0;
  bool pointSeen = false, paidSeen = false;
  for (const auto& [id, data] : main->dataTables->uniformDataMaster->uniformDic) {
    if (!data || k >= listUniforms.size()) continue;
    bool listed = false;
    if (data->type() == ConstantTag::UNIFORM_TYPE_POINT) {
      // Besides uniforms whose display condition is met, those tied to the very next stage are
      // listed: with stageSearchMaxId() at 4, a uniform with stage number 5 appears.
      listed = sm->checkUniformDispCondition(id) ||
               data->dispUnlockStageNo() == sm->stageSearchMaxId() + 1;
      // The heading is made with the first listed point uniform, so a list without any gets no
      // empty section.
      if (listed && uniformTagsShown && !pointSeen) {
        normalUniformTag = heading("TAG_NORMAL_UNIFORM", 0);
        rowBase = 116;
      }
      pointSeen = pointSeen || listed;
    } else if (data->type() == ConstantTag::UNIFORM_TYPE_BILLING) {
      listed = uniformTagsShown && sm->isBilledUniform(id - 100);
      if (listed && !paidSeen) {
        billingUniformTag = heading("TAG_BILLING_UNIFORM", rowBase + 220 * double(k));
        rowBase = 200;
      }
      paidSeen = paidSeen || listed;
    }
    // Skipped uniforms do not advance k, so the rows close up without gaps.
    if (!listed) continue;
    auto row = UniformSelect::create();
    if (!row) break;
    row->setX(14);
    row->setY(rowBase + 220 * double(k));
    box->addChild(row);
    listUniforms[k] = row;
    row->initUniform(id);
    ++k;
  }
  // The height has changed with the number of rows, so the scroller must measure again.
  if (scroll[TAB_UNIFORM]) scroll[TAB_UNIFORM]->checkMySize();
  updatePoint();
}

// Does nothing unless the uniform tab is shown; changeTab() brings the buttons up to date when the
// player goes there.
void ListPop::updatePoint() {
  if (tab != TAB_UNIFORM) return;
  auto* sm = status(main);
  if (!sm) return;
  for (auto& row : listUniforms) {
    if (!row || !row->unlockButtonVisible() || row->unlockCost <= 0) continue;
    row->changeEnableUnlockButton(false);
    if (row->unlockCost > sm->point()) continue;
    row->changeEnableUnlockButton(true);
    // Only a uniform the happy coins now cover brings up the tab's badge.
    if (notice[TAB_UNIFORM]) notice[TAB_UNIFORM]->setVisible(true);
  }
}

// Judges all three badges from the player state, whichever tab is shown. The facility badge serves
// two cases, and a possible purchase takes its mark (frame 2) over a possible level-up (frame 1).
void ListPop::updateHeaderNotice() {
  auto* sm = status(main);
  if (!sm) return;
  const bool unlock = sm->existsCanFacilityUnlock();
  showBadge(notice[TAB_FACILITY], sm->existsCanFacilityLevelUp() || unlock);
  if (notice[TAB_FACILITY])
    if (auto mark = notice[TAB_FACILITY]->find<rt::MovieClip>("mc"))
      mark->gotoAndStop(unlock ? 2 : 1);
  showBadge(notice[TAB_ADVERTIZE], sm->existsCanAdvertiseAreaUnlock());
  showBadge(notice[TAB_UNIFORM], sm->existsCanUniformUnlock());
}

// On the last page the number stays put, but the rows are still refreshed.
void ListPop::nextPage() {
  if (page < pageMax) ++page;
  listUpdate();
}

void ListPop::prevPage() {
  if (page > 1) --page;
  listUpdate();
}

// Arrows are shown only where there is a page to go to: of three pages, page 1 has just the right
// one, page 2 both, page 3 just the left one. On other tabs both stay hidden.
void ListPop::areaUiUpdate() {
  if (areaRightButton) areaRightButton->setVisible(false);
  if (areaLeftButton) areaLeftButton->setVisible(false);
  if (tab != TAB_ADVERTIZE) return;
  if (auto text = find<rt::TextField>("mc_dialog.areaFooter.pageNoText"))
    text->setText(std::to_string(page) + " / " + std::to_string(pageMax));
  if (areaRightButton) areaRightButton->setVisible(page < pageMax);
  if (areaLeftButton) areaLeftButton->setVisible(page > 1);
}

void ListPop::levelUp(std::int32_t facilityNo) {
  // The range test must come before the array access, as the number is used directly as an index.
  if (facilityNo >= 1 && facilityNo <= ConstantTag::STAGE_MAX && listFacilities[facilityNo])
    listFacilities[facilityNo]->levelUp();
  // Runs after the row's own levelUp(), so its button is judged against the row's current next
  // cost.
  checkMoney();
}

// Rows are released first, while their containers still exist; the base class comes last.
void ListPop::_delete() {
  for (auto& row : listFacilities)
    if (row) row->_delete();
  for (auto& row : listAdvetises)
    if (row) row->_delete();
  for (auto* tag : {&normalUniformTag, &billingUniformTag})
    if (*tag) (*tag)->setBitmapData(nullptr);
  for (auto& row : listUniforms)
    if (row) row->_delete();
  // The tab areas were not among those passed to registerButtons(), so their listeners, which
  // capture this popup, are removed here.
  if (main && main->myClickManager)
    for (std::int32_t t = 1; t <= TAB_MAX; ++t)
      if (tabHitArea[t]) main->myClickManager->removeEventListener(tabHitArea[t].get());
  for (std::int32_t t = 1; t <= TAB_MAX; ++t) {
    if (container[t]) container[t]->setMask(nullptr);
    // The scroller is told to let go before it is destroyed.
    if (scroll[t]) scroll[t]->_remove();
    scroll[t].reset();
  }
  listFacilities = {};
  listAdvetises = {};
  listUniforms = {};
  normalUniformTag.reset();
  billingUniformTag.reset();
  mainScene = nullptr;
  BasePop::_delete();
}

}  // namespace game
