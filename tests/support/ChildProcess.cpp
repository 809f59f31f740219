/*
 * Spawns a program with its output sent to files, then watches it by polling: the output file for
 * a first line, the process for its end. pid_ carries the state, positive while there is a child
 * to signal or reap and -1 otherwise.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testsupport {

ChildProcess::ChildProcess(const std::vector<std::string>& args, std::string outPath,
                           std::string errPath, const std::vector<std::string>& env)
    : out_(std::move(outPath)) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envText;
  // rfind at position 0 is a prefix test, so only entries that begin with the key's name are left
  // out.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("TOFFIL_API_KEY=", 0) != 0) envText.emplace_back(*e);
  for (const auto& e : env) envText.push_back(e);
  std::vector<char*> envp;
  // The pointers are taken once envText is complete, because a push_back could move the strings
  // and leave them dangling.
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  // posix_spawn does not search PATH, so args[0] must be a path to the program.
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    // Reaps the killed child, which would otherwise stay a zombie.
    waitpid(pid_, nullptr, 0);
  }
}

std::string firstLineOf(const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const auto eol = s.find('\n');
    // Only a line ended by its newline counts, so a half-written one is read again 10 ms later.
    if (eol != std::string::npos) return s.substr(0, eol);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

std::string ChildProcess::firstLine() const { return firstLineOf(out_); }

int ChildProcess::exitCode() {
  for (int i = 0; i < 500 && pid_ > 0; ++i) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child is reaped and its pid may be reused, so forget it: the destructor then signals
      // nothing, and a second call returns -1 at once.
      pid_ = -1;
      // An exit with 3 gives 3; an end by SIGKILL (9) gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

int ChildProcess::stop() {
  if (pid_ > 0) kill(pid_, SIGTERM);
  return exitCode();
}

int portOf(const std::string& url) {
  const std::string prefix = "http://127.0.0.1:";
  if (url.rfind(prefix, 0) != 0 || url.size() == prefix.size()) return -1;
  // stoi throws when no number leads the rest or it overflows an int; both become -1.
  try {
    return std::stoi(url.substr(prefix.size()));
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace testsupport
