#pragma once
// Stand-in for the platform's share sheet. The desktop has nowhere to share to, so
// the sheet records what it was given, hands the image (PNG bytes) to a writer hook,
// records where the writer put it (so the game can tell the player), and closes: CLOSED arrives
// with the async completions of the next tick, as the platform's report of the sheet closing does.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/events/Event.h"

namespace rt {

class ShareEvent : public Event {
 public:
  static constexpr const char* COMPLETE = "share_complete";
  static constexpr const char* CANCELLED = "share_cancelled";
  static constexpr const char* FAILED = "share_failed";
  static constexpr const char* CLOSED = "share_closed";
  ShareEvent(std::string type, std::string activityType = "", std::string error = "")
      : Event(std::move(type)), activityType(std::move(activityType)), error(std::move(error)) {}
  std::string activityType;
  std::string error;
};

class ShareSheet : public EventDispatcher {
 public:
  struct Request {
    std::string text;
    std::optional<std::vector<std::uint8_t>> png;
    std::string url;
    // Where the writer put the image; empty when nowhere.
    std::string savedTo;
  };

  static constexpr const char* VERSION = "1.0.0";

  static ShareSheet& service();

  // The desktop stand-in shares (records); tests may switch it off.
  bool isSupported = true;
  // Receives the image of each share, PNG-encoded, and answers the file it wrote. Unset: the
  // image is only recorded.
  std::function<std::string(const std::vector<std::uint8_t>& png)> imageWriter;

  // Opens the sheet. Throws rt::Error when unsupported, as the platform's call does.
  void share(const std::string& text, std::optional<std::vector<std::uint8_t>> png = std::nullopt,
             const std::string& url = "");
  const std::vector<Request>& requests() const { return requests_; }
  // Back to the start state: supported, nothing recorded, no writer, no listeners.
  void reset();

 private:
  std::vector<Request> requests_;
};

}  // namespace rt
