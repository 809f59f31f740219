#pragma once
// The one gateway to the ad-mediation SDK. On a phone every operation is one call of the native
// extension "jp.kestrova.Max" with fixed arguments; on the desktop build the same operations go
// to the dummy-ad stub, which answers with the same status events. Each status event becomes a
// MaxEvent dispatched from here, of the type of its code. The facade holds no ad rules.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/events/Event.h"

namespace rt {
class ExtensionContext;
}

namespace game {

class MaxAdViewPosition;
class MaxStub;

class Max : public rt::EventDispatcher {
 public:
  static constexpr const char* EXTENSION_ID = "jp.kestrova.Max";

  // The single facade, made at the first use (idle until setup).
  static std::shared_ptr<Max> service();
  // Phones and the desktop build; elsewhere the facade would ignore every call.
  static bool isSupported();
  // The version in the extension's package descriptor; "ERROR" when it cannot be read.
  static std::string extensionVersion();

  Max();
  ~Max() override;

  // Binds the facade once: the desktop build to a stub drawing on the display root, a phone to
  // the extension. Throws rt::Error when the extension context cannot be opened. The stub's ads
  // are drawn at the size a phone 400 points wide shows them (640 logical units over 400
  // points): a banner of 512 × 80, the height by which the footer drops when ads are off.
  void setup(const std::shared_ptr<rt::DisplayObjectContainer>& stage, double stubRVDelaySec = 5,
             double stubAdScale = 1.6);
  // Releases the binding; the next service() is a fresh, idle facade.
  void dispose();

  bool isUseStub() const { return isUseStub_; }
  // The stub while the desktop build uses it (for its views), else null.
  const std::shared_ptr<MaxStub>& stub() const { return stub_; }

  void initializeSdk(bool enableVerboseLogging = false);
  bool isInitializedSdk();
  void setHasUserConsent(bool hasUserConsent);
  void setIsAgeRestrictedUser(bool isAgeRestrictedUser);
  void setDoNotSell(bool doNotSell);
  void setConsentFlowSettings(bool showFlow, const std::string& privacyPolicyUrl,
                              const std::string& termsOfServiceUrl = "");
  void setDebugUserGeographyGDPR();
  bool isMuted();
  void setMute(bool enable);
  void showMediationDebugger();
  void setCreativeDebuggerEnabled(bool enable);

  void initInterstitialAd(const std::string& adUnitID);
  bool isReadyInterstitialAd();
  void loadInterstitialAd();
  bool showInterstitialAd();

  void initRewardedAd(const std::string& adUnitID);
  bool isReadyRewardedAd();
  void loadRewardedAd();
  bool showRewardedAd();

  void createBanner(const std::string& adUnitId, const MaxAdViewPosition& bannerPosition);
  void showBanner(const std::string& adUnitId);
  void hideBanner(const std::string& adUnitId);
  void destroyBanner(const std::string& adUnitId);

  void createMRec(const std::string& adUnitId);
  // pctWidth: the rectangle's width over the display's; the centre in screen pixels (a
  // fraction is cut).
  void updateMRecPosition(const std::string& adUnitId, double pctWidth, double centerX,
                          double centerY);
  void showMRec(const std::string& adUnitId);
  void hideMRec(const std::string& adUnitId);
  void destroyMRec(const std::string& adUnitId);

 private:
  static void log(const std::string& text);
  void release();
  void onStatus(rt::Event& e);
  // Calls "jp.kestrova.Max." + name on the extension; false when there is none.
  template <class... A>
  bool callBool(const char* name, A&&... args);
  template <class... A>
  void call(const char* name, A&&... args);

  std::shared_ptr<rt::ExtensionContext> context_;
  std::shared_ptr<MaxStub> stub_;
  rt::ListenerId statusId_ = 0;
  bool isUseStub_ = false;
  bool disposed_ = false;
};

}  // namespace game
