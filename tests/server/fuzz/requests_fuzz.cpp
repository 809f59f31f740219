// Any bytes, read as a request, decode without throwing, and every endpoint answers them with
// a status; decoded form pairs encode and decode back to the same pairs; integers read back.
// Input: byte 0 picks the method, byte 1 the path; the rest is query, "\n", header lines
// ("Name: value"), "\n\n", body.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "server/Catalog.h"
#include "server/Decode.h"
#include "server/Endpoints.h"
#include "server/Secrets.h"
#include "server/Server.h"
#include "server/Storage.h"

namespace {

// The second input byte, modulo the 21 entries, picks the path: 20 and 41 both give "/nowhere", 21
// wraps to the first. Adding, removing or reordering entries changes the path that an already
// saved input reaches.
constexpr const char* kPaths[] = {
    "/api_v1/app_launch.php",      "/api_v1/get_time.php",       "/api_v1/send_debug_data.php",
    "/install/toffil_install.php", "/ikou_ver2/get_savekey.php", "/ikou_ver2/save_json.php",
    "/ikou_ver2/save_can.php",     "/api/v1/user/login",         "/api/v1/user/dia",
    "/api/v1/user/gacha",          "/api/v1/save/password",      "/api/v1/save/upload",
    "/api/v1/save/download",       "/api/v1/save/lock",          "/api/v1/message/inquiry",
    "/api/v1/message/list",        "/api_v1/get_max.php",        "/api_v1/send_event_ver2.php",
    "/api/v1/firebase_token",      "/prof/index_ver3.php",       "/nowhere"};

struct World {
  server::Config config;
  server::Clock clock;
  server::Switches switches;
  std::unique_ptr<server::Storage> storage = server::openSqliteStorage("");
  server::Catalog catalog = server::Catalog::load(TOFFIL_DATA_DIR, 9 * 3600);
  // Declared last, so it is destroyed before the storage and catalog it was built from.
  std::unique_ptr<server::Endpoints> endpoints;
  World() {
    config.apiKey = "fuzz-key";
    // A fixed time, so that an answer does not depend on when the fuzzer runs.
    clock.set(1798254000);
    endpoints = std::make_unique<server::Endpoints>(config, clock, switches, *storage, catalog);
  }
};

// Runs each decoder on the same raw text and aborts when a result breaks its rule, since an abort
// is what the fuzzer records as a crash.
void checkDecoding(std::string_view text) {
  const auto pairs = server::decodeForm(text);
  if (pairs.size() > server::kMaxPairs) std::abort();
  // The round trip is checked only below the cap; a list of exactly kMaxPairs skips it.
  if (pairs.size() < server::kMaxPairs && server::decodeForm(rt::encodeForm(pairs)) != pairs)
    std::abort();
  if (const auto v = server::parseInteger(text))
    if (server::parseInteger(std::to_string(*v)) != v) std::abort();
  // "Bearer " is seven characters with its space. A shorter text gives a shorter substr, which
  // cannot match, so a token from it aborts.
  if (const auto token = server::bearerToken(text))
    if (token->empty() || text.substr(0, 7) != "Bearer ") std::abort();
  if (const auto slots = server::decodePrizeList(text))
    if (slots->size() != server::kPrizeSlots || (*slots)[0]) std::abort();
  (void)server::maskQuery(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first call and kept for the whole process, so what one request stores can still
  // be there for the next.
  static World world;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  checkDecoding(input);
  if (size < 2) return 0;

  server::HttpRequest req;
  req.method = data[0] % 2 == 0 ? "GET" : "POST";
  req.path = kPaths[data[1] % std::size(kPaths)];
  std::string_view rest = input.substr(2);
  // Without a newline substr(0, npos) takes all the rest as query, and headers and body stay
  // empty.
  const std::size_t queryEnd = rest.find('\n');
  req.rawQuery = std::string(rest.substr(0, queryEnd));
  if (queryEnd != std::string_view::npos) {
    rest.remove_prefix(queryEnd + 1);
    // The search starts after the query's newline, so a body without headers needs three newlines:
    // "q\n\n\nbody" gives an empty head and "body", while "q\n\nbody" gives no body.
    const std::size_t headEnd = rest.find("\n\n");
    std::string_view head = rest.substr(0, headEnd);
    req.body =
        headEnd == std::string_view::npos ? std::string() : std::string(rest.substr(headEnd + 2));
    while (!head.empty()) {
      const std::size_t eol = head.find('\n');
      const std::string_view line = head.substr(0, eol);
      // Splits at the first ": ", so "a: b: c" is name "a" and value "b: c"; a line without one is
      // dropped.
      const std::size_t colon = line.find(": ");
      if (colon != std::string_view::npos)
        req.headers.push_back(
            {std::string(line.substr(0, colon)), std::string(line.substr(colon + 2))});
      if (eol == std::string_view::npos) break;
      head.remove_prefix(eol + 1);
    }
  }
  const server::HttpResponse res = world.endpoints->respond(req);
  if (res.status < 200 || res.status > 599) std::abort();
  return 0;
}
