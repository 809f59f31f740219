#pragma once
// A game application object on the headless driver, for tests of the game's helpers: the
// driver's virtual clock and stage, a Main with an in-memory save store, at a chosen frame rate.
#include <memory>

#include "game/Main.h"
#include "game/system/BaseSharedObject.h"
#include "runtime/stage/HeadlessDriver.h"

namespace toffil_test {

// The save store's interface over memory; counts flushes and backups.
class MemoryStore : public game::BaseSharedObject {
 public:
  bool flush() override {
    ++flushes;
    return true;
  }
  void backupEXE() override { ++backups; }
  int flushes = 0;
  int backups = 0;
};

class GameEnv {
 public:
  explicit GameEnv(double fps = 20);
  ~GameEnv();
  GameEnv(const GameEnv&) = delete;
  GameEnv& operator=(const GameEnv&) = delete;

  rt::HeadlessDriver driver;
  std::shared_ptr<MemoryStore> store;
  std::shared_ptr<game::Main> main;

 private:
  static rt::HeadlessDriver::Options options(double fps);
};

}  // namespace toffil_test
