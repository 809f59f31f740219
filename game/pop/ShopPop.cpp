/*
 * Runs the shop dialog: two scrolling tabs, a header with balances, and six reward blocks that
 * recharge over time. The constructor finds the clips, wires the buttons and reads the next unlock
 * prices; _start picks the tab and draws everything for the first time. After that play_loop
 * scrolls the visible tab and rewrites the countdowns, while updateGetChanceUI must be called for
 * a block to switch between waiting and ready. Presses only set bits in buttonFlg, with buttonNo
 * or jewelBoxNo saying which tab or jewel slot was meant. Balances and charge times are read from
 * the status manager at each redraw.
 */
#include "game/pop/ShopPop.h"

#include <cmath>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/common/MyUtil.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/master/UniformDataMaster.h"
#include "game/system/MyClickManager.h"
#include "game/system/MyScroll.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/stage/RunLoop.h"

namespace game {

using corvalt::McUtil;

namespace {

// This table and BLOCK_BITS are indexed by the Block enum, so all three must keep the same order.
// A block moved in one of them alone would raise another block's bit.
constexpr const char* BLOCK_NAMES[] = {"coinRewardDisp",   "coinTripleRewardDisp",
                                       "pointRewardDisp",  "jewelRewardDisp1",
                                       "jewelRewardDisp2", "jewelRewardDisp3"};
// The three jewel slots share one bit and are told apart by jewelBoxNo.
constexpr std::int32_t BLOCK_BITS[] = {ShopPop::BIT_COIN,  ShopPop::BIT_COIN_TRIPLE,
                                       ShopPop::BIT_POINT, ShopPop::BIT_JEWEL,
                                       ShopPop::BIT_JEWEL, ShopPop::BIT_JEWEL};

}  // namespace

ShopPop::ShopPop() {
  setupFrames(5, 8);
  auto* clicks = main ? main->myClickManager.get() : nullptr;
  // 2. Lists, masks, scrollers.
  packContainer = find<rt::Sprite>("mc_dialog.packContainer");
  decorationContainer = find<rt::Sprite>("mc_dialog.decorationContainer");
  packMask = find<rt::Sprite>("mc_dialog.packMask");
  decorationMask = find<rt::Sprite>("mc_dialog.decorationMask");
  if (packContainer) {
    if (packMask) packContainer->setMask(packMask);
    packScroll = std::make_unique<MyScroll>(packContainer);
    packScroll->_start();
  }
  if (decorationContainer) {
    if (decorationMask) decorationContainer->setMask(decorationMask);
    // Unlike the pack scroller, this one is not started here; changeTab starts it when its tab is
    // chosen.
    decorationScroll = std::make_unique<MyScroll>(decorationContainer);
  }
  // 3. The six blocks; the happy-coin block's reward stays for the life of the shop.
  auto* sm = state();
  // Without a player state the reward is counted as for stage 1.
  pointReward = (sm ? sm->stageSearchMaxId() : 1) * ConstantTag::POINT_REWARD_BONUS;
  for (std::size_t b = 0; b < BLOCK_COUNT; ++b) {
    auto& parts = blocks[b];
    parts.disp =
        find<rt::MovieClip>(std::string("mc_dialog.packContainer.itemDisp.") + BLOCK_NAMES[b]);
    // A block missing from the artwork keeps null parts, and the later loops skip it.
    if (!parts.disp) continue;
    parts.body = parts.disp->find<rt::MovieClip>("mc");
    parts.adButton = parts.disp->find<rt::MovieClip>("mc.adButton");
    parts.timer = parts.disp->find<rt::MovieClip>("timer");
    parts.notice = parts.disp->find<rt::MovieClip>("notice");
    parts.recommend = parts.disp->find<rt::MovieClip>("rewardRecommendIcon");
  }
  if (auto value =
          blocks[POINT].disp ? blocks[POINT].disp->find<rt::TextField>("mc.valueText") : nullptr)
    value->setText(std::to_string(pointReward));
  // 4. Buttons.
  closeButton = bitButton("closeButton", BIT_CLOSE);
  tab1 = find<rt::MovieClip>("mc_dialog.tab1");
  tab2 = find<rt::MovieClip>("mc_dialog.tab2");
  back = find<rt::MovieClip>("mc_dialog.back");
  std::vector<std::shared_ptr<rt::DisplayObjectContainer>> buttons{closeButton, tab1, tab2};
  if (clicks) {
    for (auto [tab, no] : {std::pair{tab1, 1}, std::pair{tab2, 2}})
      if (tab) {
        // Both tabs raise the same bit, so buttonNo carries the tab number for the owner to pass
        // on.
        clicks->addEventListener(tab, [this, no = no](rt::MouseEvent&) {
          buttonFlg |= BIT_TAB;
          buttonNo = no;
        });
        clicks->setDownMeido(tab, 0);
      }
    for (std::size_t b = 0; b < BLOCK_COUNT; ++b) {
      auto& button = blocks[b].adButton;
      if (!button) continue;
      const std::int32_t bit = BLOCK_BITS[b];
      // Turns the block index into a slot number from 1: JEWEL1 is index 3 and gives 1, JEWEL3 is
      // index 5 and gives 3. The other blocks give 0, which leaves jewelBoxNo untouched.
      const std::int32_t box = b >= JEWEL1 ? static_cast<std::int32_t>(b - JEWEL1) + 1 : 0;
      clicks->addEventListener(button, [this, bit, box](rt::MouseEvent&) {
        buttonFlg |= bit;
        if (box > 0) jewelBoxNo = box;
      });
      buttons.push_back(button);
    }
  }
  registerButtons(buttons);
  // 5. The header sits below the display's extra height.
  auto header = find<rt::DisplayObjectContainer>("mc_dialog.shopHeader");
  if (header && main) header->setY(header->y() - main->adjY);
  // 6.
  if (auto un = find<rt::DisplayObject>("mc_dialog.unUsableDecoration")) un->setVisible(false);
  resetRewardRecommendIcon();
  // 7. The next prices, as they are now.
  if (sm) {
    nextFacilityCoin = sm->nextFacilityUnlockCoin;
    nextAdvertiseCoin = sm->nextAdvertiseUnlockCoin;
    auto* uniforms = main && main->dataTables ? main->dataTables->uniformDataMaster.get() : nullptr;
    // Looks for the lowest-numbered uniform that is not yet bought and whose display condition
    // holds, and stops there even if it has no data. If no price is found, nextUnLockPoint stays
    // 0, and a price of 0 is never recommended for a balance of 0 or more.
    for (std::int32_t i = 1; i <= ConstantTag::UNIFORM_POINT_MAX && uniforms; ++i) {
      if (sm->isBoughtEpron(i) || !sm->checkUniformDispCondition(i)) continue;
      if (auto data = uniforms->getData(i)) nextUnLockPoint = data->pointCost();
      break;
    }
  }
  // 8.
  for (auto& parts : blocks)
    for (const auto& p : {parts.timer, parts.notice, parts.recommend}) McUtil::disableTap(p);
  McUtil::disableTap(find<rt::DisplayObjectContainer>("mc_dialog.footerBase"));
  McUtil::disableTap(header);
}

// Defined here because the header only declares MyScroll, and destroying a unique_ptr needs the
// complete type.
ShopPop::~ShopPop() = default;

std::shared_ptr<ShopPop> ShopPop::create() {
  return rt::Library::instance().create<ShopPop>("ShopPop");
}

StatusManager* ShopPop::state() const {
  return main && main->pro ? main->pro->statusManager.get() : nullptr;
}

// With a price of 500, a balance of 300 and a reward of 200 this is true, since the sum reaches
// the price exactly. At a balance of 500 it is false, because the unlock is already affordable.
// The starting price of -1 also gives false for any balance of 0 or more.
bool ShopPop::recommends(double nextPrice, double balance, double reward) {
  return nextPrice > balance && nextPrice <= balance + reward;
}

void ShopPop::_start(std::int32_t openTabNo) {
  // The last press on the shop and its release, for the press rule; registered once the shop
  // can hand itself out.
  if (main && main->myClickManager && !pressRecorded) {
    // The flag keeps a second _start from registering the same handlers again.
    pressRecorded = true;
    main->myClickManager->addEventListenerDownUp(
        self(),
        [this](rt::MouseEvent& e) {
          touchDownX = e.stageX();
          touchDownY = e.stageY();
          touchDownTime = rt::getTimer();
        },
        [this](rt::MouseEvent& e) {
          touchUpX = e.stageX();
          touchUpY = e.stageY();
          touchUpTime = rt::getTimer();
        });
    main->myClickManager->setDownMeido(self(), 0);
  }
  changeTab(openTabNo);
  openCommon();
  // Sets the visibility of the timers and badges as well as their texts, so the first view already
  // matches the player state.
  updateGetChanceUI();
  headerAllUpdate();
}

void ShopPop::play_loop() {
  if (packScroll && packContainer && packContainer->visible()) packScroll->play_loop();
  if (decorationScroll && decorationContainer && decorationContainer->visible())
    decorationScroll->play_loop();
  // Counts frames up to about one second, taking 30 frames when no valid rate is known. Only the
  // countdown texts are rewritten here; a block whose charge completes does not change to ready
  // through this call.
  const std::int32_t fps = main && main->fps > 0 ? main->fps : 30;
  if (++frameCount >= fps) {
    frameCount = 0;
    refreshTimerDisp();
  }
}

void ShopPop::changeTab(std::int32_t tabNo) {
  // Choosing the open tab again does nothing, so its scroller is not restarted. selectedTabNo
  // begins at 0, which matches neither tab, and the first valid call therefore does the full
  // setup.
  if (tabNo == selectedTabNo || (tabNo != TAB_UTILITY_PACK && tabNo != TAB_DECORATION_PACK)) return;
  selectedTabNo = tabNo;
  const bool first = tabNo == TAB_UTILITY_PACK;
  if (auto mc = tab1 ? tab1->find<rt::MovieClip>("mc") : nullptr) mc->gotoAndStop(first ? 2 : 1);
  if (auto mc = tab2 ? tab2->find<rt::MovieClip>("mc") : nullptr) mc->gotoAndStop(first ? 1 : 2);
  if (back) back->gotoAndStop(first ? 1 : 2);
  // Each mask is shown and hidden together with the container it clips.
  for (const auto& o : {packMask, packContainer})
    if (o) o->setVisible(first);
  for (const auto& o : {decorationMask, decorationContainer})
    if (o) o->setVisible(!first);
  auto& on = first ? packScroll : decorationScroll;
  auto& off = first ? decorationScroll : packScroll;
  if (on) on->_start();
  // The scroller being left is stopped and its movement cleared, so no leftover motion carries
  // over to the next time its tab opens.
  if (off) {
    off->_stop();
    off->movementReset();
  }
}

// Tells a scroll or a long press from a tap, for a caller that must not treat a drag as a button
// press. A release 18 across and 24 down from the press is 30 away and already counts as moving.
// So does a press held for TIME_LENGTH or longer, even without any movement. Before the first
// press all values are 0 and only the scroller decides.
bool ShopPop::isMoving() const {
  const auto& scroll = selectedTabNo == TAB_DECORATION_PACK ? decorationScroll : packScroll;
  if (scroll && scroll->isMoving()) return true;
  if (std::hypot(touchUpX - touchDownX, touchUpY - touchDownY) >= MOVE_LENGTH) return true;
  return touchUpTime - touchDownTime >= TIME_LENGTH;
}

// Without a player state no block is ready, so the blocks are drawn dimmed and closed to taps.
bool ShopPop::ready(Block b) const {
  auto* sm = state();
  if (!sm) return false;
  switch (b) {
    case COIN:
      return sm->isChargedCoinChance();
    case COIN_TRIPLE:
      return sm->isChargedCoinTripleChance();
    case POINT:
      return sm->isChargedPointChance();
    case JEWEL1:
      return sm->isChargedJewelChance1();
    case JEWEL2:
      return sm->isChargedJewelChance2();
    case JEWEL3:
      return sm->isChargedJewelChance3();
    default:
      return false;
  }
}

std::int32_t ShopPop::secondsLeft(Block b) const {
  auto* sm = state();
  if (!sm) return 0;
  switch (b) {
    case COIN:
      return sm->coinChanceChargeRemainingSec;
    case COIN_TRIPLE:
      return sm->coinTripleChanceChargeRemainingSec;
    case POINT:
      return sm->pointChanceChargeRemainingSec;
    case JEWEL1:
      return sm->jewelChanceChargeRemainingSec1;
    case JEWEL2:
      return sm->jewelChanceChargeRemainingSec2;
    case JEWEL3:
      return sm->jewelChanceChargeRemainingSec3;
    default:
      return 0;
  }
}

void ShopPop::updateGetChanceUI() {
  auto* sm = state();
  for (std::size_t i = 0; i < BLOCK_COUNT; ++i) {
    const auto b = static_cast<Block>(i);
    auto& parts = blocks[i];
    if (!parts.disp) continue;
    const bool on = ready(b);
    // Badge and timer exclude each other: a ready block shows its badge and button, a charging one
    // its timer. Taps are switched for the whole block, not just for the button.
    if (parts.notice) parts.notice->setVisible(on);
    if (parts.timer) parts.timer->setVisible(!on);
    if (parts.adButton) parts.adButton->setVisible(on);
    if (parts.body) MyUtil::meidoChange(*parts.body, on ? 0 : -0.42);
    if (on)
      McUtil::enableTap(parts.disp);
    else
      McUtil::disableTap(parts.disp);
    if (!parts.recommend) continue;
    // A block that is no longer ready loses its icon at once. An icon already showing is not
    // judged again while its block stays ready, which lets its animation run on instead of
    // restarting at every redraw.
    if (!on) {
      parts.recommend->setVisible(false);
      parts.recommend->stop();
    } else if (!parts.recommend->visible() && sm) {
      bool show = false;
      if (b == POINT) {
        show = recommends(nextUnLockPoint, sm->point(), pointReward);
      } else {
        // Income per second times 3600 is one hour's income. At 10 per second that is 36000, or
        // 108000 for the triple block. With 20000 coins and a next price of 50000, the single hour
        // already reaches 56000 and is recommended.
        const double reward = sm->spec() * 3600 * (b == COIN_TRIPLE ? 3 : 1);
        show = recommends(nextFacilityCoin, sm->money(), reward) ||
               recommends(nextAdvertiseCoin, sm->money(), reward);
      }
      if (show) {
        parts.recommend->setVisible(true);
        parts.recommend->gotoAndPlay(2);
      }
    }
  }
  // Comes last because refreshTimerDisp skips hidden timers and so depends on the visibility set
  // above.
  refreshTimerDisp();
}

// Hiding the icons also makes the next updateGetChanceUI judge them afresh, since it passes over
// icons that are visible.
void ShopPop::resetRewardRecommendIcon() {
  for (const auto b : {COIN, COIN_TRIPLE, POINT})
    if (auto& icon = blocks[b].recommend) {
      icon->setVisible(false);
      icon->stop();
    }
}

void ShopPop::refreshTimerDisp() {
  for (std::size_t i = 0; i < BLOCK_COUNT; ++i) {
    auto& timer = blocks[i].timer;
    const std::int32_t sec = secondsLeft(static_cast<Block>(i));
    // At 0 seconds or less the last text stays until updateGetChanceUI hides the timer.
    if (!timer || !timer->visible() || sec <= 0) continue;
    if (auto t = timer->find<rt::TextField>("timeText"))
      t->setText(corvalt::Str::secToTimeString(static_cast<std::uint32_t>(sec)));
  }
}

void ShopPop::headerAllUpdate() {
  headerCoinUpdate();
  headerPointUpdate();
  headerJewelUpdate();
  headerCapcelTicketUpdate();
}

// Like the other header updates, this looks the field up on each call and leaves the artwork's
// text alone when the field or the player state is missing.
void ShopPop::headerCoinUpdate() {
  auto* sm = state();
  if (auto t = find<rt::TextField>("mc_dialog.shopHeader.coinText"); t && sm)
    t->setHtmlText(MainScene::moneyHtml(sm->money()));
}

void ShopPop::headerPointUpdate() {
  auto* sm = state();
  if (auto t = find<rt::TextField>("mc_dialog.shopHeader.pointText"); t && sm)
    t->setText(corvalt::Str::numberFormat(sm->point()));
}

void ShopPop::headerJewelUpdate() {
  auto* sm = state();
  if (auto t = find<rt::TextField>("mc_dialog.shopHeader.jewelText"); t && sm)
    t->setText(sm->getTotalServerDiaDisp());
}

void ShopPop::headerCapcelTicketUpdate() {
  auto* sm = state();
  if (auto t = find<rt::TextField>("mc_dialog.shopHeader.ticketText"); t && sm)
    t->setText(sm->getCapsuleTicketlDisp());
}

// Listeners go first, since the handlers hold a raw pointer to this shop. The masks are detached
// and the scrollers removed while the containers still exist; only then are the references
// dropped. The base class finishes the teardown.
void ShopPop::_delete() {
  if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
  if (packContainer) packContainer->setMask(nullptr);
  if (decorationContainer) decorationContainer->setMask(nullptr);
  if (packScroll) packScroll->_remove();
  if (decorationScroll) decorationScroll->_remove();
  packScroll.reset();
  decorationScroll.reset();
  packContainer.reset();
  decorationContainer.reset();
  packMask.reset();
  decorationMask.reset();
  blocks = {};
  closeButton.reset();
  tab1.reset();
  tab2.reset();
  back.reset();
  BasePop::_delete();
}

}  // namespace game
