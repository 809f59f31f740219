// The toffil-server executable: the printed URL, the key from the environment, the end on a
// signal or with the process that started it, a store that survives a restart, and no secret
// in what it writes.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

using servertest::kApiKey;

// The server run with its stdout and stderr as `tag`.out and `tag`.err in the test's folder.
struct Child : testsupport::ChildProcess {
  // The tag names both output files, so children that share a folder and run together need
  // different tags.
  Child(const std::vector<std::string>& args, const testsupport::TempDir& dir,
        const std::string& tag, const std::vector<std::string>& env = {})
      : ChildProcess(args, dir.file(tag + ".out"), dir.file(tag + ".err"), env) {}
};

using testsupport::portOf;

// Returns the user id the server answers with, or an empty string when no reply comes. Passing an
// id asks the server to launch as that user.
std::string launch(int port, const std::string& userId = {}) {
  httplib::Client c("127.0.0.1", port);
  c.set_connection_timeout(2);
  auto r = c.Get("/api_v1/app_launch.php?app_id=225&os=3" +
                 (userId.empty() ? std::string() : "&zq_user_id=" + userId));
  return r ? server::Params::fromText(r->body).value("zq_user_id") : std::string();
}

TEST(ServerProcess, PrintsItsUrlServesAndEndsOnSigtermKeepingItsStore) {
  testsupport::TempDir dir;
  const std::string db = dir.file("server.db");
  std::string userId, token;
  {
    // Port 0 lets the system pick a free port, so the real one has to be read from the line the
    // server prints. The key comes from the environment here and from an option in the second run.
    Child server({TOFFIL_SERVER_EXE, "--port", "0", "--db", db}, dir, "first",
                 {std::string("TOFFIL_API_KEY=") + kApiKey});
    const int port = portOf(server.firstLine());
    ASSERT_GT(port, 0);
    userId = launch(port);
    ASSERT_EQ(userId.size(), 16u);
    httplib::Client c("127.0.0.1", port);
    auto login =
        c.Get("/api/v1/user/login?app_id=225&zq_user_id=" + userId, {{"Api-Key", kApiKey}});
    ASSERT_TRUE(login);
    token = servertest::Reply{login->status, login->body}.json()["accessToken"].asString();
    // The password travels in the query string, so a log that wrote whole URLs would show it.
    auto pw = c.Post(
        "/api/v1/save/password?app_id=225&zq_user_id=" + userId + "&password=hidden123",
        {{"Authorization", "Bearer " + token}, {"Api-Key", kApiKey}, {"Idempotency-Key", "k1"}}, "",
        "text/plain");
    ASSERT_TRUE(pw);
    kill(server.pid(), SIGTERM);
    // An exit code exists only once the process has ended, so the files read next hold all it
    // wrote.
    EXPECT_EQ(server.exitCode(), 0);
    // Nothing it wrote holds the key, the player id, the token or the transfer password.
    for (const char* file : {"first.out", "first.err"}) {
      const std::string text = dir.read(file);
      EXPECT_EQ(text.find(kApiKey), std::string::npos) << file;
      EXPECT_EQ(text.find(userId), std::string::npos) << file;
      // An empty token would be found at position 0, so this check also fails if the login gave
      // none.
      EXPECT_EQ(text.find(token), std::string::npos) << file;
      EXPECT_EQ(text.find("hidden123"), std::string::npos) << file;
    }
    // The log must name the path of the request; without this, the checks above would pass on a
    // server that logs nothing.
    EXPECT_NE(dir.read("first.err").find("/api/v1/save/password"), std::string::npos);
  }
  // The first child's scope has closed, so this process opens the same database file alone.
  Child again({TOFFIL_SERVER_EXE, "--port", "0", "--db", db, "--api-key", kApiKey}, dir, "second");
  const int port = portOf(again.firstLine());
  ASSERT_GT(port, 0);
  EXPECT_EQ(launch(port, userId), userId) << "the user survived the restart";
  kill(again.pid(), SIGINT);
  EXPECT_EQ(again.exitCode(), 0);
}

// The resident memory of a process, in KB.
long residentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  // The number starts after the six characters of "VmRSS:"; stol skips the blanks and stops at the
  // unit, so "VmRSS:   5120 kB" gives 5120. Without such a line the result is -1.
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

TEST(ServerProcess, KeepsNothingOfTheRequestsItServed) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps freed memory in quarantine";
#endif
  testsupport::TempDir dir;
  Child server({TOFFIL_SERVER_EXE, "--port", "0", "--api-key", kApiKey}, dir, "memory");
  const int port = portOf(server.firstLine());
  ASSERT_GT(port, 0);
  // One request is served before the first measurement, so that memory taken at the first use is
  // less likely to count as growth.
  ASSERT_FALSE(launch(port).empty());
  const long before = residentKb(server.pid());
  // 200 unauthenticated posts of 1 MB each.
  const std::string body(1024 * 1024, 'x');
  for (int i = 0; i < 200; ++i) {
    // A new client for each post means a new connection too, so state kept per connection would
    // also add up.
    httplib::Client c("127.0.0.1", port);
    ASSERT_TRUE(c.Post("/api/v1/message/inquiry?zq_user_id=x&category=1", body, "text/plain"));
  }
  const long after = residentKb(server.pid());
  // Both sides are in KB: the limit is 65536, while keeping all 200 bodies would add about 204800.
  EXPECT_LT(after - before, 64 * 1024)
      << "resident memory grew from " << before << " KB to " << after << " KB";
}

