#pragma once
// Shared by the asset library tests: the fixture library on the headless driver.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/assets/Library.h"
#include "runtime/sound/SoundLibrary.h"
#include "runtime/stage/HeadlessDriver.h"

namespace assets_test {

inline std::string fixtureDir() {
  return std::string(TOFFIL_SOURCE_DIR) + "/tests/fixtures/library";
}

// The fixture library loaded into its own instance, its sounds into their own registry.
struct LibraryTest : ::testing::Test {
  rt::HeadlessDriver driver;
  rt::SoundLibrary sounds;
  rt::Library lib;
  void SetUp() override {
    lib.setDirectory(fixtureDir());
    lib.setSoundLibrary(&sounds);
    lib.load();
  }
};

}  // namespace assets_test
