/*
 * Joins the game to the consent extension, or to the stub where there is none. Calls go to the
 * stub if it exists, else to the native context, else to a fixed answer or, for the public form
 * calls, a failure event. Results come back as status events from either source through one
 * handler, which picks the error table by platform and dispatches typed events on the facade. A
 * single shared instance holds all this; setup() must run before calls can reach a source, and
 * dispose() undoes it.
 */
#include "game/jp/kestrova/ump/UMP.h"

#include <exception>
#include <typeinfo>

#include "game/corvalt/utility/Device.h"
#include "game/jp/kestrova/ExtensionVersion.h"
#include "game/jp/kestrova/ump/ConsentDebugSettings/DebugGeography.h"
#include "game/jp/kestrova/ump/ConsentForm/ConsentFormEvent.h"
#include "game/jp/kestrova/ump/ConsentForm/ConsentFormLoadEvent.h"
#include "game/jp/kestrova/ump/ConsentInformation/ConsentInformation.h"
#include "game/jp/kestrova/ump/ConsentInformation/ConsentInformationEvent.h"
#include "game/jp/kestrova/ump/ConsentInformation/ConsentStatus.h"
#include "game/jp/kestrova/ump/ConsentInformation/PrivacyOptionsRequirementStatus.h"
#include "game/jp/kestrova/ump/FormErrorCode.h"
#include "game/jp/kestrova/ump/FormStatus.h"
#include "game/jp/kestrova/ump/Log.h"
#include "game/jp/kestrova/ump/RequestErrorCode.h"
#include "game/jp/kestrova/ump/stub/UMPStub.h"
#include "runtime/ext/ExtensionContext.h"
#include "runtime/value/Errors.h"
#include "runtime/value/Json.h"

