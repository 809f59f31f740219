/*
 * Picks the ping that is due from the flags in the shared object, sends it as a GET and settles it
 * through one of two exits: onComplete() writes the keys and flushes them, end() writes nothing.
 * Both exits test and clear inFlight_ first, so whichever of reply, error and timer comes first
 * settles the ping and a later one returns at once. so_ holds the shared object from sending to
 * settling.
 */
#include "game/system/MyDB.h"

#include "game/Main.h"
#include "game/corvalt/utility/Random.h"
#include "game/corvalt/utility/Str.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/SysUtil.h"
#include "runtime/app/Capabilities.h"
#include "runtime/app/Date.h"
#include "runtime/net/NetEvents.h"
#include "runtime/net/URLLoader.h"
#include "runtime/net/URLVariables.h"
#include "runtime/stage/Timer.h"
#include "runtime/value/Language.h"

namespace game {

MyDB::MyDB() : loader_(std::make_unique<rt::URLLoader>()) {
  loader_->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { onComplete(); });
  loader_->addEventListener(rt::IOErrorEvent::IO_ERROR, [this](rt::Event&) { end(); });
  loader_->addEventListener(rt::SecurityErrorEvent::SECURITY_ERROR, [this](rt::Event&) { end(); });
}

MyDB::~MyDB() {
  // The listeners capture this, so both sources of events are stopped before the members go.
  if (timer_) timer_->stop();
  loader_->close();
}

std::string MyDB::todayLabel() {
  const rt::Date now = rt::Date::now();
  // getMonth() counts from 0, so March gives 2 + 1, padded to "03".
  return rt::numberToString(now.getFullYear()) + "-" +
         corvalt::Str::zeroPadding(now.getMonth() + 1, 2) + "-" +
         corvalt::Str::zeroPadding(now.getDate(), 2);
}

void MyDB::_install(std::shared_ptr<BaseSharedObject> so) {
  if (inFlight_ == 1) return;
  if (!so) return;
  inFlight_ = 1;
  so_ = std::move(so);

  const std::int32_t os = rt::Capabilities::manufacturer().find("iOS") != std::string::npos ? 1 : 2;
  const rt::Value* install = so_->data.get("install");
  const bool installed =
      install != nullptr && !install->isNullish() && rt::toInt32(install->toNumber()) == 1;
  if (!installed) {
    send("ini", os, "");
    return;
  }
  const rt::Value* active = so_->data.get("active_label");
  const rt::Value* installDate = so_->data.get("install_date_label");
  const std::string activeText =
      active != nullptr && !active->isNullish() ? active->toString() : "";
  const std::string dateText =
      installDate != nullptr && !installDate->isNullish() ? installDate->toString() : "";
  // A second start on the same day finds equal labels and sends nothing. A missing install date
  // blocks the ping too, since send() would put it into the query.
  if (activeText != todayLabel() && !dateText.empty() && dateText != "undefined") {
    send("act", os, dateText);
    return;
  }
  // Nothing was due, so the mark set above is taken back; onSettled stays silent because no ping
  // was sent.
  inFlight_ = 0;
}

void MyDB::send(const std::string& mode, std::int32_t os, const std::string& installDate) {
  Main* main = Main::getInstance();
  const std::string domain = main != nullptr ? main->domain : "";
  const std::string prefix = main != nullptr ? main->appPrefix : "toffil";
  const std::int32_t appID = main != nullptr ? main->appID : 225;
  std::string url = SysUtil::hostUrl(domain, "/install/" + rt::urlEncode(prefix) + "_install.php") +
                    "?ram=" + std::to_string(corvalt::Random::range(1, 99999)) +
                    "&os=" + std::to_string(os) + "&mode=" + rt::urlEncode(mode) +
                    "&app_id=" + std::to_string(appID);
  if (mode == "act") url += "&install_date=" + rt::urlEncode(installDate);

  timer_ = std::make_unique<rt::Timer>(TIMEOUT_MS, 1);
  timer_->addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) { end(); });
  timer_->start();
  rt::URLRequest request(url);
  request.method = rt::URLRequestMethod::GET;
  loader_->load(request);
}

void MyDB::onComplete() {
  if (inFlight_ == 0) return;
  inFlight_ = 0;
  // send() creates the timer before it calls load(), so it exists by the time a reply can arrive.
  timer_->stop();
  loader_->close();
  const std::string today = todayLabel();
  const rt::Value* install = so_->data.get("install");
  // The install date is written only here, so every later "act" ping reports the day of the first
  // one.
  if (install == nullptr || install->isNullish() || rt::toInt32(install->toNumber()) != 1) {
    so_->data.set("install", 1);
    so_->data.set("install_date_label", today);
  }
  so_->data.set("active_label", today);
  so_->flush();
  if (onSettled) onSettled();
}

void MyDB::end() {
  if (inFlight_ == 0) return;
  inFlight_ = 0;
  if (timer_) timer_->stop();
  loader_->close();
  if (onSettled) onSettled();
}

}  // namespace game
