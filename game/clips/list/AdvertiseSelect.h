#pragma once
// One of the six rows of the management list's advertising tab (library symbol
// "AdvertiseSelect"), reused for every page: an open area shows its name and bonus, the area
// that can be opened now its bonus and the advertise button with the price, any other area the
// condition to meet first. Its tap handler only raises row bit 1, the advertise button.
#include <array>
#include <cstdint>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

namespace game {

class Customer;
class Main;

class AdvertiseSelect : public rt::MovieClip {
 public:
  static constexpr std::int32_t BIT_ADVERTIZE = 1;

  AdvertiseSelect();

  void updateDisp(std::int32_t areaNo);
  void changeEnableAdvertizeButton(bool enable);
  bool advertizeButtonVisible() const;
  void _delete();

  std::int32_t dispAdvertizeAreaNo = 0;
  double unlockCost = 0;
  bool isTap = false;
  bool isUse = false;
  std::int32_t buttonFlg = 0;

  std::shared_ptr<rt::MovieClip> advertizeButton;
  // The two customer types the area brings, as still figures (slot 0 spare).
  std::array<std::shared_ptr<Customer>, 3> customers{};
  // The area's picture, from the shared cache, in the holder "areaIcon".
  std::shared_ptr<rt::Bitmap> areaBitmap;

 private:
  void setText(const char* path, const std::string& text, bool html = false);
  void showPart(const char* path, bool on);
  void shadeCustomers(bool shadow);

  Main* main;
};

}  // namespace game
