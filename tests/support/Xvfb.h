#pragma once
// A private X server for window tests and benchmarks: it picks a free display itself
// (-displayfd), so parallel runs do not collide, and points DISPLAY (and SDL's video and audio
// drivers) at it for this process and the programs it starts.
//
//   test_support::Xvfb x;
//   if (!x.start()) GTEST_SKIP() << x.why();
#include <sys/types.h>

#include <string>

namespace test_support {

class Xvfb {
 public:
  Xvfb() = default;
  ~Xvfb() { stop(); }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  // Starts the server with one screen of that size; false (and why()) when it cannot.
  bool start(const std::string& screen = "800x1200x24");
  void stop();
  bool ready() const { return pid_ > 0; }
  const std::string& why() const { return why_; }

 private:
  pid_t pid_ = -1;
  std::string why_ = "no display";
};

}  // namespace test_support
