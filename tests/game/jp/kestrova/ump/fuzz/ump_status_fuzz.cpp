// Any status event from the consent extension is routed without failing: at most one event
// reaches the listeners; a failure or a dismissal always does (so no consent step waits for
// ever), its error carrying the level's integer and message when the level is the JSON object,
// and (-1, "", the level) otherwise. Input: one byte for the platform, then the code, a NUL, and
// the level.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/corvalt/utility/Device.h"
#include "game/jp/kestrova/ump/ConsentForm/ConsentFormEvent.h"
#include "game/jp/kestrova/ump/ConsentForm/ConsentFormLoadEvent.h"
#include "game/jp/kestrova/ump/ConsentInformation/ConsentInformationEvent.h"
#include "game/jp/kestrova/ump/UMP.h"
#include "runtime/app/Capabilities.h"
#include "runtime/app/Trace.h"
#include "runtime/ext/ExtensionContext.h"
#include "runtime/stage/Clock.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/value/Errors.h"
#include "runtime/value/Json.h"

namespace {

using namespace game::ump;

// Each input is turned into one status event, raised on a bare native context and delivered by a
// tick of the loop to listeners that count events and keep the last error. Two small functions
// predict from the code and level whether an event and an error are due, and a mismatch aborts,
// which the fuzzer reports as a crash. The facade, registry and device state are reset for each
// input so that none depends on the one before.
class Native : public rt::ExtensionContext {};

struct Seen {
  int events = 0;
  std::optional<FormError> error;
};

// The order of the tests matters: the first prefix found settles the answer.
// "consent_info_consent_form_dismissed" stops at the first one and gives false, while
// "my_consent_form_dismissed_now" reaches the last line and gives true.
bool expectsEvent(const std::string& code) {
  if (code.empty()) return false;
  if (code.find("consent_info_") != std::string::npos)
    return code == "consent_info_update_success" || code == "consent_info_update_failure";
  if (code.find("consent_form_load_") != std::string::npos)
    return code == "consent_form_load_success" || code == "consent_form_load_failure";
  return code.find("consent_form_dismissed") != std::string::npos;
}

// A failure carries an error even with an empty level; a dismissal does so only when the level has
// text.
bool carriesError(const std::string& code, const std::string& level) {
  if (code == "consent_info_update_failure" || code == "consent_form_load_failure") return true;
  return code.find("consent_info_") == std::string::npos &&
         code.find("consent_form_load_") == std::string::npos &&
         code.find("consent_form_dismissed") != std::string::npos && !level.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte is read below, so an empty input has to leave before that.
  if (size == 0) return 0;
  static bool once = [] {
    rt::setTraceToStdout(false);
    return true;
  }();
  (void)once;
  // Kept across inputs, unlike the facade, which is made and disposed for each one.
  static rt::RunLoop loop(std::make_shared<rt::VirtualClock>(), 30);

  rt::DeviceIdentity id = rt::Capabilities::linuxIdentity();
  // An even byte gives iOS and an odd one Android, so the desktop stub is not exercised here.
  if (data[0] % 2 == 0) {
    id.os = "iPhone OS 16.1 iPhone15,2";
    id.manufacturer = "Apple iOS";
  } else {
    id.os = "Linux 5.10";
    id.manufacturer = "Android Linux";
  }
  rt::Capabilities::ScopedIdentity phone(id);
  corvalt::Device::reset();

  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto nul = rest.find('\0');
  const std::string code = rest.substr(0, nul);
  // Only the first NUL splits; later ones stay in the level. The bytes 1, 'a', 0, 'b' mean
  // Android, code "a", level "b". Without a NUL the whole rest is the code.
  const std::string level = nul == std::string::npos ? "" : rest.substr(nul + 1);

  auto native = std::make_shared<Native>();
  rt::ExtensionRegistry::install(UMP::EXTENSION_ID,
                                 [native](const std::string&) { return native; });
  auto ump = UMP::service();
  Seen seen;
  auto record = [&seen](const std::optional<FormError>& e) {
    ++seen.events;
    seen.error = e;
  };
  for (const char* t : {ConsentInformationEvent::CONSENT_INFO_UPDATE_SUCCESS,
                        ConsentInformationEvent::CONSENT_INFO_UPDATE_FAILURE}) {
    ump->on<ConsentInformationEvent>(t, [&](ConsentInformationEvent& e) { record(e.error); });
  }
  for (const char* t : {ConsentFormLoadEvent::CONSENT_FORM_LOAD_SUCCESS,
                        ConsentFormLoadEvent::CONSENT_FORM_LOAD_FAILURE}) {
    ump->on<ConsentFormLoadEvent>(t, [&](ConsentFormLoadEvent& e) { record(e.error); });
  }
  ump->on<ConsentFormEvent>(ConsentFormEvent::CONSENT_FORM_DISMISSED,
                            [&](ConsentFormEvent& e) { record(e.error); });

  native->raiseStatus(code, level);
  loop.tick();

  if (seen.events != (expectsEvent(code) ? 1 : 0)) std::abort();
  if (seen.events == 1) {
    if (seen.error.has_value() != carriesError(code, level)) std::abort();
    if (seen.error) {
      // Stays a non-object when parsing throws, so broken text and valid JSON such as [1,2] take
      // the same branch below.
      rt::Value parsed;
      try {
        parsed = rt::json::parse(level);
      } catch (const rt::Error&) {
      }
      if (parsed.isObject()) {
        if (seen.error->getOriginalErrorCode() != parsed.get("error_code").toInt32()) std::abort();
      } else if (seen.error->getOriginalErrorCode() != -1 || !seen.error->getErrorCode().empty() ||
                 seen.error->getMessage() != level) {
        std::abort();
      }
    }
  }
  ump->dispose();
  rt::ExtensionRegistry::clear();
  corvalt::Device::reset();
  return 0;
}
