#pragma once
// The page loader of the house app wall: a web view of type "wall" made at once, the loaded page
// kept between shows, and the view parked below the screen while the wall is away.
#include <cstdint>
#include <string>

#include "game/common/HouseAdView.h"
#include "runtime/display/Geom.h"

namespace game {

class Appjisha;

class AdAppJisha : public HouseAdView {
 public:
  AdAppJisha(Appjisha* clip, const std::string& host, std::int32_t appId,
             const std::string& appVersion, std::int32_t displayWidth, std::int32_t displayHeight,
             const std::string& language);

  // The page rectangle, from the page area.
  void _set(const rt::Rectangle& area);
  void _start() override;
  void _stop() override;
  void _chudan() override;

 private:
  double failedParkY() const override { return -2000; }
  void clipComplete() override;
  void clipError() override;

  Appjisha* clip_;
};

}  // namespace game
