#pragma once
// What a reward dialog does with the result of its rewarded video: "failed" and "timeout" open
// the owner's no-video notice and give the buttons back, "canceled" only gives them back, any
// other result ("finished") runs the owner's grant and leaves the buttons off until the owner
// closes the dialog.
#include <functional>
#include <string>

namespace game {

inline void onRewardVideoResult(const std::string& result, const std::function<void()>& noVideo,
                                const std::function<void()>& buttonsBack,
                                const std::function<void()>& grant) {
  if (result == "failed" || result == "timeout") {
    if (noVideo) noVideo();
    buttonsBack();
  } else if (result == "canceled") {
    buttonsBack();
  } else if (grant) {
    grant();
  }
}

}  // namespace game
