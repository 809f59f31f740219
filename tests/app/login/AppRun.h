#pragma once
// The toffil binary run headless against toffil-server in process, in a fresh save folder,
// driven by input scripts; its stdout is kept, screenshots can be kept for people.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "server/Server.h"

namespace apprun {

namespace fs = std::filesystem;

constexpr const char* kKey = "login-run-key";

struct LoginRun : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("toffil_login_" + std::to_string(::getpid()));
  std::unique_ptr<server::Server> srv;

  void SetUp() override {
    fs::create_directories(dir);
    server::Config config;
    config.apiKey = kKey;
    srv = std::make_unique<server::Server>(config);
    srv->start();
  }
  void TearDown() override {
    srv->stop();
    fs::remove_all(dir);
  }
  std::string log() const {
    std::ifstream in(dir / "stdout.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  int toffil(const std::string& args) {
    const std::string cmd = "env TOFFIL_API_KEY=" + std::string(kKey) + " " +
                            std::string(TOFFIL_BINARY_DIR) + "/app/toffil --headless --server " +
                            srv->baseUrl() + " --save-dir " + (dir / "save").string() + " " + args +
                            " >" + (dir / "stdout.txt").string() + " 2>" +
                            (dir / "stderr.txt").string();
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Copies a screenshot where people can look at it, when TOFFIL_SHOTS_DIR is set.
  static void keep(const fs::path& png, const std::string& name) {
    const char* out = std::getenv("TOFFIL_SHOTS_DIR");
    if (!out || !*out) return;
    fs::create_directories(out);
    fs::copy_file(png, fs::path(out) / ("LoginRun-" + name + ".png"),
                  fs::copy_options::overwrite_existing);
  }
};

}  // namespace apprun
