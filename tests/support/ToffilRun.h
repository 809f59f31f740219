#pragma once
// The toffil binary run headless against toffil-server in process, for the input-script runs
// of tests/app/: a fresh folder with the save, the run's output and its screenshots, the server
// on a free loopback port with an API key, and the binary started with --server pointed at it.
// Header only: the executables that use it link toffil_server themselves.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "server/Server.h"

namespace toffil_test {

class ToffilRun {
 public:
  // name: the folder's and the kept screenshots' prefix.
  ToffilRun(std::string name, std::string apiKey)
      : dir(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))),
        name_(std::move(name)),
        key_(std::move(apiKey)) {
    std::filesystem::create_directories(dir);
    server::Config config;
    config.apiKey = key_;
    srv = std::make_unique<server::Server>(config);
    srv->start();
  }
  ~ToffilRun() {
    srv->stop();
    std::filesystem::remove_all(dir);
  }
  ToffilRun(const ToffilRun&) = delete;
  ToffilRun& operator=(const ToffilRun&) = delete;

  // The last run's standard output.
  std::string log() const {
    std::ifstream in(dir / "stdout.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Runs the binary with these options after --headless, --server and --save-dir; its exit code.
  int toffil(const std::string& args) const {
    const std::string cmd = "env TOFFIL_API_KEY=" + key_ + " " + std::string(TOFFIL_BINARY_DIR) +
                            "/app/toffil --headless --server " + srv->baseUrl() + " --save-dir " +
                            (dir / "save").string() + " " + args + " >" +
                            (dir / "stdout.txt").string() + " 2>" + (dir / "stderr.txt").string();
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Writes an input script into the folder.
  std::filesystem::path script(const std::string& file, const std::string& text) const {
    const auto p = dir / file;
    std::ofstream(p) << text;
    return p;
  }
  // Copies a screenshot where people can look at it, when TOFFIL_SHOTS_DIR is set.
  void keep(const std::filesystem::path& png, const std::string& shot) const {
    const char* out = std::getenv("TOFFIL_SHOTS_DIR");
    if (!out || !*out) return;
    std::filesystem::create_directories(out);
    std::filesystem::copy_file(png, std::filesystem::path(out) / (name_ + "-" + shot + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }

  std::filesystem::path dir;
  std::unique_ptr<server::Server> srv;

 private:
  std::string name_;
  std::string key_;
};

}  // namespace toffil_test
