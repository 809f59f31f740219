/*
 * Checks which addresses reach the desktop's opener and in what form. The fixture puts a shell
 * script named xdg-open first on PATH; it appends its argument count and first argument to a log,
 * so a test sees the address and any splitting of it. SetUp clears the recorded list, and TearDown
 * goes back to headless mode, which the first test asserts on entry.
 */
#include "runtime/app/NavigateToURL.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "runtime/app/Headless.h"

namespace {

namespace fs = std::filesystem;

// A stand-in xdg-open first on PATH that appends its arguments to a file.
class FakeBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("toffil-nav-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    log = dir / "opened.txt";
    const fs::path script = dir / "xdg-open";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it is made executable and run.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << log.string()
                          << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    rt::clearOpenedUrls();
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    rt::setHeadless(true);
    rt::clearOpenedUrls();
    fs::remove_all(dir);
  }
  // Polls for up to 400 rounds of 5 ms, about two seconds. Counting newlines keeps a half-written
  // line from being returned, and a log that does not exist yet reads as empty text.
  std::string opened(std::size_t lines) {
    // The browser starts in its own process; give it a moment.
    for (int i = 0; i < 400; ++i) {
      std::ifstream in(log);
      std::stringstream s;
      s << in.rdbuf();
      const std::string text = s.str();
      if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines)
        return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return "(timed out)";
  }
  fs::path dir, log;
  std::string oldPath;
};

TEST_F(FakeBrowser, HeadlessRecordsAndRunsNothing) {
  ASSERT_TRUE(rt::isHeadless());
  rt::navigateToURL(rt::URLRequest("https://example.com/app_p/privacy.html"));
  rt::navigateToURL(rt::URLRequest("https://example.com/api_v1/review.php?app_id=225"));
  EXPECT_EQ(rt::openedUrls(),
            (std::vector<std::string>{"https://example.com/app_p/privacy.html",
                                      "https://example.com/api_v1/review.php?app_id=225"}));
  // A window-build opening afterwards shows the script works and saw only its own URL.
  rt::setHeadless(false);
  rt::navigateToURL(rt::URLRequest("https://example.com/last"));
  EXPECT_EQ(opened(1), "1|https://example.com/last\n");
}

TEST_F(FakeBrowser, WindowBuildOpensWebUrlsAsOneArgumentWithoutAShell) {
  rt::setHeadless(false);
  rt::navigateToURL(rt::URLRequest("file:///etc/passwd"));
  rt::navigateToURL(rt::URLRequest("javascript:alert(1)"));
  rt::navigateToURL(rt::URLRequest("https://x.example/a b"));  // a blank would split elsewhere
  // Holds characters a shell would act on: a command substitution, a semicolon, backquotes, an
  // ampersand and quotes. They must arrive unchanged, with an argument count of 1.
  const std::string tricky = "https://x.example/?q=$(touch%20pwned);a=`id`&b='1'";
  rt::navigateToURL(rt::URLRequest(tricky));
  EXPECT_EQ(opened(1), "1|" + tricky + "\n");
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
  EXPECT_EQ(rt::openedUrls().size(), 4u) << "every URL is recorded, opened or not";
}

}  // namespace
