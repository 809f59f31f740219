// The toffil-server executable: the printed URL, the key from the environment, the end on a
// signal or with the process that started it, a store that survives a restart, and no secret
// in what it writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestServer.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

using servertest::kApiKey;

// A child process with its stdout and stderr in files of the test's folder.
struct Child {
  pid_t pid = -1;
  std::string out, err;

  Child(const std::vector<std::string>& args, const testsupport::TempDir& dir,
        const std::string& tag, const std::vector<std::string>& env = {})
      : out(dir.file(tag + ".out")), err(dir.file(tag + ".err")) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("TOFFIL_API_KEY=", 0) != 0) envText.emplace_back(*e);
    for (const auto& e : env) envText.push_back(e);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  // The first line of stdout, waiting up to five seconds for it.
  std::string firstLine(const testsupport::TempDir& dir, const std::string& tag) const {
    for (int i = 0; i < 500; ++i) {
      const std::string text = dir.exists(tag + ".out") ? dir.read(tag + ".out") : std::string();
      const auto eol = text.find('\n');
      if (eol != std::string::npos) return text.substr(0, eol);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }
  // The exit status once the process ended, waiting up to five seconds; -1 if it did not.
  int exitCode() {
    for (int i = 0; i < 500; ++i) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
};

int portOf(const std::string& url) {
  const std::string prefix = "http://127.0.0.1:";
  if (url.rfind(prefix, 0) != 0) return -1;
  return std::stoi(url.substr(prefix.size()));
}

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
    Child server({TOFFIL_SERVER_EXE, "--port", "0", "--db", db}, dir, "first",
                 {std::string("TOFFIL_API_KEY=") + kApiKey});
    const int port = portOf(server.firstLine(dir, "first"));
    ASSERT_GT(port, 0);
    userId = launch(port);
    ASSERT_EQ(userId.size(), 16u);
    httplib::Client c("127.0.0.1", port);
    auto login =
        c.Get("/api/v1/user/login?app_id=225&zq_user_id=" + userId, {{"Api-Key", kApiKey}});
    ASSERT_TRUE(login);
    token = servertest::Reply{login->status, login->body}.json()["accessToken"].asString();
    auto pw = c.Post(
        "/api/v1/save/password?app_id=225&zq_user_id=" + userId + "&password=hidden123",
        {{"Authorization", "Bearer " + token}, {"Api-Key", kApiKey}, {"Idempotency-Key", "k1"}}, "",
        "text/plain");
    ASSERT_TRUE(pw);
    kill(server.pid, SIGTERM);
    EXPECT_EQ(server.exitCode(), 0);
    // Nothing it wrote holds the key, the player id, the token or the transfer password.
    for (const char* file : {"first.out", "first.err"}) {
      const std::string text = dir.read(file);
      EXPECT_EQ(text.find(kApiKey), std::string::npos) << file;
      EXPECT_EQ(text.find(userId), std::string::npos) << file;
      EXPECT_EQ(text.find(token), std::string::npos) << file;
      EXPECT_EQ(text.find("hidden123"), std::string::npos) << file;
    }
    EXPECT_NE(dir.read("first.err").find("/api/v1/save/password"), std::string::npos);
  }
  Child again({TOFFIL_SERVER_EXE, "--port", "0", "--db", db, "--api-key", kApiKey}, dir, "second");
  const int port = portOf(again.firstLine(dir, "second"));
  ASSERT_GT(port, 0);
  EXPECT_EQ(launch(port, userId), userId) << "the user survived the restart";
  kill(again.pid, SIGINT);
  EXPECT_EQ(again.exitCode(), 0);
}

// The resident memory of a process, in KB.
long residentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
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
  const int port = portOf(server.firstLine(dir, "memory"));
  ASSERT_GT(port, 0);
  ASSERT_FALSE(launch(port).empty());
  const long before = residentKb(server.pid);
  // 200 unauthenticated posts of 1 MB each.
  const std::string body(1024 * 1024, 'x');
  for (int i = 0; i < 200; ++i) {
    httplib::Client c("127.0.0.1", port);
    ASSERT_TRUE(c.Post("/api/v1/message/inquiry?zq_user_id=x&category=1", body, "text/plain"));
  }
  const long after = residentKb(server.pid);
  EXPECT_LT(after - before, 64 * 1024)
      << "resident memory grew from " << before << " KB to " << after << " KB";
}

TEST(ServerProcess, RefusesToStartWithoutAKey) {
  testsupport::TempDir dir;
  Child server({TOFFIL_SERVER_EXE, "--port", "0"}, dir, "nokey");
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
  const int port = portOf(shell.firstLine(dir, "child"));
  ASSERT_GT(port, 0);
  EXPECT_EQ(shell.exitCode(), 0);
  bool stopped = false;
  for (int i = 0; i < 300 && !stopped; ++i) {
    httplib::Client c("127.0.0.1", port);
    c.set_connection_timeout(0, 200000);
    stopped = !c.Get("/api_v1/get_time.php");
    if (!stopped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(stopped) << "the server still answers after its parent ended";
}

}  // namespace
