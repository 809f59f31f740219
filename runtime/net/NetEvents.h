#pragma once
// The events a loader sends: the HTTP status of a reply, and the two failures.
// IOErrorEvent is shared with file loads.
#include <string>
#include <vector>

#include "runtime/events/Event.h"
#include "runtime/net/URLRequest.h"

namespace rt {

class HTTPStatusEvent : public Event {
 public:
  static constexpr const char* HTTP_STATUS = "httpStatus";

  HTTPStatusEvent(std::string type, int status, std::vector<URLRequestHeader> responseHeaders = {},
                  std::string responseURL = {})
      : Event(std::move(type)),
        status(status),
        responseHeaders(std::move(responseHeaders)),
        responseURL(std::move(responseURL)) {}

  // 0 when no reply arrived.
  int status;
  // In the order the server sent them.
  std::vector<URLRequestHeader> responseHeaders;
  // The URL that answered, after redirects.
  std::string responseURL;
};

class ErrorEvent : public Event {
 public:
  static constexpr const char* ERROR = "error";

  ErrorEvent(std::string type, std::string text, int errorID = 0)
      : Event(std::move(type)), text(std::move(text)), errorID(errorID) {}

  std::string text;
  int errorID;
};

class IOErrorEvent : public ErrorEvent {
 public:
  static constexpr const char* IO_ERROR = "ioError";
  using ErrorEvent::ErrorEvent;
  explicit IOErrorEvent(std::string text, int errorID = 0)
      : ErrorEvent(IO_ERROR, std::move(text), errorID) {}
};

class SecurityErrorEvent : public ErrorEvent {
 public:
  static constexpr const char* SECURITY_ERROR = "securityError";
  using ErrorEvent::ErrorEvent;
  explicit SecurityErrorEvent(std::string text, int errorID = 0)
      : ErrorEvent(SECURITY_ERROR, std::move(text), errorID) {}
};

}  // namespace rt