namespace game::ump {
namespace {

// Returned by reference so that service() can fill the slot and dispose() can empty it.
std::shared_ptr<UMP>& instance() {
  static std::shared_ptr<UMP> i;
  return i;
}

bool usesStub() { return !corvalt::Device::isIos() && !corvalt::Device::isAndroid(); }

const char* const NO_CONTEXT = "Context is null.";

}  // namespace

std::shared_ptr<UMP> UMP::service() {
  if (!instance()) {
    // The instance is stored before setup() runs, so a service() call made during setup finds this
    // object instead of building a second one.
    instance() = std::make_shared<UMP>();
    instance()->setup();
  }
  return instance();
}

std::string UMP::VERSION() {
  return readExtensionVersion(EXTENSION_ID, [](const std::string& error) {
    Log::logError("getExtensionVersion() @ " + error);
    // There is no stack trace to show; the second line repeats the error as a trace would begin.
    Log::logError(error);
  });
}

bool UMP::isSupported() {
  return corvalt::Device::isIos() || corvalt::Device::isAndroid() || corvalt::Device::isWindows();
}

// The stub choice is fixed here, before setup() reads it. Windows counts as supported and still
// uses the stub.
UMP::UMP() : isUseStub(usesStub()) {
  Log::setClassName("UMP");
  // Elsewhere the stub still answers (setup binds it), so the game runs on.
  if (!isSupported()) Log::logError("Unsupported platform. All calls will be ignored.");
}

UMP::~UMP() {
  if (context_) context_->dispose();
}

void UMP::setup() {
  if (context_ || stub_) return;
  // The handler holds a plain pointer to the facade, not ownership, so the facade does not keep
  // itself alive through its own listener. dispose() therefore has to remove the listener.
  auto handler = [this](rt::StatusEvent& e) { onStatusEventHandler(e); };
  if (isUseStub) {
    stub_ = std::make_shared<UMPStub>();
    listener_ = stub_->on<rt::StatusEvent>(rt::StatusEvent::STATUS, handler);
  } else {
    context_ = rt::ExtensionContext::create(EXTENSION_ID);
    // If no context could be created, both sources stay null: calls take their no-context path,
    // and a later setup() tries again.
    if (context_) listener_ = context_->on<rt::StatusEvent>(rt::StatusEvent::STATUS, handler);
  }
}

void UMP::dispose() {
  // Keeps this alive to the end of the call when the static reference was the last one.
  auto self = shared_from_this();
  if (stub_) {
    // The listener goes first, so nothing sent while the source shuts down reaches the facade.
    stub_->removeEventListener(rt::StatusEvent::STATUS, listener_);
    stub_->dispose();
    stub_.reset();
  }
  if (context_) {
    context_->removeEventListener(rt::StatusEvent::STATUS, listener_);
    context_->dispose();
    context_.reset();
  }
  ConsentInformation::dispose();
  // The comparison keeps a late dispose() on an old facade from dropping a newer instance.
  if (instance().get() == this) instance().reset();
}

std::shared_ptr<ConsentInformation> UMP::getConsentInformation() {
  return ConsentInformation::getInstance();
}

// Needs a non-null context_, which each caller checks first. The flag is separate from the
// argument because an empty string is itself a valid argument. "Show" is called as
// "jp.kestrova.UMP.Show".
rt::Value UMP::native(const std::string& operation, const std::string& argument,
                      bool withArgument) {
  const std::string name = std::string(CALL) + operation;
  return withArgument ? context_->call(name, argument) : context_->call(name);
}

// Reports the missing context through the event a caller already waits for: a load failure after a
// load, otherwise a dismissal carrying the error. It is dispatched inside the call, so listeners
// must be registered beforehand.
void UMP::dispatchNoContext(bool load) {
  FormError error(-1, "", NO_CONTEXT);
  if (load) {
    dispatchEvent(std::make_shared<ConsentFormLoadEvent>(
        ConsentFormLoadEvent::CONSENT_FORM_LOAD_FAILURE, nullptr, error));
  } else {
    dispatchEvent(
        std::make_shared<ConsentFormEvent>(ConsentFormEvent::CONSENT_FORM_DISMISSED, error));
  }
}

void UMP::loadConsentForm() {
  if (stub_) return stub_->loadConsentForm();
  if (context_) {
    native("LoadConsentForm");
    return;
  }
  dispatchNoContext(true);
}

void UMP::loadAndShowConsentFormIfRequired() {
  if (stub_) return stub_->loadAndShowConsentFormIfRequired();
  if (context_) {
    native("LoadAndShowConsentFormIfRequired");
    return;
  }
  dispatchNoContext(false);
}

void UMP::showPrivacyOptionsForm() {
  if (stub_) return stub_->showPrivacyOptionsForm();
  if (context_) {
    native("ShowPrivacyOptionsForm");
    return;
  }
  dispatchNoContext(false);
}

std::string UMP::getDebugGeography() {
  if (stub_) return stub_->getDebugGeography();
  if (context_) return DebugGeography::convert(native("GetDebugGeography").toInt32());
  return DebugGeography::DEBUG_GEOGRAPHY_DISABLED;
}

bool UMP::isTestDevice() {
  if (stub_) return stub_->isTestDevice();
  if (context_) return native("IsTestDevice").toBoolean();
  return false;
}

std::string UMP::_getConsentStatus() {
  if (stub_) return stub_->getConsentStatus();
  if (context_) return ConsentStatus::convert(native("GetConsentStatus").toInt32());
  return ConsentStatus::UNKNOWN;
}

std::string UMP::_getPrivacyOptionsRequirementStatus() {
  if (stub_) return stub_->getPrivacyOptionsRequirementStatus();
  if (context_) {
    return PrivacyOptionsRequirementStatus::convert(native("GetPrivacyOptionsRequirementStatus"));
  }
  return PrivacyOptionsRequirementStatus::UNKNOWN;
}

bool UMP::_canRequestAds() {
  if (stub_) return stub_->canRequestAds();
  if (context_) return native("CanRequestAds").toBoolean();
  return false;
}

bool UMP::_isConsentFormAvailable() {
  if (stub_) return stub_->isConsentFormAvailable();
  if (!context_) return false;
  if (corvalt::Device::isAndroid()) return native("IsConsentFormAvailable").toBoolean();
  // iOS reports a status number instead of a boolean. Status 1 becomes "available" and gives true;
  // 0, 2 and unlisted numbers give false.
  return FormStatus::convert(native("GetFormStatus").toInt32()) == FormStatus::AVAILABLE;
}

void UMP::_requestConsentInfoUpdate(const std::string& paramJson) {
  if (stub_) return stub_->requestConsentInfoUpdate(paramJson);
  if (context_) native("RequestConsentInfoUpdate", paramJson, true);
}

void UMP::_reset() {
  if (stub_) return stub_->reset();
  if (context_) native("Reset");
}

void UMP::_show() {
  if (stub_) return stub_->show();
  if (context_) native("Show");
}

FormError UMP::parseError(const std::string& level, std::string (*convert)(std::int32_t)) {
  rt::Value parsed;
  try {
    // Text that fails to parse leaves the value at its default, so it takes the same branch as
    // valid JSON that is not an object, such as [1].
    parsed = rt::json::parse(level);
  } catch (const rt::Error&) {
  }
  if (!parsed.isObject()) {
    Log::logError("parseError() @ エラー情報が JSON ではありません。level: " + level);
    return FormError(-1, "", level);
  }
  const std::int32_t code = parsed.get("error_code").toInt32();
  const rt::Value message = parsed.get("message");
  // On Android, {"error_code":2,"message":"x"} becomes (2, "internet_error", "x"). A missing or
  // null message becomes "".
  return FormError(code, convert(code), message.isNullish() ? "" : message.toString());
}

void UMP::onStatusEventHandler(const rt::StatusEvent& e) {
  // A listener may dispose the facade; it stays alive until the event is through.
  auto self = shared_from_this();
  const std::string& code = e.code();
  if (code.empty()) return;
  const bool ios = corvalt::Device::isIos();

  // The family is matched by substring and the code then exactly, so an unknown member of the
  // family is logged as an error and does not fall through to the later tests.
  if (code.find("consent_info_") != std::string::npos) {
    if (code == ConsentInformationEvent::CONSENT_INFO_UPDATE_SUCCESS) {
      dispatchEvent(std::make_shared<ConsentInformationEvent>(code));
    } else if (code == ConsentInformationEvent::CONSENT_INFO_UPDATE_FAILURE) {
      // Request failures have their own numbering on iOS, while Android uses the form error
      // numbers here too.
      dispatchEvent(std::make_shared<ConsentInformationEvent>(
          code, parseError(e.level(), ios ? &RequestErrorCode::convert : &FormErrorCode::convert)));
    } else {
      Log::logError("onStatusEventHandler() @ 不明なイベントコード。EventCode: " + code);
    }
    return;
  }
  if (code.find("consent_form_load_") != std::string::npos) {
    if (code == ConsentFormLoadEvent::CONSENT_FORM_LOAD_SUCCESS) {
      dispatchEvent(std::make_shared<ConsentFormLoadEvent>(code, std::make_shared<ConsentForm>()));
    } else if (code == ConsentFormLoadEvent::CONSENT_FORM_LOAD_FAILURE) {
      // On iOS the error code of a failed load is a form status, hence the third table. The form
      // pointer is null on failure.
      dispatchEvent(std::make_shared<ConsentFormLoadEvent>(
          code, nullptr,
          parseError(e.level(), ios ? &FormStatus::convert : &FormErrorCode::convert)));
    } else {
      Log::logError("onStatusEventHandler() @ 不明なイベントコード。EventCode: " + code);
    }
    return;
  }
  if (code.find("consent_form_dismissed") != std::string::npos) {
    std::optional<FormError> error;
    // An empty level means the form closed without an error; parsing it would turn a normal
    // dismissal into a failure.
    if (!e.level().empty()) error = parseError(e.level(), &FormErrorCode::convert);
    dispatchEvent(
        std::make_shared<ConsentFormEvent>(ConsentFormEvent::CONSENT_FORM_DISMISSED, error));
    return;
  }
  Log::logWarning("onStatusEventHandler() @ Received unsupported status event. EventCode: " + code);
}

}  // namespace game::ump
