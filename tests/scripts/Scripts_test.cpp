// scripts/setup, scripts/run and scripts/test in a checkout of their own, with every program
// they call but bash's own tools stood in for (apt, dpkg, cmake, ctest, the built programs):
// what each installs, how each configures the release tree, and what `scripts/run --help` does.
// Nothing is installed and nothing is built.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The packages of the tests, the benchmarks, the fuzz build and the window tests: never a
// player's.
const std::vector<std::string> kTestPackages = {
    "libgtest-dev", "libgmock-dev", "libbenchmark-dev", "clang", "libclang-rt-14-dev", "xvfb"};
// Some of what the game and its server need.
const std::vector<std::string> kGamePackages = {"libsdl2-dev", "libpango1.0-dev",
                                                "fonts-ipafont-gothic", "libcpp-httplib-dev"};

void writeScript(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "#!/usr/bin/env bash\n" << text;
  fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

// A checkout holding the real scripts, and a folder of stand-ins put first on PATH. Each
// stand-in adds a line to calls.txt: its name and its arguments.
struct Checkout {
  testsupport::TempDir tmp;
  fs::path root = fs::path(tmp.path()) / "checkout";
  fs::path stubs = fs::path(tmp.path()) / "bin";
  fs::path calls = fs::path(tmp.path()) / "calls.txt";

  Checkout() {
    const fs::path source = fs::path(TOFFIL_SOURCE_DIR) / "scripts";
    fs::create_directories(root / "scripts");
    for (const char* s : {"setup", "run", "play", "test"})
      fs::copy_file(source / s, root / "scripts" / s);
    const std::string record = "echo \"$(basename \"$0\") $*\" >>'" + calls.string() + "'\n";
    // dpkg-query knows the packages named in installed.txt.
    writeScript(stubs / "dpkg-query", record + "p=\"${@: -1}\"\ngrep -qx \"$p\" '" + tmp.path() +
                                          "/installed.txt' 2>/dev/null && printf 'install ok "
                                          "installed'\nexit 0\n");
    for (const char* s : {"apt-get", "cmake", "ctest"}) writeScript(stubs / s, record);
    writeScript(stubs / "sudo", record + "exec \"$@\"\n");
    // The programs a build would have made: the game prints its texts, the server says it ran.
    for (const char* tree : {"build", "build-release"}) {
      writeScript(root / tree / "app" / "toffil",
                  record +
                      "case \"$1\" in --help) echo 'usage: toffil [options]' ;; --version) "
                      "echo 'toffil 0.1.0' ;; esac\n");
      writeScript(root / tree / "server" / "toffil-server",
                  record + "echo http://127.0.0.1:1\nsleep 30\n");
    }
  }

  // Runs a script of the checkout with its arguments ("setup --tests"); its exit code, its
  // stdout into out.
  int run(const std::string& command, std::string* out = nullptr) const {
    const std::string cmd = "cd '" + tmp.path() + "' && env PATH='" + stubs.string() +
                            "':\"$PATH\" XDG_DATA_HOME='" + tmp.path() + "/xdg' '" +
                            (root / "scripts").string() + "'/" + command + " >out.txt 2>err.txt";
    const int status = std::system(cmd.c_str());
    if (out) *out = tmp.read("out.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::vector<std::string> callsOf(const std::string& program) const {
    std::vector<std::string> found;
    std::ifstream in(calls);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(program + " ", 0) == 0) found.push_back(line.substr(program.size() + 1));
    return found;
  }
  // The packages apt-get was asked to install.
  std::set<std::string> installed() const {
    std::set<std::string> packages;
    for (const auto& call : callsOf("apt-get")) {
      if (call.rfind("install ", 0) != 0) continue;
      std::istringstream words(call.substr(8));
      for (std::string w; words >> w;)
        if (w[0] != '-') packages.insert(w);
    }
    return packages;
  }
};

// A player's setup installs what the game and its server need; --tests adds the rest; once
// everything is there, apt is not touched.
TEST(Setup, InstallsTheGamesPackagesAndWithTestsTheTestsToo) {
  {
    const Checkout c;
    ASSERT_EQ(c.run("setup"), 0) << c.tmp.read("err.txt");
    const auto packages = c.installed();
    for (const auto& p : kGamePackages) EXPECT_EQ(packages.count(p), 1u) << p;
    for (const auto& p : kTestPackages) EXPECT_EQ(packages.count(p), 0u) << p;
  }
  const Checkout c;
  ASSERT_EQ(c.run("setup --tests"), 0) << c.tmp.read("err.txt");
  const auto packages = c.installed();
  for (const auto& p : kGamePackages) EXPECT_EQ(packages.count(p), 1u) << p;
  for (const auto& p : kTestPackages) EXPECT_EQ(packages.count(p), 1u) << p;

  // Everything there: nothing to do.
  std::string all;
  for (const auto& p : packages) all += p + "\n";
  c.tmp.write("installed.txt", all);
  fs::remove(c.calls);
  ASSERT_EQ(c.run("setup --tests"), 0);
  EXPECT_TRUE(c.callsOf("apt-get").empty());

  EXPECT_EQ(c.run("setup --test"), 2);
  EXPECT_EQ(c.tmp.read("err.txt"), "usage: scripts/setup [--tests]\n");
}

// scripts/run installs no test package, and configures the release tree as scripts/test does,
// so that one after the other compiles nothing; its --help and --version are the game's texts
// alone: no server, no store, no picture.
TEST(Run, InstallsTheGamesPackagesConfiguresAsTheTestsDoAndPrintsHelpAlone) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    const Checkout c;
    std::string out;
    ASSERT_EQ(c.run(std::string("run ") + option, &out), 0) << c.tmp.read("err.txt");
    // After what the set-up and the build said, the game's text ends the output.
    const std::string text =
        option == std::string("--help") ? "\nusage: toffil [options]\n" : "\ntoffil 0.1.0\n";
    ASSERT_GE(out.size(), text.size());
    EXPECT_EQ(out.substr(out.size() - text.size()), text) << out;
    for (const auto& p : kTestPackages) EXPECT_EQ(c.installed().count(p), 0u) << p;
    EXPECT_TRUE(c.callsOf("toffil-server").empty());
    EXPECT_FALSE(fs::exists(c.tmp.file("xdg"))) << "a store or a log was made";
    EXPECT_FALSE(fs::exists(c.root / "out"));
  }

  const auto releaseConfigure = [](const Checkout& c) {
    std::vector<std::string> found;
    for (const auto& call : c.callsOf("cmake"))
      if (call.rfind("--preset release", 0) == 0) found.push_back(call);
    return found;
  };
  const Checkout run;
  ASSERT_EQ(run.run("run --help"), 0);
  const Checkout test;
  ASSERT_EQ(test.run("test"), 0) << test.tmp.read("err.txt");
  EXPECT_FALSE(releaseConfigure(run).empty());
  EXPECT_EQ(releaseConfigure(run), releaseConfigure(test));
  // The smoke run of the release that scripts/test makes ran the game it configured.
  EXPECT_FALSE(test.callsOf("toffil").empty());
}

}  // namespace