// Gives the server's clock in whole seconds, or -1 when there is no reply or the reply has no
// time.
std::int64_t serverTime(int port) {
  httplib::Client c("127.0.0.1", port);
  auto r = c.Get("/api_v1/get_time.php");
  return r ? std::stoll(server::Params::fromText(r->body).value("time", "-1")) : -1;
}

TEST(ServerProcess, TakesOptionsWithTheirValueJoinedOrApartAndRunsItsClockFromWhereItIsSet) {
  testsupport::TempDir dir;
  // 2026-12-26 12:00 in Japan, in ms.
  const std::int64_t start = servertest::kNoon;
  // The start is in seconds and the option takes milliseconds, hence the factor of 1000. Port and
  // key are joined with "=", the clock value stands apart.
  Child server({TOFFIL_SERVER_EXE, "--port=0", "--api-key=" + std::string(kApiKey), "--fixed-clock",
                std::to_string(start * 1000)},
               dir, "clock");
  const int port = portOf(server.firstLine());
  ASSERT_GT(port, 0) << dir.read("clock.err");
  const std::int64_t first = serverTime(port);
  EXPECT_GE(first, start);
  // The clock runs while the server starts, so the first reading may be a little past the start; a
  // minute is the allowance.
  EXPECT_LT(first, start + 60);
  // It runs on: a later second comes.
  std::int64_t later = first;
  // Readings change once a second, so the loop polls every 10 ms and gives up after 300 tries, at
  // least three seconds.
  for (int i = 0; i < 300 && later == first; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    later = serverTime(port);
  }
  EXPECT_GT(later, first);
  EXPECT_LT(later, first + 60);
  EXPECT_EQ(server.stop(), 0);

  Child version({TOFFIL_SERVER_EXE, "--version"}, dir, "version");
  EXPECT_EQ(version.exitCode(), 0);
  EXPECT_EQ(dir.read("version.out").rfind("toffil-server ", 0), 0u) << dir.read("version.out");

  // Each `error` is a part of the expected line, not all of it. The clock cases sit on both edges
  // of the range: 8639997852516353 is 2147483647 below 8640000000000000, and the value one above
  // it is refused, as is 999, one below the minimum.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } refused[] = {
      {{"--fixed-clock", "noon"}, "bad value for --fixed-clock: noon"},
      {{"--fixed-clock=1e12"}, "bad value for --fixed-clock: 1e12"},
      {{"--fixed-clock", "9000000000000000"}, "bad value for --fixed-clock"},
      // The game takes whole seconds from 1, and leaves room for its longest run.
      {{"--fixed-clock", "8640000000000000"},
       "bad value for --fixed-clock: 8640000000000000 (from 1000 to 8639997852516353 ms, the "
       "times the game can take)"},
      {{"--fixed-clock", "8639997852516354"}, "bad value for --fixed-clock: 8639997852516354 ("},
      {{"--fixed-clock", "999"}, "bad value for --fixed-clock: 999 (from 1000 to"},
      {{"--fixed-clock", "-8640000000000000"}, "bad value for --fixed-clock: -8640000000000000 ("},
      {{"--port=70000"}, "bad value for --port: 70000"},
      {{"--port"}, "--port needs a value"},
      {{"--version=2"}, "--version takes no value"},
      {{"--verbose"}, "unknown option: --verbose"},
  };
  for (const auto& r : refused) {
    // A missing key also ends with code 2, so the key is given here to leave the tested option as
    // the cause.
    std::vector<std::string> args = {TOFFIL_SERVER_EXE, "--api-key", kApiKey};
    // The case's arguments go last, so a bare "--port" has nothing after it that could be taken as
    // its value.
    args.insert(args.end(), r.args.begin(), r.args.end());
    Child bad(args, dir, "bad");
    EXPECT_EQ(bad.exitCode(), 2) << r.error;
    const std::string err = dir.read("bad.err");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(err.rfind("toffil-server: ", 0), 0u) << err;
    EXPECT_NE(err.find(r.error), std::string::npos) << err;
    // One line, as the game's: the usage is --help's.
    EXPECT_NE(err.find("; try 'toffil-server --help'\n"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // A server that had started would have printed its URL here.
    EXPECT_EQ(dir.read("bad.out"), "") << r.error;
  }
}

// A start that fails says why in one line of its own: a store that cannot be opened, a port
// another program holds.
TEST(ServerProcess, AFailedStartIsOneLineThatSaysWhy) {
  testsupport::TempDir dir;
  // This server keeps its port for the whole test, so the last case finds it taken.
  Child holder({TOFFIL_SERVER_EXE, "--port", "0", "--api-key", kApiKey}, dir, "holder");
  const int port = portOf(holder.firstLine());
  ASSERT_GT(port, 0);
  // A file that is not SQLite: the line names it.
  const std::string notStore = dir.file("notes.txt");
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // server opens it. The file needs content, since SQLite accepts an empty file as a new database.
  std::ofstream(notStore) << std::string(4096, 'n');
  // Each `err` is the start of the expected line. The first case stops before the path and the
  // reason, the others run to the newline and so fix the whole line.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--db", "/proc/nope/server.db"}, "toffil-server: cannot open the database "},
      {{"--db", notStore},
       "toffil-server: cannot open the database " + notStore + ": file is not a database\n"},
      {{"--port", std::to_string(port)},
       "toffil-server: cannot listen on 127.0.0.1:" + std::to_string(port) +
           ": Address already in use\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {TOFFIL_SERVER_EXE, "--api-key", kApiKey};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Child failed(args, dir, "failed");
    // A start that fails ends with 1, whereas refused options end with 2.
    EXPECT_EQ(failed.exitCode(), 1) << c.err;
    const std::string err = dir.read("failed.err");
    EXPECT_EQ(err.rfind(c.err, 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(dir.read("failed.out"), "") << c.err;
  }
  EXPECT_EQ(holder.stop(), 0);
}

// --data-dir names the game's application folder, as the game's own option does; a folder
// without the data files is one line, said once as the server's.
TEST(ServerProcess, ItsDataDirIsTheGamesApplicationFolder) {
  testsupport::TempDir dir;
  const std::string assets = std::string(TOFFIL_SOURCE_DIR) + "/assets";
  Child served({TOFFIL_SERVER_EXE, "--port", "0", "--api-key", kApiKey, "--data-dir", assets}, dir,
               "served");
  const int port = portOf(served.firstLine());
  ASSERT_GT(port, 0) << dir.read("served.err");
  EXPECT_EQ(launch(port).size(), 16u);
  EXPECT_EQ(served.stop(), 0);

  // The server looks for a "textfile" folder inside the one it is given, so passing that folder
  // itself makes the path in the error end in "textfile/textfile/".
  Child refused(
      {TOFFIL_SERVER_EXE, "--port", "0", "--api-key", kApiKey, "--data-dir", assets + "/textfile"},
      dir, "refused");
  EXPECT_EQ(refused.exitCode(), 1);
  const std::string err = dir.read("refused.err");
  EXPECT_EQ(err.rfind("toffil-server: cannot read " + assets + "/textfile/textfile/", 0), 0u)
      << err;
  // The search begins at 1 to step over the prefix at 0; a second prefix would mean the error was
  // wrapped or reported twice.
  EXPECT_EQ(err.find("toffil-server: ", 1), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(dir.read("refused.out"), "");
}

TEST(ServerProcess, RefusesToStartWithoutAKey) {
  testsupport::TempDir dir;
  Child server({TOFFIL_SERVER_EXE, "--port", "0"}, dir, "nokey");
  // The missing key counts as a usage error, with the same code as a bad option, and no URL is
  // printed.
  EXPECT_EQ(server.exitCode(), 2);
  EXPECT_EQ(dir.read("nokey.out"), "");
  EXPECT_NE(dir.read("nokey.err").find("API key"), std::string::npos);
}

TEST(ServerProcess, EndsWithTheProcessThatStartedIt) {
  testsupport::TempDir dir;
  // A shell starts the server in the background and ends a moment later.
  const std::string script = std::string("'") + TOFFIL_SERVER_EXE + "' --port 0 --api-key k > '" +
                             dir.file("child.out") + "' 2>/dev/null & sleep 0.5";
  Child shell({"/bin/sh", "-c", script}, dir, "shell");
  // The URL is in the file the script redirects to, not in the shell's own output.
  const int port = portOf(testsupport::firstLineOf(dir.file("child.out")));
  ASSERT_GT(port, 0);
  // The script's last command is the sleep, so 0 says that the shell ended normally, not how the
  // server fared.
  EXPECT_EQ(shell.exitCode(), 0);
  bool stopped = false;
  for (int i = 0; i < 300 && !stopped; ++i) {
    httplib::Client c("127.0.0.1", port);
    // The arguments are seconds and microseconds, so a connection attempt lasts 0.2 s at most.
    c.set_connection_timeout(0, 200000);
    // Any HTTP reply, even an error status, counts as still running; the loop ends at the first
    // request that gets none.
    stopped = !c.Get("/api_v1/get_time.php");
    if (!stopped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(stopped) << "the server still answers after its parent ended";
}

}  // namespace
