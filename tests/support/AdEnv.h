#pragma once
// A real ad manager for tests of the code that asks it for ads: built on the application object
// (its house ads and still interstitial set up as start-up does), and, when started, its
// mediation adapter handed an ad-unit answer and the SDK started on the desktop dummy-ad stub,
// so the ids given are ready at once (the rewarded video after the stub's load delay).
#include <memory>
#include <string>
#include <vector>

namespace game {
class AdManager;
class Main;
}  // namespace game

namespace toffil_test {

// The answer with every id: rewarded, interstitial, banner and rectangle.
inline constexpr const char* kAllAdUnits =
    "max_re_and=test-rv&max_in_and=test-is&max_ban_and=test-bn&max_rec_and=test-mr";

// Builds main.adManager. `calls` (when given) receives "start <kind>" and "end <kind>" from the
// still-interstitial callbacks, with "video" or "still" before the kind.
game::AdManager& makeAdManager(game::Main& main, std::vector<std::string>* calls = nullptr);
// Starts the SDK on the stub with this ad-unit answer.
void startAds(game::AdManager& ads, const std::string& answer = kAllAdUnits);
// Taps a tester button of the stub's full-screen video ("rewardButton", "cancelButton",
// "closeButton", "failButton", "batsuButton"); false when no video shows.
bool tapVideoButton(game::AdManager& ads, const std::string& button);

}  // namespace toffil_test
