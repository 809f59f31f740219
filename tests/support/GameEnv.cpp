/*
 * Boots a Main on the headless driver and gives it the in-memory store and the frame rate,
 * truncated to an integer.
 */
#include "tests/support/GameEnv.h"

#include <stdexcept>

namespace toffil_test {

rt::HeadlessDriver::Options GameEnv::options(double fps) {
  rt::HeadlessDriver::Options o;
  o.fps = fps;
  return o;
}

GameEnv::GameEnv(double fps) : driver(options(fps)), store(std::make_shared<MemoryStore>()) {
  main = driver.boot<game::Main>(game::Main::Settings::holderOnly());
  // Stops the test unless getInstance() gives the Main just booted.
  if (game::Main::getInstance() != main.get())
    throw std::logic_error("GameEnv: another Main is still alive");
  main->fps = static_cast<int>(fps);
  main->so = store;
}

GameEnv::~GameEnv() = default;

}  // namespace toffil_test
