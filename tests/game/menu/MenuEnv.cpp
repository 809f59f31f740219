/*
 * Puts the main screen and a real server into one process and gives menu tests the steps to drive
 * them. SetUp starts the server, logs the client in and only then starts the scene, so the dialogs
 * have a login for their requests. A tap may leave a request in flight, so a test calls settle()
 * before it looks at what the reply changed.
 */
#include "tests/game/menu/MenuEnv.h"

#include "game/Main.h"
#include "game/clips/challenge/registerBonusClips.h"
#include "game/clips/game/registerMiniGameClips.h"
#include "game/clips/story/registerStoryClips.h"
#include "runtime/assets/Library.h"
#include "runtime/net/HttpTransfers.h"

namespace menutest {

void MenuEnv::SetUp() {
  // The page viewer's symbol is bound with the delivery run's clips.
  game::registerMiniGameClips(rt::Library::instance());
  game::registerStoryClips(rt::Library::instance());
  game::registerBonusClips(rt::Library::instance());
  server::Config config;
  config.apiKey = kApiKey;
  srv = std::make_unique<server::Server>(config);
  srv->start();
  srv->clock().set(kNoon);
  auto& m = *e.env.main;
  m.domain = srv->baseUrl();
  m.apiServer = srv->baseUrl();
  m.apiKey = kApiKey;
  m.serverAccess = std::make_shared<game::MyServerAccessManager>();
  bool in = false;
  m.serverAccess->login([&](const std::string&) { in = true; },
                        [](const std::string& r, const game::ApiRequestInfo&) {
                          ADD_FAILURE() << "login failed: " << r;
                        });
  // Login may take several round trips; the loop ends once the callback sets the flag and gives up
  // after six.
  for (int i = 0; i < 6 && !in; ++i) settle();
  ASSERT_TRUE(in);
  e.preset(mainscenetest::Preset::AllOpen);
  // Through the scene controller, so the Back key reaches the scene.
  e.start();
  e.pastOpening();
}

void MenuEnv::TearDown() {
  // Replies held back by a test are let go first, so that the pump can drain them while the server
  // still runs.
  if (srv) srv->switches().releaseHeld();
  rt::net::pumpUntilIdle(3000);
  e.frames(1);
  if (srv) srv->stop();
}

void MenuEnv::settle() {
  e.frames(1);
  rt::net::pumpUntilIdle(3000);
  e.frames(2);
}

void MenuEnv::tapIn(game::MainScene::Slot no, const std::string& path, int frames) {
  auto* p = pop(no);
  if (!p) throw std::logic_error("no dialog in the slot");
  e.tapOn(p->get<rt::DisplayObject>("mc_dialog." + path));
  e.frames(frames);
}

void MenuEnv::openMenu() {
  e.tap("headerTop.menuButton");
  e.frames(2);
  untilStill();
}

std::string MenuEnv::text(game::MainScene::Slot no, const std::string& path) {
  auto* p = pop(no);
  if (!p) throw std::logic_error("no dialog in the slot");
  return p->get<rt::TextField>("mc_dialog." + path)->text();
}

std::size_t MenuEnv::requests(const std::string& path) const {
  std::size_t n = 0;
  for (const auto& r : srv->requests())
    if (r.path == path) ++n;
  return n;
}

}  // namespace menutest
