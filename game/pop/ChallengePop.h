#pragma once
// The challenge list (library symbol "ChallengePop"): two tabs, today's daily challenges and the
// achievements (the next unreceived one of each of five categories), each row a ChallengeSelect.
// Bits: 1 close, 2 tab (buttonNo 1 or 2), 4 take the prize of targetChallenge (buttonNo its row).
// The owner pays the prize, records it and asks the list to refresh.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/pop/BasePop.h"

namespace game {

class ChallengeSelect;
class MainScene;
class MyScroll;
class StatusManager;

class ChallengePop : public BasePop {
 public:
  static constexpr std::int32_t TAB_MAX = 2;
  static constexpr double ROW_X = 30;
  static constexpr double ROW_Y = 30;
  static constexpr double ROW_STEP = 142;

  ChallengePop();
  ~ChallengePop() override;
  static std::shared_ptr<ChallengePop> create();

  // The achievement id of each of the five rows: the first unreceived id of the row's
  // category, or its last id when every one was received.
  static std::array<std::int32_t, 5> achievementIds(const std::vector<std::int32_t>& received);

  void _start(MainScene* _mainScene);
  void changeTab(std::int32_t tabNo);
  void play_loop();
  void refreshDailyContents();
  void refreshAchievementContents();
  void updateNotice();
  void _delete() override;

  std::int32_t buttonNo = 0;
  std::shared_ptr<ChallengeSelect> targetChallenge;
  std::int32_t selectedTab = 0;
  std::int32_t dailyMax = 0;
  std::vector<std::shared_ptr<ChallengeSelect>> listDailys;
  std::vector<std::shared_ptr<ChallengeSelect>> listAchievements;
  std::array<std::int32_t, 5> dispAchievementIds{};
  std::shared_ptr<rt::DisplayObjectContainer> closeButton, listHeader;

 private:
  struct Tab {
    std::shared_ptr<rt::DisplayObjectContainer> hitArea, look, notice;
    std::shared_ptr<rt::Sprite> mask, container;
    std::unique_ptr<MyScroll> scroll;
  };
  StatusManager* state() const;
  std::array<Tab, TAB_MAX + 1> tabs;
  MainScene* mainScene = nullptr;
};

}  // namespace game
