#pragma once
// The server's endpoints: each path's handler turns one decoded request into an Answer, which
// the switches may then bend (a status, a "code", a "result", members left out, another body).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "runtime/value/Value.h"
#include "server/Clock.h"
#include "server/Decode.h"
#include "server/Http.h"
#include "server/Switches.h"

namespace server {

class Storage;
class Transaction;
struct Config;

struct Answer {
  enum class Kind { Form, Json, Text };
  Kind kind = Kind::Text;
  int status = 200;
  Pairs form;
  rt::Value json;
  std::string text;
  std::string contentType = "text/plain; charset=utf-8";

  static Answer formOf(Pairs pairs);
  static Answer jsonOf(rt::Value value, int status = 200);
  static Answer textOf(int status, std::string text,
                       std::string contentType = "text/plain; charset=utf-8");
  static Answer html(std::string page);
};

// One request, decoded once.
struct Call {
  const HttpRequest& request;
  Params query;
  std::int64_t now;
};

class Endpoints {
 public:
  Endpoints(const Config& config, Clock& clock, Switches& switches, Storage& storage);

  // The answer of the path's handler with the switch (if any) applied.
  HttpResponse respond(const HttpRequest& request);

 private:
  using Handler = std::function<Answer(Endpoints&, const Call&)>;
  struct Route {
    const char* method;
    Handler handler;
  };

  // The maker's form API, the install ping and the older transfer scripts.
  Answer appLaunch(const Call& call);
  Answer getTime(const Call& call);
  Answer sendDebugData(const Call& call);
  Answer install(const Call& call);
  Answer legacyKey(const Call& call);
  Answer legacyUpload(const Call& call);
  Answer legacyWithdraw(const Call& call);

  static HttpResponse serialise(const Answer& answer);
  static void applyFault(const Fault& fault, Answer& answer);

  const Config& config_;
  Clock& clock_;
  Switches& switches_;
  Storage& storage_;
  std::map<std::string, Route> routes_;
};

}  // namespace server
