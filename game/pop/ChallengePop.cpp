#include "game/pop/ChallengePop.h"

#include <algorithm>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/challenge/ChallengeSelect.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/master/ChallengeDataMaster.h"
#include "game/system/MyClickManager.h"
#include "game/system/MyScroll.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

using corvalt::McUtil;

namespace {

// The categories of the five achievement rows, in row order, and their id ranges.
struct Category {
  std::int32_t first, last;
};
constexpr std::array<Category, 5> ACHIEVEMENT_ROWS = {
    {{1, 17}, {18, 27}, {28, 37}, {38, 47}, {48, 57}}};

}  // namespace

ChallengePop::ChallengePop() {
  setupFrames(7, 12);
  closeButton = bitButton("closeButton", 1);
  std::vector<std::shared_ptr<rt::DisplayObjectContainer>> buttons{closeButton};
  for (std::int32_t i = 1; i <= TAB_MAX; ++i) {
    auto& tab = tabs[static_cast<std::size_t>(i)];
    const std::string n = std::to_string(i);
    tab.hitArea = find<rt::DisplayObjectContainer>("mc_dialog.tabHitArea" + n);
    if (tab.hitArea && main && main->myClickManager)
      main->myClickManager->addEventListener(tab.hitArea, [this, i](rt::MouseEvent&) {
        buttonFlg |= 2;
        buttonNo = i;
      });
    buttons.push_back(tab.hitArea);
    tab.look = find<rt::DisplayObjectContainer>("mc_dialog.tab" + n);
    tab.notice = find<rt::DisplayObjectContainer>("mc_dialog.notice" + n);
    tab.mask = find<rt::Sprite>("mc_dialog.mc_mask" + n);
    tab.container = find<rt::Sprite>("mc_dialog.mc_container" + n);
    McUtil::disableTap(tab.look);
    McUtil::disableTap(tab.notice);
  }
  registerButtons(buttons);
  McUtil::disableTap(find<rt::DisplayObjectContainer>("mc_dialog.headerLine"));
  listHeader = find<rt::DisplayObjectContainer>("mc_dialog.listHeader");

  auto* sm = state();
  dailyMax = sm ? static_cast<std::int32_t>(sm->todayDailyNos.size()) : 0;
  auto place = [](rt::Sprite* container, std::vector<std::shared_ptr<ChallengeSelect>>& rows,
                  std::int32_t count) {
    for (std::int32_t r = 1; r <= count; ++r) {
      auto row = ChallengeSelect::create();
      row->setX(ROW_X);
      row->setY(ROW_Y + (r - 1) * ROW_STEP);
      if (container) container->addChild(row);
      rows.push_back(row);
    }
  };
  place(tabs[1].container.get(), listDailys, dailyMax);
  place(tabs[2].container.get(), listAchievements, ConstantTag::CHALLENGE_ACHIEVEMENT_POP_DISP_NUM);
  for (std::int32_t i = 1; i <= TAB_MAX; ++i) {
    auto& tab = tabs[static_cast<std::size_t>(i)];
    if (!tab.container) continue;
    if (tab.mask) tab.container->setMask(tab.mask);
    tab.scroll = std::make_unique<MyScroll>(tab.container);
  }
  refreshDailyContents();
  refreshAchievementContents();
  for (auto& tab : tabs) {
    if (!tab.scroll) continue;
    tab.scroll->_start();
    tab.scroll->play_loop();
    tab.scroll->_stop();
  }
  McUtil::disableTap(listHeader);
}

ChallengePop::~ChallengePop() = default;

std::shared_ptr<ChallengePop> ChallengePop::create() {
  return rt::Library::instance().create<ChallengePop>("ChallengePop");
}

StatusManager* ChallengePop::state() const {
  return main && main->pro ? main->pro->statusManager.get() : nullptr;
}

std::array<std::int32_t, 5> ChallengePop::achievementIds(
    const std::vector<std::int32_t>& received) {
  std::array<std::int32_t, 5> ids{};
  for (std::size_t r = 0; r < ACHIEVEMENT_ROWS.size(); ++r) {
    const auto [first, last] = ACHIEVEMENT_ROWS[r];
    ids[r] = last;
    for (std::int32_t id = first; id <= last; ++id)
      if (std::find(received.begin(), received.end(), id) == received.end()) {
        ids[r] = id;
        break;
      }
  }
  return ids;
}

