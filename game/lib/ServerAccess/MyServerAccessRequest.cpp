#include "game/lib/ServerAccess/MyServerAccessRequest.h"

#include <stdexcept>

#include "game/lib/ServerAccess/MyApi.h"
#include "game/lib/ServerAccess/MyApiResult.h"
#include "runtime/value/Json.h"

namespace game {

namespace {

// Replaces the token by a mask and the downloaded save by its length, at any depth.
void maskForLog(rt::Value& v) {
  if (v.isObject()) {
    for (auto& [key, member] : v.object()) {
      if (key == "accessToken" && member.isString()) {
        member = rt::Value("***");
      } else if (key == "saveData" && member.isString()) {
        member = rt::Value('(' + std::to_string(member.asString().size()) + " bytes)");
      } else {
        maskForLog(member);
      }
    }
  } else if (v.isList()) {
    for (auto& element : v.list()) maskForLog(element);
  }
}

constexpr std::size_t kLoggedTextMax = 300;

}  // namespace

bool MyServerAccessRequest::isRestApi(const std::string& api) {
  for (const char* name :
       {MyApi::LOGIN, MyApi::GACHA, MyApi::DIA, MyApi::SAVE_UPLOAD, MyApi::SAVE_DOWNLOAD,
        MyApi::SAVE_LOCK, MyApi::SAVE_PASSWORD, MyApi::MESSAGE_INQUIRY, MyApi::MESSAGE_LIST})
    if (api == name) return true;
  return false;
}

void MyServerAccessRequest::apiResponseHandler(const std::string& api,
                                               const std::string& responseText) {
  if (!isRestApi(api)) {
    ServerAccessRequest::apiResponseHandler(api, responseText);
    return;
  }
  if (responseText.empty())
    throw std::runtime_error("取得データが空。Api: " + api + ", Res: " + responseText);
  rt::Value reply = rt::json::parse(responseText);  // throws on a text that is not JSON
  if (!reply.isObject())
    throw std::runtime_error("取得データが JSON オブジェクトではない。Api: " + api);
  const rt::Value* code = reply.object().get("code");
  // Only a JSON number names a result; a code written as text is another error.
  const double n = code != nullptr && code->isNumeric() ? code->asNumber() : -1;
  if (n == 200)
    setApiResult(MyApiResult::SUCCESS);
  else if (n == 201)
    setApiResult(MyApiResult::LOCK_ERROR);
  else if (n == 1400)
    setApiResult(MyApiResult::USER_NOT_FOUND);
  else
    setApiResult(MyApiResult::OTHER_ERROR);
  setApiResponseData(std::move(reply));
}

std::string MyServerAccessRequest::apiFailedHandler(std::int32_t httpStatusCode) {
  return httpStatusCode == 503 ? MyApiResult::MAINTENANCE : MyApiResult::NETWORK_ERROR;
}

std::string MyServerAccessRequest::responseForLog(const std::string& responseText) const {
  if (!isRestApi(api())) return responseText;
  try {
    rt::Value reply = rt::json::parse(responseText);
    maskForLog(reply);
    return rt::json::stringify(reply);
  } catch (const std::exception&) {
    // Not JSON: nothing to find a secret in, but no reason to show all of it either.
    return responseText.substr(0, kLoggedTextMax);
  }
}

}  // namespace game
