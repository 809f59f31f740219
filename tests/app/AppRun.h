#pragma once
// A run of the real toffil binary, headless, against toffil-server started in process on a free
// loopback port, with a save folder of its own; the runs under tests/app/ share it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "game/system/MySqlLite.h"
#include "game/system/OneSQL.h"
#include "runtime/fs/File.h"
#include "server/Server.h"

namespace toffil_test {

class AppRun : public ::testing::Test {
 protected:
  // name: the run's folder and screenshot prefix, key: the REST key the two sides share.
  AppRun(std::string name, std::string key) : name_(std::move(name)), key_(std::move(key)) {
    dir = std::filesystem::temp_directory_path() /
          ("toffil_" + name_ + "_" + std::to_string(::getpid()));
  }
  void SetUp() override {
    std::filesystem::create_directories(dir);
    server::Config config;
    config.apiKey = key_;
    srv = std::make_unique<server::Server>(config);
    srv->start();
  }
  void TearDown() override {
    srv->stop();
    std::filesystem::remove_all(dir);
  }
  std::string log() const {
    std::ifstream in(dir / "stdout.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  int toffil(const std::string& args) {
    const std::string cmd = "env TOFFIL_API_KEY=" + key_ + " " + std::string(TOFFIL_BINARY_DIR) +
                            "/app/toffil --headless --server " + srv->baseUrl() + " --save-dir " +
                            (dir / "save").string() + " " + args + " >" +
                            (dir / "stdout.txt").string() + " 2>" + (dir / "stderr.txt").string();
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The save folder's store as the game reads it, opened in this process between runs.
  template <class Use>
  void withSave(Use use) {
    rt::File::setApplicationStorageDirectory((dir / "save").string());
    {
      auto store =
          std::make_shared<game::MySqlLite>("toffil", std::make_shared<game::OneSQL>("toffil"));
      use(*store);
    }
    rt::File::setApplicationStorageDirectory("");
  }
  // Copies a screenshot where people can look at it, when TOFFIL_SHOTS_DIR is set.
  void keep(const std::filesystem::path& png, const std::string& shot) const {
    const char* out = std::getenv("TOFFIL_SHOTS_DIR");
    if (!out || !*out) return;
    std::filesystem::create_directories(out);
    std::filesystem::copy_file(png, std::filesystem::path(out) / (prefix() + "-" + shot + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }

  std::filesystem::path dir;
  std::unique_ptr<server::Server> srv;

 private:
  // "login" → "LoginRun".
  std::string prefix() const {
    std::string p = name_;
    if (!p.empty()) p[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])));
    return p + "Run";
  }
  std::string name_;
  std::string key_;
};

}  // namespace toffil_test
