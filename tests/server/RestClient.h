#pragma once
// A player of the REST API in tests: the app launch gives the user id, the login a token, and
// every call carries the headers the game's client sends.
#include <string>
#include <vector>

#include "TestServer.h"
#include "server/Catalog.h"

namespace servertest {

struct Player {
  TestServer& s;
  std::string userId;
  std::string token;
  int idem = 0;

  explicit Player(TestServer& server, bool loggedIn = true);
  std::string common() const;  // "?app_id=225&app_ver=1.0.0&os=other&zq_user_id=..."
  Reply login();
  // A fresh token, as the game gets at each return to the title (tokens expire after a day).
  void relogin() { token = login().json()["accessToken"].asString(); }
  // A call as the game sends it: Authorization, Api-Key and a fresh Idempotency-Key.
  Reply call(const std::string& method, const std::string& pathAndQuery,
             const std::string& body = {}, const std::string& idempotencyKey = {});
  Reply dia(int diaId, const std::string& extra = {}, const std::string& key = {});
  Reply draw(int gachaId, bool multi, int diaId, const std::string& prizes,
             const std::string& key = {});
  std::pair<long long, long long> balances();  // (paid, free) as the server keeps them
  void setBalances(long long paid, long long free);
};

// The game's data files, as the server reads them.
const server::Catalog& catalog();
// A prize list of the series: one item (single) or ten, of the given ranks in slot order.
std::string prizeList(int series, const std::vector<int>& ranks);
// Ten items of the series, the tenth an R.
std::string tenPrizes(int series);

}  // namespace servertest
