#pragma once
// The stock video-loading overlay from the library: `bg`, the message panel `popBase` with the
// frames "ja" and "en", and `cancelButton`; its own timeline is the waiting animation.
#include <string>

#include "game/corvalt/pop/BaseVideoLoading.h"

namespace corvalt {

class DefaultVideoLoading final : public BaseVideoLoading {
 public:
  static constexpr const char* VERSION = "1.1.0";

  explicit DefaultVideoLoading(std::string lang = "ja");
};

}  // namespace corvalt
