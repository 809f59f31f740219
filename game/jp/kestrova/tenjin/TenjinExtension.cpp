/*
 * Forwards attribution calls to a native extension through one shared object. setup() must come
 * first, because it opens the context that the other operations test before calling; dispose()
 * closes it, after which setup() may open a new one. Platform support is only logged here, not
 * used to block a call.
 */
#include "game/jp/kestrova/tenjin/TenjinExtension.h"

#include "game/corvalt/core/Log.h"
#include "game/jp/kestrova/ExtensionVersion.h"
#include "runtime/app/Capabilities.h"
#include "runtime/ext/ExtensionContext.h"
#include "runtime/value/Errors.h"

namespace game::tenjin {
namespace {

constexpr const char* kName = "TenjinExtension";

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

void TenjinExtension::log(const std::string& text) { corvalt::Log::logInfo(kName, text); }

// Creation and the unsupported-platform message share one branch, so the message is logged at most
// once per run.
std::shared_ptr<TenjinExtension> TenjinExtension::service() {
  static std::shared_ptr<TenjinExtension> instance;
  if (!instance) {
    instance = std::make_shared<TenjinExtension>();
    if (!isSupported()) log("Unsupported platform. All calls will be ignored.");
  }
  return instance;
}

bool TenjinExtension::isSupported() {
  // A substring test, so the manufacturer text may hold more than the platform's name.
  const std::string m = rt::Capabilities::manufacturer();
  return has(m, "iOS") || has(m, "Android");
}

std::string TenjinExtension::extensionVersion() {
  return readExtensionVersion(EXTENSION_ID, [](const std::string& error) {
    log("<ERROR> getExtensionVersion() @ " + error);
    // The runtime keeps no stack traces.
    log("null");
  });
}

void TenjinExtension::setup(const std::string& apiKey) {
  // While a context is open a second call is ignored, even with a different key. If create gave no
  // context, a later call tries again.
  if (context_) return;
  context_ = rt::ExtensionContext::create(EXTENSION_ID);
  if (context_) context_->call("KSVTenjinSetup", apiKey);
}

void TenjinExtension::dispose() {
  // The context is closed explicitly before the reference is dropped; a repeated dispose() does
  // nothing.
  if (context_) context_->dispose();
  context_.reset();
}

void TenjinExtension::setAppStoreType(const std::string& storeType) {
  if (context_) context_->call("KSVTenjinSetAppStoreType", storeType);
}

void TenjinExtension::debugLogs() {
  if (context_) context_->call("KSVTenjinDebugLogs");
}

void TenjinExtension::optIn() {
  if (context_) context_->call("KSVTenjinOptIn");
}

void TenjinExtension::optOut() {
  if (context_) context_->call("KSVTenjinOptOut");
}

bool TenjinExtension::optInOutUsingCMP() {
  // Without a context the answer is false, which a caller cannot tell from a false given by the
  // extension.
  if (!context_) return false;
  return context_->call("KSVTenjinOptInOutUsingCMP").toBoolean();
}

void TenjinExtension::connect() {
  if (context_) context_->call("KSVTenjinConnect");
}

void TenjinExtension::eventWithName(const std::string& name) {
  if (context_) context_->call("KSVTenjinEventWithValue", name);
}

void TenjinExtension::eventWithNameAndValue(const std::string& name, std::int32_t value) {
  // The value travels as decimal text, so 5 is sent as "5", unlike the conversion value below,
  // which is passed as a number.
  if (context_) context_->call("KSVTenjinEventWithNameAndValue", name, std::to_string(value));
}

void TenjinExtension::updatePostbackConversionValue(std::int32_t value,
                                                    const std::string& coarseValue,
                                                    bool lockWindow) {
  if (context_)
    context_->call("KSVTenjinUpdatePostbackConversionValue", value, coarseValue, lockWindow);
}

}  // namespace game::tenjin
