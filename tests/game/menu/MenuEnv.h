#pragma once
// The main screen after the tutorial with toffil-server in process: the game-server client
// logged in to it, so the menu's news, presents and support mail make real requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/MainScene.h"
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/pop/BasePop.h"
#include "runtime/display/TextField.h"
#include "server/Server.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace menutest {

inline constexpr const char* kApiKey = "3b0e5a2c-91d4-4f7e-b6a8-0c2d4e6f8a1b";
inline constexpr long long kNoon = 1798254000;

class MenuEnv : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Lets the server answer what the last frames sent, then delivers it.
  void settle();
  game::MainScene& scene() { return *e.scene; }
  game::BasePop* pop(game::MainScene::Slot no) { return e.scene->pop(no).get(); }
  template <class T>
  T& popAs(game::MainScene::Slot no) {
    auto* p = dynamic_cast<T*>(pop(no));
    if (!p) throw std::logic_error("slot holds no dialog of that class");
    return *p;
  }
  // Taps a control below a dialog's body, then runs frames until the dialog's answer is done.
  void tapIn(game::MainScene::Slot no, const std::string& path, int frames = 2);
  // Opens the menu by the header's menu button and lets its open animation end.
  void openMenu();
  // Lets open and close animations end.
  void untilStill() { e.frames(14); }
  std::string text(game::MainScene::Slot no, const std::string& path);
  std::size_t requests(const std::string& path) const;

  mainscenetest::MainSceneEnv e;
  std::unique_ptr<server::Server> srv;
};

}  // namespace menutest
