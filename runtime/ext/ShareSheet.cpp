/*
 * Records each share in requests_, after offering any image to the writer hook, and then posts
 * CLOSED to the run loop, so a listener finds the finished request already in place.
 */
#include "runtime/ext/ShareSheet.h"

#include <exception>
#include <memory>

#include "runtime/app/Trace.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/value/Errors.h"

namespace rt {

ShareSheet& ShareSheet::service() {
  static ShareSheet sheet;
  return sheet;
}

void ShareSheet::share(const std::string& text, std::optional<std::vector<std::uint8_t>> png,
                       const std::string& url) {
  if (!isSupported) throw Error("The share sheet is not supported on this device.");
  std::string savedTo;
  if (png && imageWriter) {
    // A writer that fails is the sheet failing; the sheet still reports closing.
    try {
      savedTo = imageWriter(*png);
    } catch (const std::exception& e) {
      // savedTo stays empty after this, and the share is still recorded.
      trace(std::string("[ShareSheet] image not written: ") + e.what());
    }
  }
  // The image is moved only here because the writer above still had to read it.
  requests_.push_back(Request{text, std::move(png), url, std::move(savedTo)});
  RunLoop::current().post(
      [this] { dispatchEvent(std::make_shared<ShareEvent>(ShareEvent::CLOSED)); });
}

void ShareSheet::reset() {
  isSupported = true;
  imageWriter = nullptr;
  requests_.clear();
  removeAllEventListeners();
}

}  // namespace rt
