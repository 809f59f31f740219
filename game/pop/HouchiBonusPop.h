#pragma once
// The idle bonus (library symbol "HouchiBonusPop"): the coins the cafe earned while the player was
// away (at most two hours of income), to be taken once, or twice for a rewarded video or an
// ad-skip ticket; beside it the next thing the coins could unlock, as a silhouette with its
// price, and a recommend mark when only the doubled bonus reaches it.
// Bits: 1 close, 2 take, 4 video, 8 ad-skip ticket. The owner pays exactly unReceivePrice.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/pop/BasePop.h"

namespace rt {
class Bitmap;
}

namespace game {

class AdSkipTicketCounterMC;
class MainScene;

class HouchiBonusPop : public BasePop {
 public:
  static constexpr std::int32_t TARGET_FACILITY = 1;
  static constexpr std::int32_t TARGET_ADVERTISE = 2;
  static constexpr double NO_TARGET_SHIFT = 100;

  HouchiBonusPop();
  static std::shared_ptr<HouchiBonusPop> create();

  // The next unlock shown for the next facility's and the next area's prices (-1 when none).
  static std::int32_t targetOf(double facilityPrice, double areaPrice);
  // Only the doubled bonus makes the price affordable.
  static bool recommends(double price, double coins, double offer);

  void _start(MainScene* mainSceneTemp);
  void updateDisp();
  void play_loop() {}
  void updateAdSkipCounter();
  void finishVideo(const std::string& result);
  void _delete() override;

  // What a video result reaches in the owner; cleared by _delete, so a late result does nothing.
  std::function<void()> showNoAdPop;
  std::function<void()> houchiBonusPopAdCallback;

  double unReceivePrice = 0;
  bool showRewardRecommend = false;
  std::int32_t target = 0;

  std::shared_ptr<rt::DisplayObjectContainer> closeButton, okButton, adButton, adSkipButton;
  std::shared_ptr<AdSkipTicketCounterMC> adSkipCounter;
  std::shared_ptr<rt::MovieClip> nextUnlockBoard;
  std::shared_ptr<rt::DisplayObjectContainer> gauge, base;
  std::shared_ptr<rt::Bitmap> facilityBitmap;

 private:
  MainScene* mainScene = nullptr;
  double meterWidth = 0;
};

}  // namespace game
