#pragma once
// A program run by a test as a process of its own (toffil-server, most often), its stdout and
// stderr in files. The environment is the test's, without TOFFIL_API_KEY unless `env` gives one.
// The process is killed when the object goes.
#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& args, std::string outPath, std::string errPath,
               const std::vector<std::string>& env = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The first line of stdout, waiting up to five seconds for it ("" without one).
  std::string firstLine() const;
  // The exit status once the process ended (128 + the signal when one ended it), waiting up to
  // five seconds; -1 if it did not end.
  int exitCode();
  // SIGTERM, then its exit status as exitCode() gives it.
  int stop();

 private:
  pid_t pid_ = -1;
  std::string out_;
};

// The first line of a file, waiting up to five seconds for it to be written ("" without one).
std::string firstLineOf(const std::string& path);

// The port of a base URL "http://127.0.0.1:PORT", -1 for any other text.
int portOf(const std::string& url);

}  // namespace testsupport
