#pragma once
// The page loader of the house full-screen ad: a web view of type "zengamen" made on each start,
// the page put at the frame's spot, and a failed page parked above the screen.
#include <cstdint>
#include <string>

#include "game/common/HouseAdView.h"

namespace game {

class Zengamen;

class AdZengamen : public HouseAdView {
 public:
  AdZengamen(Zengamen* clip, const std::string& host, std::int32_t appId,
             const std::string& appVersion, std::int32_t displayHeight, std::int32_t displayWidth,
             const std::string& language);

  void _set(std::int32_t x, std::int32_t y);
  void _start() override;
  void _stop() override;
  void _chudan() override;

 private:
  void onComplete() override;
  double failedParkY() const override { return -1000; }
  void clipComplete() override;
  void clipError() override;

  Zengamen* clip_;
};

}  // namespace game
