#pragma once
// One row of the challenge list (library symbol "ChallengeSelect"): what to do, the progress as a
// gauge and a count, the prize with its icon, and a receive button once the goal is reached; a
// received row is dimmed and marked complete. Bit 1 of buttonFlg: the receive button was tapped.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"

namespace rt {
class Bitmap;
}

namespace game {

class Main;
class StatusManager;

class ChallengeSelect : public rt::MovieClip {
 public:
  ChallengeSelect();
  static std::shared_ptr<ChallengeSelect> create();

  // The prize of a prize code and value: the item number for icon and notice, the notice's
  // int and coin amounts, and the prize text. spec is the income per second, stages the stage
  // count.
  struct Prize {
    std::int32_t item = 0;
    std::int32_t valueInt = 0;
    double valueNumber = 0;
    std::string text;
  };
  static Prize prizeOf(const std::string& prizeCode, std::int32_t value, double spec,
                       std::int32_t stages);
  // The description and current count of a category (target is the record's; a "story" row
  // counts to 1); daily picks the day's counters.
  struct Progress {
    std::string description;
    std::int32_t current = 0;
    std::int32_t target = 0;
  };
  static Progress progressOf(const StatusManager& sm, const std::string& category, bool daily,
                             std::int32_t target);

  void initSelect(std::int32_t challengeTypeTemp, std::int32_t challengeIdTemp);
  void _delete();

  std::int32_t dispChallengeType = 0;
  std::int32_t dispChallengeId = 0;
  std::string dispPrizeType;
  std::int32_t dispPrizeValue = 0;
  std::int32_t rewardPopPrizeItemType = 0;
  std::int32_t rewardPopPrizeValueInt = 0;
  double rewardPopPrizeValueNumber = 0;
  bool isTap = false;
  std::int32_t buttonFlg = 0;
  std::string categoryCode;

  std::shared_ptr<rt::MovieClip> body, receiveButton, complete;

 private:
  Main* main;
  std::shared_ptr<rt::Bitmap> prizeBmp, iconBmp;
  double meterWidth = 0;
};

}  // namespace game
