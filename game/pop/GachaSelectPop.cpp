/*
 * Collects taps as bits in buttonFlg and touches as times and positions, and lets play_loop act on
 * them once per frame. A quick sideways swipe starts a slide through startSlide, slideStep moves
 * pages and banners for six frames, and setSeriesIndex then puts everything on its resting place
 * for the new series. Page, footer and ten-draw button are all filled from _currentSeriesIndex and
 * its two neighbours. A draw enters through startResult, after which the visible flags of the grid
 * and the presentation decide what play_loop drives.
 */
#include "game/pop/GachaSelectPop.h"

#include <cmath>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/gacha/GachaBanner.h"
#include "game/clips/gacha/GachaPage.h"
#include "game/clips/gacha/GachaPerformance.h"
#include "game/clips/gacha/GachaResult.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/stage/RunLoop.h"

namespace game {

namespace {

// Resting places of the previous, current and next series. They lie 172 apart, the same as
// BANNER_STEP, so one slide ends exactly on the neighbouring place; change the two together.
constexpr double BANNER_X[3] = {148, 320, 492};
constexpr double BANNER_SCALE[3] = {0.8, 1, 0.8};

void scaleTo(rt::DisplayObject& o, double s) {
  o.setScaleX(s);
  o.setScaleY(s);
}

}  // namespace

GachaSelectPop::GachaSelectPop() {
  setupFrames(5, 8);
  if (mc) {
    gachaHeader = mc->find<rt::MovieClip>("gachaHeader");
    gachaFooter = mc->find<rt::MovieClip>("gachaFooter");
    gachaResult = mc->find<GachaResult>("gachaResult");
    gachaPerformance = mc->find<GachaPerformance>("gachaPerformance");
    for (int i = 0; i < 2; ++i) pageVec[i] = mc->find<GachaPage>("page" + std::to_string(i));
  }
  for (int i = 0; i < 3; ++i)
    bannerVec[i] = footerPart<GachaBanner>(("banner" + std::to_string(i)).c_str());
  if (gachaHeader) {
    backButton = gachaHeader->find<rt::DisplayObjectContainer>("backButton");
    jewelPlusButton = gachaHeader->find<rt::DisplayObjectContainer>("plusButton");
  }
  leftButton = footerPart("leftButton");
  rightButton = footerPart("rightButton");
  detailButton = footerPart("detailButton");
  ticketGachaOnceButton = footerPart("ticketGachaOnceButton");
  jewelGachaOnceButton = footerPart("jewelGachaOnceButton");
  jewelGachaJurenButton = footerPart<rt::MovieClip>("jewelGachaJurenButton");
  for (const char* name : {"serieseName", "notice"})
    if (auto o = footerPart(name)) {
      o->setMouseEnabled(false);
      o->setMouseChildren(false);
    }

  if (auto* clicks = main ? main->myClickManager.get() : nullptr) {
    auto bit = [this](std::int32_t b) { return [this, b](rt::MouseEvent&) { buttonFlg |= b; }; };
    if (backButton) clicks->addEventListenerDown(backButton, bit(1));
    if (jewelPlusButton) clicks->addEventListenerDown(jewelPlusButton, bit(8));
    const std::pair<std::shared_ptr<rt::DisplayObjectContainer>, std::int32_t> clicksOf[] = {
        {leftButton, 2},
        {rightButton, 4},
        {detailButton, 16},
        {ticketGachaOnceButton, 32},
        {jewelGachaOnceButton, 64},
        {jewelGachaJurenButton, 128}};
    for (const auto& [button, b] : clicksOf)
      if (button) clicks->addEventListener(button, bit(b));
    // The grid's two more-draw buttons raise the same 64 and 128 as the footer's draw buttons, so
    // whoever reads buttonFlg cannot tell them apart by the bit.
    if (gachaResult) {
      const std::pair<std::shared_ptr<rt::DisplayObjectContainer>, std::int32_t> grid[] = {
          {gachaResult->okButton, 256},
          {gachaResult->jewelGachaMoreOnceButton, 64},
          {gachaResult->jewelGachaMoreJurenButton, 128},
          {gachaResult->kisekaeSkinButton, 512},
          {gachaResult->kisekaeCafeButton, 1024}};
      for (const auto& [button, b] : grid)
        if (button) clicks->addEventListener(button, bit(b));
    }
    if (gachaPerformance) {
      if (gachaPerformance->skipButton)
        clicks->addEventListener(gachaPerformance->skipButton, bit(2048));
      if (gachaPerformance->tapDummy) {
        clicks->addEventListener(gachaPerformance->tapDummy, bit(4096));
        clicks->setDownMeido(gachaPerformance->tapDummy, 0);
      }
    }
  }
  registerButtons({backButton, jewelPlusButton, leftButton, rightButton, detailButton,
                   ticketGachaOnceButton, jewelGachaOnceButton, jewelGachaJurenButton});
  if (pageVec[1]) pageVec[1]->setcharacterTouchEvent();
  // Has to be set before setSeriesIndex, which rejects indexes above it. With an empty list it is
  // -1, so the call returns at once, _currentSeriesIndex stays -1 and startSlide refuses to run.
  gachaSeriesIndexMax = std::int32_t(series().size()) - 1;
  setSeriesIndex(0);
  if (gachaHeader && main) gachaHeader->setY(gachaHeader->y() - main->adjY);
  if (gachaResult) gachaResult->setVisible(false);
  if (gachaPerformance) gachaPerformance->setVisible(false);
}

std::shared_ptr<GachaSelectPop> GachaSelectPop::create() {
  return rt::Library::instance().create<GachaSelectPop>("GachaSelectPop");
}

template <class T>
std::shared_ptr<T> GachaSelectPop::footerPart(const char* name) const {
  return gachaFooter ? gachaFooter->find<T>(name) : nullptr;
}

const std::vector<GachaInfo>& GachaSelectPop::series() const {
  static const std::vector<GachaInfo> none;
  return main && main->pro && main->pro->statusManager ? main->pro->statusManager->gachaList : none;
}

const GachaInfo* GachaSelectPop::seriesAt(std::int32_t index) const {
  const auto& list = series();
  return index >= 0 && std::size_t(index) < list.size() ? &list[std::size_t(index)] : nullptr;
}

// Brings an index that ran off either end back into the ring. The added n is needed because %
// keeps the sign: with 3 series, -1 % 3 is -1, and adding 3 gives 2, the last one. Without series
// the result is -1, which seriesAt turns into null.
std::int32_t GachaSelectPop::wrap(std::int32_t index) const {
  const std::int32_t n = gachaSeriesIndexMax + 1;
  if (n <= 0) return -1;
  return ((index % n) + n) % n;
}

void GachaSelectPop::setSeriesIndex(std::int32_t index) {
  if (index < 0 || index > gachaSeriesIndexMax) return;
  _currentSeriesIndex = index;
  nextSeriesIndex = wrap(index + 1);
  prevSeriesIndex = wrap(index - 1);
  updatePage();
  updateFooter();
}

// Page 1 carries the series at rest. When a slide ends it is page 0 that stands at x 0, so page 1
// takes over the same series and place in one call, and page 0 is parked out of sight for the next
// slide.
void GachaSelectPop::updatePage() {
  const GachaInfo* info = seriesAt(_currentSeriesIndex);
  if (!info) return;
  if (auto& page = pageVec[0]) {
    page->setX(-640);
    page->setVisible(false);
  }
  if (auto& page = pageVec[1]) {
    page->changeGachaSeries(info->id, true);
    page->setX(0);
    page->setVisible(true);
  }
}

void GachaSelectPop::setText(const std::shared_ptr<rt::MovieClip>& from, const char* path,
                             const std::string& t) {
  if (!from) return;
  if (auto text = from->find<rt::TextField>(path)) text->setText(t);
}

std::string GachaSelectPop::termText(const std::string& endTime) {
  // Plain text: a server's name or date never reaches the screen as markup.
  return corvalt::Str::replaceAll(endTime, "-", "/") + " まで";
}

void GachaSelectPop::updateFooter() {
  const GachaInfo* info = seriesAt(_currentSeriesIndex);
  if (!info) return;
  const GachaInfo* prev = seriesAt(prevSeriesIndex);
  const GachaInfo* next = seriesAt(nextSeriesIndex);
  const std::int32_t ids[3] = {prev ? prev->id : info->id, info->id, next ? next->id : info->id};
  for (int i = 0; i < 3; ++i) {
    if (auto& banner = bannerVec[std::size_t(i)]) {
      banner->changeGachaSeries(ids[i]);
      // Undoes the shifts and scales of a slide. Banner 0, sent round to the right by a right
      // slide, returns to the left with what is now the previous series, so the row looks
      // unchanged.
      banner->setX(BANNER_X[i]);
      scaleTo(*banner, BANNER_SCALE[i]);
    }
  }
  setText(gachaFooter, "serieseName.nameText", info->name);
  // This shows gachaTerm too, so the check on the type below must come after it.
  setFooterInfoVisible(true);
  if (auto jf = footerPart("jurenFukidashi")) jf->setVisible(true);
  if (auto tapAnim = footerPart<rt::MovieClip>("tapAnim")) tapAnim->gotoAndPlay("startAnim");
  if (auto term = footerPart("gachaTerm")) {
    term->setVisible(info->type != 1);
    if (info->type != 1) setText(gachaFooter, "gachaTerm.termText", termText(info->endTime));
  }
  updateJurenButtonDisp();
}

void GachaSelectPop::setFooterInfoVisible(bool v) {
  for (const char* name :
       {"serieseName", "detailButton", "gachaTerm", "tapAnim", "tapDisp1", "tapDisp2"})
    if (auto o = footerPart(name)) o->setVisible(v);
}

const char* GachaSelectPop::jurenLabel(std::int32_t multiCount) {
  if (multiCount == 0) return "gacha_10";
  return multiCount == 1 ? "gacha_10_2" : "gacha_10_3";
}

void GachaSelectPop::updateJurenButtonDisp() {
  const GachaInfo* info = seriesAt(_currentSeriesIndex);
  if (info && jewelGachaJurenButton)
    jewelGachaJurenButton->gotoAndStop(jurenLabel(info->multiCount));
}

void GachaSelectPop::_start(MainScene* scene) {
  mainScene = scene;
  // Done here and not in the constructor, because shared_from_this needs a shared_ptr that already
  // owns the popup.
  if (auto* clicks = main ? main->myClickManager.get() : nullptr) {
    // The whole popup, children included, for the swipe.
    auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    clicks->addEventListenerDownUp(
        self,
        [this](rt::MouseEvent& e) {
          // If press and release both fall between two frames, the flag ends up as 2 with the
          // press data still stored, so a very short swipe is not lost.
          screenTouchEventFlg = 1;
          touchDownTime = rt::getTimer();
          touchDownX = e.stageX();
          touchDownY = e.stageY();
        },
        [this](rt::MouseEvent& e) {
          screenTouchEventFlg = 2;
          touchUpTime = rt::getTimer();
          touchUpX = e.stageX();
          touchUpY = e.stageY();
        });
    clicks->setDownMeido(self, 0);
  }
  openCommon();
  updateUI();
  if (gachaResult) gachaResult->_start(scene);
  if (gachaPerformance)
    gachaPerformance->_start(scene, [this] {
      if (gachaResult) gachaResult->startTicketAnim();
    });
}

// Prepares a slide that slideStep carries out. A call during a running slide is dropped, as
// restarting would move page 0 from its half-way position.
void GachaSelectPop::startSlide(std::int32_t direction) {
  if (isPageChange != 0 || _currentSeriesIndex < 0) return;
  const bool right = direction == MOVE_RIGHT;
  isPageChange = direction;
  moveCurrentFrame = 0;
  pageMoveSpeed = (right ? -640.0 : 640.0) / MOVE_TOTAL_FRAME;
  bannerMoveSpeed = (right ? -BANNER_STEP : BANNER_STEP) / MOVE_TOTAL_FRAME;
  // Double speed takes the leaving banner a full step in half the frames: on a right slide 3 *
  // 57.3 = 172, from 148 to -24.
  bannerLeadSpeed = bannerMoveSpeed * 2;
  if (auto& page = pageVec[0]) {
    if (const GachaInfo* info = seriesAt(right ? nextSeriesIndex : prevSeriesIndex))
      page->changeGachaSeries(info->id, true);
    page->setX(right ? 640 : -640);
    page->setVisible(true);
  }
  disableButtons();
  setFooterInfoVisible(false);
  if (auto tapAnim = footerPart<rt::MovieClip>("tapAnim")) tapAnim->stop();
}

void GachaSelectPop::nextPage() { startSlide(MOVE_RIGHT); }
void GachaSelectPop::prevPage() { startSlide(MOVE_LEFT); }

void GachaSelectPop::slideStep() {
  const bool right = isPageChange == MOVE_RIGHT;
  ++moveCurrentFrame;
  for (auto& page : pageVec)
    if (page) page->setX(page->x() + pageMoveSpeed);
  // The banner leaving the carousel runs ahead; after the middle it re-enters on the far side.
  const std::size_t lead = right ? 0 : 2;
  const std::size_t grow = right ? 2 : 0;
  const std::size_t shrink = 1;
  for (std::size_t i = 0; i < 3; ++i) {
    auto& banner = bannerVec[i];
    if (!banner) continue;
    const bool leading = i == lead && moveCurrentFrame <= MOVE_HALF_FRAME;
    banner->setX(banner->x() + (leading ? bannerLeadSpeed : bannerMoveSpeed));
    // 0.2 is the gap between the values in BANNER_SCALE, so six steps lead from 0.8 to 1 or back.
    const double ds = 0.2 / MOVE_TOTAL_FRAME;
    if (i == grow) scaleTo(*banner, banner->scaleX() + ds);
    if (i == shrink) scaleTo(*banner, banner->scaleX() - ds);
  }
  if (moveCurrentFrame == MOVE_HALF_FRAME) {
    auto& jumper = bannerVec[lead];
    auto& edge = bannerVec[grow];
    if (jumper && edge) {
      // On a right slide the edge banner has come to 492 - 86 = 406 after frame 3, so the jumper
      // lands on 578, and three more frames of 28.7 bring it to 492, the right-hand place. The
      // loop above must already have moved the edge banner in this frame, or the spacing would be
      // off.
      jumper->setX(edge->x() + (right ? BANNER_STEP : -BANNER_STEP));
      // Two series on is the far neighbour once the slide is over. With only 2 series, wrap leads
      // back to the current one.
      if (const GachaInfo* info = seriesAt(wrap(_currentSeriesIndex + (right ? 2 : -2))))
        jumper->changeGachaSeries(info->id);
    }
  }
  if (moveCurrentFrame >= MOVE_TOTAL_FRAME) {
    moveCurrentFrame = 0;
    isPageChange = 0;
    enableButtons();
    setSeriesIndex(right ? nextSeriesIndex : prevSeriesIndex);
  }
}

void GachaSelectPop::play_loop() {
  // Taken and cleared first, so a release is judged once; one that arrives during a slide or over
  // the open grid is dropped, not saved for later.
  const std::int32_t touch = screenTouchEventFlg;
  screenTouchEventFlg = 0;
  // A press at x 400 released at x 300 after 150 ms leads to the next series. Both limits are
  // strict: exactly 80 pixels or exactly 200 ms is no swipe.
  if (touch == 2 && isPageChange == 0 && !(gachaResult && gachaResult->visible()) &&
      touchUpTime - touchDownTime < SWIPE_MS && std::abs(touchUpX - touchDownX) > SWIPE_PX) {
    if (touchUpX < touchDownX)
      nextPage();
    else
      prevPage();
    // The same touch may also have raised a button's bit; clearing them keeps a swipe from
    // counting as a tap.
    buttonFlg = 0;
    if (main && main->soundMaster) main->soundMaster->playSE("se_tap");
  }
  if (isPageChange != 0) slideStep();
  if (auto& page = pageVec[1]) {
    page->play_loop();
    if ((page->buttonFlg & 1) && isPageChange == 0) page->tapAction();
    // Cleared even if the tap was not used, so one made in mid-slide does not fire afterwards.
    page->buttonFlg = 0;
  }
  if (gachaPerformance && gachaPerformance->visible()) gachaPerformance->play_loop();
  if (gachaResult && gachaResult->visible()) {
    gachaResult->lightLoop();
    gachaResult->ticketLoop();
  }
}

void GachaSelectPop::updateUI() {
  StatusManager* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  if (!sm) return;
  headerJewelUpdate();
  setText(gachaHeader, "duplicateTicketText", sm->getDuplicateTicketlDisp());
  setText(gachaHeader, "gachaTicket", sm->getCapsuleTicketlDisp());
  // Either kind of ticket is enough. At costs of 50 and 1, 49 duplicate tickets alone hide the
  // notice, while one capsule ticket shows it.
  if (auto notice = footerPart("notice"))
    notice->setVisible(sm->duplicateTicket() >= ConstantTag::DUPLICATE_TICKET_GACHA_ONCE_COST ||
                       sm->capsuleTicket() >= ConstantTag::CAPSULE_TICKET_GACHA_ONCE_COST);
}

void GachaSelectPop::headerJewelUpdate() {
  if (main && main->pro && main->pro->statusManager)
    setText(gachaHeader, "jewelText", main->pro->statusManager->getTotalServerDiaDisp());
}

// Fills the grid before showing it, then opens the presentation. With both visible play_loop
// drives both, and the grid blocks swipes until endResult hides it.
void GachaSelectPop::startResult(bool isUseTicket) {
  updateJurenButtonDisp();
  if (gachaResult) {
    gachaResult->reloadItems(isUseTicket);
    gachaResult->setVisible(true);
  }
  startPerformance();
  if (main && main->soundMaster) main->soundMaster->playBGM("bgm_gacha");
}

void GachaSelectPop::endResult() {
  if (gachaResult) gachaResult->setVisible(false);
}

void GachaSelectPop::startPerformance() {
  if (!gachaPerformance) return;
  const GachaInfo* info = seriesAt(_currentSeriesIndex);
  gachaPerformance->initialize(info ? info->type : 0);
  gachaPerformance->setVisible(true);
  if (main && main->soundMaster) main->soundMaster->playSE("se_button");
}

void GachaSelectPop::tapGacha() {
  if (gachaPerformance) gachaPerformance->tapAction();
}

void GachaSelectPop::skipPerformance() {
  if (gachaPerformance) gachaPerformance->skipPerformance();
}

std::int32_t GachaSelectPop::totalGachaTicket() const {
  return gachaResult ? gachaResult->totalDuplicateTicket : 0;
}

// The hosted clips run their own _delete before their pointers are dropped; the null checks let a
// repeated call pass over them.
void GachaSelectPop::_delete() {
  for (auto& page : pageVec) {
    if (page) page->_delete();
    page.reset();
  }
  for (auto& banner : bannerVec) {
    if (banner) banner->_delete();
    banner.reset();
  }
  if (gachaResult) gachaResult->_delete();
  gachaResult.reset();
  if (gachaPerformance) gachaPerformance->_delete();
  gachaPerformance.reset();
  mainScene = nullptr;
  BasePop::_delete();
}

}  // namespace game