void ChallengePop::_start(MainScene* _mainScene) {
  mainScene = _mainScene;
  openCommon();
  changeTab(ConstantTag::CHALLENGE_TYPE_DAILY);
  for (auto& tab : tabs)
    if (tab.scroll) tab.scroll->movementReset();
  updateNotice();
}

void ChallengePop::changeTab(std::int32_t tabNo) {
  if (tabNo == selectedTab || tabNo < 1 || tabNo > TAB_MAX) return;
  for (auto& tab : tabs) {
    for (const auto& o : {tab.look, std::shared_ptr<rt::DisplayObjectContainer>(tab.mask),
                          std::shared_ptr<rt::DisplayObjectContainer>(tab.container)})
      if (o) o->setVisible(false);
    if (tab.scroll) {
      tab.scroll->_stop();
      tab.scroll->movementReset();
    }
  }
  selectedTab = tabNo;
  if (auto t = find<rt::TextField>("mc_dialog.headerText"))
    t->setText(tabNo == ConstantTag::CHALLENGE_TYPE_DAILY ? "毎日クリアして報酬をGET！"
                                                          : "こつこつクリアして報酬をGET！");
  auto& tab = tabs[static_cast<std::size_t>(tabNo)];
  for (const auto& o : {tab.look, std::shared_ptr<rt::DisplayObjectContainer>(tab.mask),
                        std::shared_ptr<rt::DisplayObjectContainer>(tab.container)})
    if (o) o->setVisible(true);
  if (tab.scroll) tab.scroll->_start();
}

void ChallengePop::play_loop() {
  if (selectedTab < 1) return;
  auto& tab = tabs[static_cast<std::size_t>(selectedTab)];
  if (tab.scroll) tab.scroll->play_loop();
  const bool moving = tab.scroll && tab.scroll->isMoving();
  auto& rows = selectedTab == ConstantTag::CHALLENGE_TYPE_DAILY ? listDailys : listAchievements;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto& row = rows[i];
    // A tap while the list moves is dropped; at most one prize is asked for per frame.
    if ((row->buttonFlg & 1) && !moving && row->isTap && buttonFlg == 0) {
      buttonFlg |= 4;
      buttonNo = static_cast<std::int32_t>(i) + 1;
      targetChallenge = row;
    }
    row->buttonFlg = 0;
  }
}

void ChallengePop::refreshDailyContents() {
  auto* sm = state();
  for (std::size_t i = 0; i < listDailys.size(); ++i)
    if (sm && i < sm->todayDailyNos.size())
      listDailys[i]->initSelect(ConstantTag::CHALLENGE_TYPE_DAILY, sm->todayDailyNos[i]);
  if (tabs[1].scroll) tabs[1].scroll->checkMySize();
}

void ChallengePop::refreshAchievementContents() {
  auto* sm = state();
  if (!sm) return;
  dispAchievementIds = achievementIds(sm->achievementReceivedNos);
  for (std::size_t i = 0; i < listAchievements.size() && i < dispAchievementIds.size(); ++i)
    listAchievements[i]->initSelect(ConstantTag::CHALLENGE_TYPE_ACHIEVEMENT, dispAchievementIds[i]);
  if (tabs[2].scroll) tabs[2].scroll->checkMySize();
}

void ChallengePop::updateNotice() {
  auto* sm = state();
  if (tabs[1].notice) tabs[1].notice->setVisible(sm && sm->existsCanReceiveRewardDaily);
  if (tabs[2].notice) tabs[2].notice->setVisible(sm && sm->existsCanReceiveRewardAchievement);
}

void ChallengePop::_delete() {
  if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
  for (auto* rows : {&listDailys, &listAchievements}) {
    for (auto& row : *rows) row->_delete();
    rows->clear();
  }
  targetChallenge.reset();
  for (auto& tab : tabs) {
    if (tab.container) tab.container->setMask(nullptr);
    if (tab.scroll) tab.scroll->_remove();
    tab = Tab{};
  }
  closeButton.reset();
  listHeader.reset();
  mainScene = nullptr;
  BasePop::_delete();
}

}  // namespace game
