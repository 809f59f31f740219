/*
 * Drives a test server over HTTP the way the game's client does, and reaches behind it into
 * storage where a test needs exact balances. Construction fetches the user id first, because login
 * and the later paths carry it in their query. Purchases and draws build a path and pass through
 * one method that adds the headers and the idempotency key. The prize helpers turn catalog entries
 * into the JSON body a draw posts.
 */
#include "RestClient.h"

#include <map>
#include <stdexcept>

#include "runtime/value/Json.h"
#include "server/Storage.h"

namespace servertest {

Player::Player(TestServer& server, bool loggedIn) : s(server) {
  userId = s.get("/api_v1/app_launch.php?app_id=225&app_ver=1.0.0&os=3").form().value("zq_user_id");
  if (loggedIn) token = login().json()["accessToken"].asString();
}

std::string Player::common() const {
  return "?app_id=225&app_ver=1.0.0&os=other&zq_user_id=" + userId;
}

Reply Player::login() {
  return s.get("/api/v1/user/login" + common() + "&rnd=1", {{"Api-Key", kApiKey}});
}

// Any method but "GET" is sent as a POST, and a GET drops the body. A test that passes its own key
// can repeat a request under the same key; otherwise the counter gives "key-<userId>-1", then
// "-2".
Reply Player::call(const std::string& method, const std::string& pathAndQuery,
                   const std::string& body, const std::string& idempotencyKey) {
  const httplib::Headers headers = {
      {"Authorization", "Bearer " + (token.empty() ? std::string("null") : token)},
      {"Api-Key", kApiKey},
      {"Idempotency-Key",
       idempotencyKey.empty() ? "key-" + userId + "-" + std::to_string(++idem) : idempotencyKey}};
  return method == "GET" ? s.get(pathAndQuery, headers) : s.post(pathAndQuery, body, headers);
}

// `extra` takes the place of "&news_id=0" and is appended as it stands, so it must begin with "&".
Reply Player::dia(int diaId, const std::string& extra, const std::string& key) {
  return call("POST",
              "/api/v1/user/dia" + common() + "&dia_num=0&dia_id=" + std::to_string(diaId) +
                  (extra.empty() ? "&news_id=0" : extra),
              "{}", key);
}

Reply Player::draw(int gachaId, bool multi, int diaId, const std::string& prizes,
                   const std::string& key) {
  return call("POST",
              "/api/v1/user/gacha" + common() + "&dia_num=0&dia_id=" + std::to_string(diaId) +
                  "&gacha_count_type=" + (multi ? "multi" : "once") +
                  "&gacha_id=" + std::to_string(gachaId),
              prizes, key);
}

std::pair<long long, long long> Player::balances() {
  // The pair stays (-1, -1) when the store has no account for the user.
  std::pair<long long, long long> out{-1, -1};
  s.server().storage().transact([&](server::Transaction& tx) {
    if (const auto a = tx.account(userId)) out = {a->dia, a->diaFree};
  });
  return out;
}

void Player::setBalances(long long paid, long long free) {
  s.server().storage().transact([&](server::Transaction& tx) {
    // The whole account is read and written back, so its other fields keep their values.
    auto a = tx.account(userId);
    if (!a) throw std::logic_error("no account");
    a->dia = paid;
    a->diaFree = free;
    tx.putAccount(*a);
  });
}

const server::Catalog& catalog() {
  static const server::Catalog c =
      server::Catalog::load(std::string(TOFFIL_SOURCE_DIR) + "/assets/textfile", 9 * 3600);
  return c;
}

namespace {

// Items of a series by rank, found by walking the categories and ids the client uses.
std::vector<rt::Value> itemsOf(int series, int rank) {
  std::vector<rt::Value> out;
  for (const char* category : {"cafe", "head", "body"})
    for (int id = 1; id < 200; ++id) {
      const server::Prize* p = catalog().findPrize({category, id});
      if (p && p->series == series && p->rank == rank) {
        rt::Object o;
        o.set("id", id);
        o.set("category", category);
        o.set("rank", rank);
        out.emplace_back(std::move(o));
      }
    }
  return out;
}

}  // namespace

std::string prizeList(int series, const std::vector<int>& ranks) {
  // Slot 0 stays null and the ranks fill slots 1 onward, so `ranks` may hold ten at most; unfilled
  // slots stay null.
  rt::Array slots(11, rt::Value(nullptr));
  std::map<int, std::size_t> next;
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    const auto items = itemsOf(series, ranks[i]);
    if (items.empty()) throw std::logic_error("no item of that rank");
    // Each rank has its own counter, which wraps when its items run out: ranks {1, 1, 2} take the
    // first and second items of rank 1, then the first of rank 2.
    slots[i + 1] = items[next[ranks[i]]++ % items.size()];
  }
  return rt::json::stringify(rt::Value(std::move(slots)));
}

std::string tenPrizes(int series) { return prizeList(series, {1, 1, 2, 1, 1, 3, 1, 1, 1, 2}); }

}  // namespace servertest
