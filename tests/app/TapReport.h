#pragma once
// The real runs' check of every screen they take: run with the environment setting env(),
// toffil writes the controls a tap at their centre misses on each screenshot's screen
// (game/system/TapReach.h) and the texts the player sees there only in part
// (game/system/TextCover.h) into the report; expectNoMisses() fails the test on any and clears
// it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace toffil_test {

class TapReport {
 public:
  explicit TapReport(std::filesystem::path file) : file_(std::move(file)) {}
  // "TOFFIL_TAP_REPORT=<file>", for the run's command line; starts the report empty.
  std::string env() const {
    std::filesystem::remove(file_);
    return "TOFFIL_TAP_REPORT=" + file_.string();
  }
  void expectNoMisses() const {
    std::ifstream in(file_);
    const std::string missed((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(missed.empty())
        << "controls a tap at their centre misses, and texts seen in part:\n"
        << missed;
    std::filesystem::remove(file_);
  }

 private:
  std::filesystem::path file_;
};

}  // namespace toffil_test
