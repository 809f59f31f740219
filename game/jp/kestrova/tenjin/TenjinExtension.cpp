#include "game/jp/kestrova/tenjin/TenjinExtension.h"

#include "game/corvalt/core/Log.h"
#include "runtime/app/Capabilities.h"
#include "runtime/ext/ExtensionContext.h"
#include "runtime/fs/File.h"
#include "runtime/fs/FileStream.h"
#include "runtime/fs/IOError.h"
#include "runtime/value/Errors.h"

namespace game::tenjin {
namespace {

constexpr const char* kName = "TenjinExtension";

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string errorName(const std::exception& e) {
  if (dynamic_cast<const rt::ArgumentError*>(&e)) return "ArgumentError";
  if (dynamic_cast<const rt::TypeError*>(&e)) return "TypeError";
  if (dynamic_cast<const rt::IOError*>(&e)) return "IOError";
  return "Error";
}

}  // namespace

void TenjinExtension::log(const std::string& text) { corvalt::Log::logInfo(kName, text); }

std::shared_ptr<TenjinExtension> TenjinExtension::service() {
  static std::shared_ptr<TenjinExtension> instance;
  if (!instance) {
    instance = std::make_shared<TenjinExtension>();
    if (!isSupported()) log("Unsupported platform. All calls will be ignored.");
  }
  return instance;
}

bool TenjinExtension::isSupported() {
  const std::string m = rt::Capabilities::manufacturer();
  return has(m, "iOS") || has(m, "Android");
}

std::string TenjinExtension::extensionVersion() {
  try {
    const rt::File xml = rt::File(rt::ExtensionContext::getExtensionDirectory(EXTENSION_ID))
                             .resolvePath("META-INF/ANE/extension.xml");
    rt::FileStream in;
    in.open(xml, rt::FileMode::Read);
    const std::string text = in.readUTFBytes(in.bytesAvailable());
    in.close();
    const std::string open = "<versionNumber>", close = "</versionNumber>";
    const auto from = text.find(open);
    const auto to = from == std::string::npos ? from : text.find(close, from);
    if (to == std::string::npos)
      throw rt::TypeError("The package descriptor holds no versionNumber.");
    return text.substr(from + open.size(), to - from - open.size());
  } catch (const std::exception& e) {
    log("<ERROR> getExtensionVersion() @ " + errorName(e) + ": " + e.what());
    // The runtime keeps no stack traces.
    log("null");
    return "ERROR";
  }
}

void TenjinExtension::setup(const std::string& apiKey) {
  if (context_) return;
  context_ = rt::ExtensionContext::create(EXTENSION_ID);
  if (context_) context_->call("KSVTenjinSetup", apiKey);
}

void TenjinExtension::dispose() {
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
  if (context_) context_->call("KSVTenjinEventWithNameAndValue", name, std::to_string(value));
}

void TenjinExtension::updatePostbackConversionValue(std::int32_t value,
                                                    const std::string& coarseValue,
                                                    bool lockWindow) {
  if (context_)
    context_->call("KSVTenjinUpdatePostbackConversionValue", value, coarseValue, lockWindow);
}

}  // namespace game::tenjin
