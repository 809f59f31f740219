#pragma once
// A call of the game's server client: JSON replies for the game's REST API (the maker's API
// keeps the form parser), HTTP 503 as maintenance, and log lines without the access token or
// the downloaded save.
#include <string>

#include "game/system/ServerAccess/ServerAccessRequest.h"

namespace game {

class MyServerAccessRequest : public ServerAccessRequest {
 public:
  using ServerAccessRequest::ServerAccessRequest;

  void apiResponseHandler(const std::string& api, const std::string& responseText) override;
  std::string apiFailedHandler(std::int32_t httpStatusCode) override;
  std::string responseForLog(const std::string& responseText) const override;

  // Whether the name is one of the game's REST calls.
  static bool isRestApi(const std::string& api);
};

}  // namespace game
