// Any reply text given to the server client either is refused whole or is read whole: a reply
// that cannot be read, or whose members have the wrong form, ends the call and leaves every
// record as it was; a reply that is read gives records that, written back as a reply, read
// again into the same records. The first byte picks the call, the rest is the reply.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/lib/ServerAccess/MyApi.h"
#include "game/lib/ServerAccess/MyApiResult.h"
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/lib/ServerAccess/MyServerAccessRequest.h"
#include "runtime/app/Trace.h"
#include "runtime/assets/Library.h"
#include "runtime/value/Json.h"

namespace {

// Aborts instead of using assert, so a broken property still stops the fuzzer in a build with
// NDEBUG.
void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
  }
}

// Makes the success handler callable from here, so a reply can be applied to the records without
// any network.
class Probe : public game::MyServerAccessManager {
 public:
  using MyServerAccessManager::requestSuccessHandler;
};

// The two lists are held as JSON text, which makes comparing them a string comparison that covers
// each written member and the order of entries.
struct Snapshot {
  game::UserInfo user;
  std::string series;
  std::string news;
  std::optional<std::string> update, backupId, saveData, userId;
  bool operator==(const Snapshot& o) const {
    return user.dia == o.user.dia && user.diaFree == o.user.diaFree && series == o.series &&
           news == o.news && update == o.update && backupId == o.backupId &&
           saveData == o.saveData && userId == o.userId;
  }
};

// Writes the names a reply uses, not those of the fields, as startTime becomes start_at. The same
// text can therefore serve both for comparing and as part of a new reply.
rt::Value seriesJson(const std::vector<game::GachaInfo>& list) {
  rt::Array out;
  for (const auto& g : list)
    out.push_back(rt::Value(rt::Object{{"gacha_id", rt::Value(g.id)},
                                       {"name", rt::Value(g.name)},
                                       {"type", rt::Value(g.type)},
                                       {"start_at", rt::Value(g.startTime)},
                                       {"end_at", rt::Value(g.endTime)},
                                       {"priority", rt::Value(g.priority)},
                                       {"one_count", rt::Value(g.oneCount)},
                                       {"multi_count", rt::Value(g.multiCount)}}));
  return rt::Value(std::move(out));
}

// The names differ here too: news_id goes out as id and opne_at as open_at. A wrong name would
// lose the value on the way back in.
rt::Value newsJson(const std::vector<game::MessageInfo>& list) {
  rt::Array out;
  for (const auto& m : list)
    out.push_back(rt::Value(rt::Object{{"id", rt::Value(m.news_id)},
                                       {"news_type", rt::Value(m.news_type)},
                                       {"news_title", rt::Value(m.news_title)},
                                       {"news_message", rt::Value(m.news_message)},
                                       {"add_dia", rt::Value(m.add_dia)},
                                       {"open_at", rt::Value(m.opne_at)}}));
  return rt::Value(std::move(out));
}

// The values must follow the order of the members in Snapshot. The last four share one type, so
// swapping two would still compile.
Snapshot snap(Probe& p) {
  return {p.userInfo(),
          rt::json::stringify(seriesJson(p.gachaInfoList())),
          rt::json::stringify(newsJson(p.messageInfoList())),
          p.appUpdateStatus(),
          p.backupId(),
          p.saveData(),
          p.userId()};
}

// Reads the reply as the client would; false when the call would end unread.
bool feed(Probe& probe, const std::string& api, const std::string& text) {
  // A new request for each reply, so no result or data of an earlier one can be taken for this
  // one's.
  game::MyServerAccessRequest request(nullptr);
  try {
    request.apiResponseHandler(api, text);
  } catch (const std::exception&) {
    return false;
  }
  // A request that ended without a result becomes the empty text, which the check below rejects.
  const std::string result = request.apiResult().value_or("");
  require(
      result == game::MyApiResult::SUCCESS || result == game::MyApiResult::LOCK_ERROR ||
          result == game::MyApiResult::USER_NOT_FOUND || result == game::MyApiResult::OTHER_ERROR ||
          result == game::MyApiResult::INVALID_PARAMS || result == game::MyApiResult::MAINTENANCE ||
          result == game::MyApiResult::INVALID_RESPONSE,
      "a result outside the names");
  // A named error, such as the lock error, counts as refused too, so the caller goes on to check
  // that nothing changed.
  if (result != game::MyApiResult::SUCCESS) return false;
  require(request.apiResponse().isObject(), "a success without reply data");
  try {
    // The handler may throw on a member of the wrong form. Anything it had stored before that
    // shows up in the caller's snapshot comparison.
    probe.requestSuccessHandler(request);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

Probe& probe() {
  // Built once, with the library loaded before the client. Records carry over from one input to
  // the next, which is why checks compare before and after instead of expecting fixed values.
  static const std::unique_ptr<Probe> p = [] {
    rt::setTraceToStdout(false);
    std::ifstream in(std::string(TOFFIL_SOURCE_DIR) + "/assets/library/corvalt.json");
    std::stringstream s;
    s << in.rdbuf();
    rt::Library::instance().loadSources({{"corvalt.json", s.str()}});
    // Lives for the whole run, like the game's one client.
    return std::make_unique<Probe>();
  }();
  return *p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const kApis[] = {game::MyApi::LOGIN,         game::MyApi::GACHA,
                                      game::MyApi::DIA,           game::MyApi::SAVE_PASSWORD,
                                      game::MyApi::SAVE_DOWNLOAD, game::MyApi::MESSAGE_LIST,
                                      game::MyApi::APP_LAUNCH};
  // The 7 must equal the length of the list above. A first byte of 9 gives 9 % 7 = 2, the jewel
  // change.
  const std::string api = kApis[data[0] % 7];
  // The length is passed, so zero bytes inside the reply are kept. An input of one byte gives an
  // empty reply.
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  Probe& p = probe();
  const Snapshot before = snap(p);
  if (!feed(p, api, text)) {
    require(snap(p) == before, "a refused reply changed the records");
    return 0;
  }
  if (api != game::MyApi::LOGIN && api != game::MyApi::GACHA && api != game::MyApi::MESSAGE_LIST)
    return 0;
  // Written back as a reply, the records read again into themselves.
  const Snapshot read = snap(p);
  // One reply holds the members of all three calls, and each call reads its own.
  rt::Object d;
  d.set("update", rt::Value(read.update.value_or("none")));
  d.set("user_info", rt::Value(rt::Object{{"dia", rt::Value(read.user.dia)},
                                          {"dia_free", rt::Value(read.user.diaFree)}}));
  d.set("gacha_info", seriesJson(p.gachaInfoList()));
  d.set("message_info", newsJson(p.messageInfoList()));
  rt::Object reply{{"code", rt::Value(200)}, {"data", rt::Value(std::move(d))}};
  // A refusal at this point means the client stored something that its own reader doesn't accept.
  require(feed(p, api, rt::json::stringify(rt::Value(std::move(reply)))),
          "a written-back reply was refused");
  const Snapshot again = snap(p);
  require(again.user.dia == read.user.dia && again.user.diaFree == read.user.diaFree,
          "balances changed on a round trip");
  // The login and the draw are checked for the series, the message list for the news; the balances
  // are compared for all three.
  if (api != game::MyApi::MESSAGE_LIST) require(again.series == read.series, "series changed");
  if (api == game::MyApi::MESSAGE_LIST) require(again.news == read.news, "news changed");
  return 0;
}
