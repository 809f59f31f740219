#pragma once
// The drawn loading curtain (library symbol "Loading"): eighteen frames and the inner clip
// `_in` with the loading picture on its frame 1 and the pre-interstitial picture on frame 2.
#include <memory>

#include "game/system/BaseLoading.h"

namespace game {

class Loading : public BaseLoading {
 public:
  Loading();

  // Made from the library.
  static std::shared_ptr<Loading> create();

  std::shared_ptr<rt::MovieClip> _in;
};

}  // namespace game
