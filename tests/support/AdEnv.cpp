/*
 * Sets up the ad manager that tests use and plays the part of the ad SDK's user. makeAdManager
 * comes first, startAds then feeds the adapter its ad-unit answer, and tapVideoButton works on the
 * stub view that a shown video leaves in the shared Max service.
 */
#include "tests/support/AdEnv.h"

#include "game/Main.h"
#include "game/jp/kestrova/max/Max.h"
#include "game/jp/kestrova/max/stub/MaxStub.h"
#include "game/jp/kestrova/max/stub/MaxStubVideoAdView.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/Ad/AppLovinMax.h"
#include "runtime/events/MouseEvent.h"

namespace toffil_test {

game::AdManager& makeAdManager(game::Main& main, std::vector<std::string>* calls) {
  main.adManager = std::make_shared<game::AdManager>("ja");
  auto& ads = *main.adManager;
  ads.useJishaZengamen();
  ads.useJishaWall("JishaHaikei", "JishaCloseBtn", "JishaTitle");
  // The callbacks keep the bare pointer, so the vector must outlive them; a null one records
  // nothing.
  auto record = [calls](const char* what) {
    return [calls, what](bool video, const std::string& kind) {
      if (calls) calls->push_back(std::string(what) + (video ? " video " : " still ") + kind);
    };
  };
  ads.useInterAdMC(record("start"), record("end"));
  return ads;
}

void startAds(game::AdManager& ads, const std::string& answer) {
  ads.setup(std::string("dummy-idfa"), true);
  // Must follow setup(): the answer goes straight to the adapter's success handler, with no
  // request made.
  ads.adapter()->apiSuccessHandler(answer);
}

bool tapVideoButton(game::AdManager&, const std::string& button) {
  auto max = game::Max::service();
  if (!max->stub() || !max->stub()->videoView() || !max->stub()->videoView()->parent())
    return false;
  auto look = max->stub()->videoView()->find<rt::DisplayObjectContainer>("look");
  auto target = look ? look->find(button) : nullptr;
  if (!target) return false;
  // Only MOUSE_DOWN is sent, with no release or click after it.
  target->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::MOUSE_DOWN));
  return true;
}

}  // namespace toffil_test
