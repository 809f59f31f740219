#pragma once
// The record of a service's last HTTP request, for error reports: when it was sent, how, to
// where, and what came back. Built by ApiHelper::getLastRequestInfo; its URL is already masked.
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/app/Date.h"

namespace game {

struct ApiRequestInfo {
  ApiRequestInfo(std::optional<rt::Date> date, std::optional<std::string> method,
                 std::optional<std::string> url, std::int32_t responseCode,
                 std::optional<std::string> responseData)
      : date(std::move(date)),
        method(std::move(method)),
        url(std::move(url)),
        responseCode(responseCode),
        responseData(std::move(responseData)) {}

  // When the last attempt was sent; none when no attempt is recorded.
  std::optional<rt::Date> date;
  std::optional<std::string> method;
  // As sent, the anti-cache parameter included, with secret query values masked.
  std::optional<std::string> url;
  // The HTTP status of the last attempt; -1 when none arrived.
  std::int32_t responseCode;
  // The body the loader holds (also after a failure, when the server sent one).
  std::optional<std::string> responseData;
};

}  // namespace game
