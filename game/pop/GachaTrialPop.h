#pragma once
// The player's first capsule draw, free and fixed (library symbol "GachaTrialPop"): the
// tutorial series on a page with the main character and one play button; the main screen puts
// the ten fixed prizes into its slots, the result grid grants them and the presentation plays
// over it in their plain modes. Bits: 1 play, 2 the result's OK, 4 skip, 8 the tap catcher.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class MainScene;
class GachaResult;
class GachaPerformance;
class GachaPage;

class GachaTrialPop : public BasePop {
 public:
  GachaTrialPop();
  static std::shared_ptr<GachaTrialPop> create();

  void _start(MainScene* mainScene, std::function<void()> openEndCallback);
  void openEnd() override;
  void play_loop();
  void startResult(bool isUseTicket);
  void startPerformance();
  void tapGacha();
  void skipPerformance();
  std::int32_t totalGachaTicket() const;
  std::int32_t currentSeriesId() const { return seriesId; }
  void _delete() override;

  MainScene* mainScene = nullptr;
  std::shared_ptr<rt::MovieClip> gachaFooter, trialGachaPlayButton, light, whiteOut;
  std::shared_ptr<GachaResult> gachaResult;
  std::shared_ptr<GachaPerformance> gachaPerformance;
  std::shared_ptr<GachaPage> page;

 private:
  std::function<void()> openEndCallback;
  std::int32_t seriesId;
};

}  // namespace game
