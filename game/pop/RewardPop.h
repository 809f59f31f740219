#pragma once
// The offer of one reward for a rewarded video, or for an ad-skip ticket while the player holds
// any (library symbol "RewardPop"): the text and picture of the reward tag, a close button and
// one action button. Bits: 1 close, 2 video, 4 ad-skip ticket. The owner asks the ad manager for
// the video with finishVideo as its callback and grants the reward itself.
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
class BaseScene;

class RewardPop : public BasePop {
 public:
  RewardPop();
  static std::shared_ptr<RewardPop> create();

  // The offer text (HTML) and picture name of a tag; an empty text keeps the artwork's.
  struct Offer {
    std::string html;
    std::string picture;
  };
  // spec is the income per second, stages the stage count, both read when the offer opens.
  static Offer offerFor(std::int32_t tag, double spec, std::int32_t stages);

  void _start(BaseScene* scene, std::int32_t tag);
  void play_loop() {}
  void finishVideo(const std::string& result);
  void updateAdSkipCounter();
  std::int32_t rewardTag() const { return _rewardTag; }
  void _delete() override;

  // What a video result reaches in the owner: its no-video notice and its grant. The owner sets
  // them when it opens the offer; _delete clears them, so a late result does nothing.
  std::function<void()> showNoAdPop;
  std::function<void(std::int32_t tag)> rewardPopDone;

  std::shared_ptr<rt::DisplayObjectContainer> closeButton, adButton, adSkipButton, image;
  std::shared_ptr<AdSkipTicketCounterMC> adSkipCounter;
  std::shared_ptr<rt::Bitmap> imageBmp;

 private:
  BaseScene* scene = nullptr;
  std::int32_t _rewardTag = 0;
};

}  // namespace game
