// A child process flushes changing values in a loop and reports each committed flush on a pipe;
// the parent kills it with SIGKILL at random moments. After every kill the next start holds at
// least the last reported commit, all of one flush and nothing of a half one, and neither the
// save nor the backup is ever damaged.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>

#include "tests/game/system/StoreFixture.h"

namespace storetest {
namespace {

using rt::Kind;
using rt::Value;

constexpr int kRounds = 200;
constexpr int kKeys = 30;

void setRound(game::MySqlLite& so, int round) {
  so.data.set("round", Value(round));
  for (int k = 0; k < kKeys; ++k) so.data.set('k' + std::to_string(k), Value(round * 100 + k));
  rt::Array v;
  for (int i = 0; i < 137; ++i) v.push_back(Value(round + i));
  so.data.set("v", Value::vector(Kind::Int, std::move(v)));
}

int roundOf(const game::MySqlLite& so) {
  const Value* r = so.data.get("round");
  return r ? r->toInt32() : 0;
}

// The child: open the store as a new run would, then flush round after round.
[[noreturn]] void childLoop(int out) {
  auto view = std::make_shared<RecordingView>();
  auto layer = std::make_shared<game::OneSQL>("toffil", view);
  game::MySqlLite so("toffil", layer);
  for (int round = roundOf(so) + 1;; ++round) {
    setRound(so, round);
    std::int32_t report = so.flush() ? round : -1;
    if (write(out, &report, sizeof report) != sizeof report || report < 0) _exit(1);
    if (round % 5 == 0) so.backupEXE();
  }
}

using StoreKill = StoreFixture;

TEST_F(StoreKill, EveryKillLeavesTheLastReportedCommit) {
  std::mt19937 rng(20260101);
  std::uniform_int_distribution<int> delayUs(0, 60000);
  int lastReported = 0;
  int killedMidWay = 0;
  for (int round = 0; round < kRounds; ++round) {
    close();  // no SQLite connection may cross the fork
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      childLoop(fds[1]);
    }
    ::close(fds[1]);

    const auto readReports = [&](int timeoutMs) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, timeoutMs) <= 0) return false;
      std::int32_t r = 0;
      const ssize_t n = read(fds[0], &r, sizeof r);
      if (n != sizeof r) return false;
      EXPECT_GE(r, 0) << "the child's flush failed";
      if (r > lastReported) lastReported = r;
      return true;
    };
    // Even rounds kill at any moment from the start (during the open, the first-run backup or
    // a flush); odd rounds wait for a commit first, so most of their kills land mid-flush.
    const int before = lastReported;
    if (round % 2 == 1) {
      while (lastReported == before && readReports(5000)) {
      }
    }
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::microseconds(round % 2 == 1 ? delayUs(rng) / 6 : delayUs(rng));
    while (std::chrono::steady_clock::now() < deadline) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      readReports(static_cast<int>(left.count()));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself";
    while (readReports(0)) {
    }
    ::close(fds[0]);
    if (std::filesystem::exists(savePath() + "-journal")) ++killedMidWay;

    // The next run.
    view->shown.clear();
    auto& so = open();
    ASSERT_TRUE(view->shown.empty()) << "round " << round << ": " << view->shown[0].message;
    const int found = roundOf(so);
    ASSERT_GE(found, lastReported) << "round " << round << ": a reported commit was lost";
    ASSERT_LE(found, lastReported + 1) << "round " << round;
    if (found > 0) {
      for (int k = 0; k < kKeys; ++k) {
        ASSERT_EQ(so.data.get('k' + std::to_string(k))->toInt32(), found * 100 + k)
            << "round " << round << ": a half-written flush";
      }
      ASSERT_EQ((*so.data.get("v"))[136].toInt32(), found + 136) << "round " << round;
    }
    lastReported = found;
    close();
    ASSERT_EQ(quickCheckOf(savePath()), "ok") << "round " << round;
    if (std::filesystem::exists(backupPath())) {
      ASSERT_EQ(quickCheckOf(backupPath()), "ok") << "round " << round;
    }
  }
  EXPECT_GE(lastReported, kRounds / 2);  // every odd round committed at least once
  RecordProperty("killedMidTransaction", killedMidWay);
}

}  // namespace
}  // namespace storetest
