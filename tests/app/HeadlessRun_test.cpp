// The toffil binary run headless: the title it starts on, the quit confirmation, a long stay in
// the background, quitting by script and by signal, and refused inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Runner.h"
#include "game/system/MySqlLite.h"
#include "game/system/OneSQL.h"
#include "runtime/assets/Library.h"
#include "runtime/fs/File.h"
#include "runtime/render/BitmapData.h"
#include "runtime/sound/SoundLibrary.h"
#include "tests/app/TapReport.h"
#include "tests/support/Xvfb.h"

namespace {

namespace fs = std::filesystem;

struct HeadlessRun : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("toffil_run_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  std::string save() const { return (dir / "save").string(); }
  // What the last run traced.
  std::string log() const {
    std::ifstream in(dir / "stdout.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // Runs toffil with the arguments, on the test's save folder unless they name one; returns its
  // exit code, stderr into err. env: settings put before the command (as "env -u DISPLAY ...").
  int toffil(const std::string& args, std::string* err = nullptr, const std::string& env = "") {
    const fs::path errFile = dir / "stderr.txt";
    const toffil_test::TapReport taps(dir / "taps.txt");
    const std::string saveDir =
        args.find("--save-dir") == std::string::npos ? " --save-dir " + save() : "";
    const std::string cmd = "env " + taps.env() + " " + env + " " + std::string(TOFFIL_BINARY_DIR) +
                            "/app/toffil " + args + saveDir + " >" + (dir / "stdout.txt").string() +
                            " 2>" + errFile.string();
    const int status = std::system(cmd.c_str());
    taps.expectNoMisses();
    if (err) {
      std::ifstream in(errFile);
      std::stringstream ss;
      ss << in.rdbuf();
      *err = ss.str();
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // "System.LastLaunch" of the save the runs left: the start of the last suspension, 0 if none.
  std::int32_t lastLaunch() const {
    rt::File::setApplicationStorageDirectory(save());
    std::int32_t at = -1;
    {
      auto store =
          std::make_shared<game::MySqlLite>("toffil", std::make_shared<game::OneSQL>("toffil"));
      const rt::Value* v = store->data.get("System.LastLaunch");
      at = v ? v->toInt32() : 0;
    }
    rt::File::setApplicationStorageDirectory("");
    return at;
  }
  // The exit path suspends first, so the play time, the last launch and the scene are saved.
  void expectSuspendedBeforeTheExit() const {
    const std::string out = log();
    const auto suspended = out.find("deactivateCallback() @ アプリ中断。");
    const auto exited = out.find("exitCallback() @ アプリ終了。");
    ASSERT_NE(exited, std::string::npos) << out;
    EXPECT_LT(suspended, exited);
    EXPECT_GT(lastLaunch(), 0);
  }
};

TEST_F(HeadlessRun, ScreenshotShowsTheTitleWithItsVersion) {
  const fs::path png = dir / "out.png";
  ASSERT_EQ(toffil("--headless --frames 90 --save-dir " + save() + " --screenshot " + png.string()),
            0);
  auto shot = rt::BitmapData::loadPng(png.string());
  ASSERT_TRUE(shot);
  // The visible display: the stage at y 75 with the margins of a tall phone.
  EXPECT_EQ(shot->width(), 640);
  EXPECT_EQ(shot->height(), 1270);
  constexpr int kStageTop = 75;

  // Where the library puts the version line, and the title's own background around it.
  rt::SoundLibrary sounds;
  rt::Library lib;
  lib.setDirectory(std::string(TOFFIL_SOURCE_DIR) + "/assets");
  lib.setSoundLibrary(&sounds);
  lib.load();
  auto screen = lib.create<rt::MovieClip>("TitleScene");
  // The title keeps the line to the display's bottom edge: it moves down by the fit's 75.
  const auto box = screen->get("versionText")->getBounds(screen.get());
  const int top = kStageTop + 75;
  int ink = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); ++y)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); ++x)
      ink += shot->getPixel32(x, top + y) != 0xFFFFE9C7u;
  EXPECT_GT(ink, 100) << "the version line is blank";
  EXPECT_EQ(shot->getPixel32(10, kStageTop + 1000), 0xFFFFE9C7u);
  EXPECT_NE(log().find("ファイルロード状況: 12/12 (100%)"), std::string::npos);
}

TEST_F(HeadlessRun, BackOpensTheQuitConfirmationAndItsOkExitsZero) {
  const fs::path script = dir / "in.json";
  std::ofstream(script) << R"([{"atMs": 3000, "type": "key", "keyCode": 27},
                               {"atMs": 4000, "type": "tap", "x": 440, "y": 640}])";
  const fs::path shot = dir / "confirm.png";
  ASSERT_EQ(toffil("--headless --frames 1000 --save-dir " + save() + " --input " + script.string() +
                   " --at-frame 110 --screenshot " + shot.string()),
            0);
  auto a = rt::BitmapData::loadPng(shot.string());
  ASSERT_TRUE(a);
  // The dialog's dimming covers the title's background.
  EXPECT_NE(a->getPixel32(10, 1000), 0xFFFFE9C7u);
  expectSuspendedBeforeTheExit();
}

// The script's exit suspends the game (frame rate 0) on its way out; the run still ends there,
// long before its frames are up.
TEST_F(HeadlessRun, AScriptsExitEndsTheRunSaved) {
  const fs::path script = dir / "exit.json";
  std::ofstream(script) << R"([{"atMs": 3000, "type": "exit"}])";
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(toffil("--headless --frames 100000 --input " + script.string()), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  expectSuspendedBeforeTheExit();
}

// SIGTERM and SIGINT end a headless run as a window's close does: suspended and saved first.
TEST_F(HeadlessRun, ASignalEndsTheRunSaved) {
  for (const int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    fs::remove_all(dir / "save");
    fs::remove(dir / "stdout.txt");  // the last run's title must not pass for this one's
    const pid_t run = ::fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
      const std::string bin = std::string(TOFFIL_BINARY_DIR) + "/app/toffil";
      const int out = ::open((dir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(out, 1);
      ::dup2(null, 2);
      ::execl(bin.c_str(), bin.c_str(), "--headless", "--frames", "10000000", "--save-dir",
              save().c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Once the title has started, the signal.
    bool started = false;
    for (int i = 0; i < 2000 && !started; ++i) {
      started = log().find("appStartCallback() @ アプリ起動。") != std::string::npos;
      if (!started) ::usleep(10000);
    }
    ::kill(run, sig);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 2000 && ended == 0; ++i) {
      ended = ::waitpid(run, &status, WNOHANG);
      if (ended == 0) ::usleep(10000);
    }
    if (ended == 0) {
      ::kill(run, SIGKILL);
      ::waitpid(run, &status, 0);
    }
    ASSERT_TRUE(started) << log();
    ASSERT_NE(ended, 0) << "the run went on after the signal";
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expectSuspendedBeforeTheExit();
  }
}

TEST_F(HeadlessRun, ScriptCanStayAwayLongEnoughToReturnToTheTitle) {
  // The frame rate is 0 while suspended; the clock still moves, so the activation comes.
  for (const auto& [awayMs, reboots] : {std::pair{899000, false}, std::pair{901000, true}}) {
    SCOPED_TRACE(awayMs);
    fs::remove_all(dir / "save");
    const fs::path script = dir / "away.json";
    std::ofstream(script) << "[{\"atMs\": 3000, \"type\": \"deactivate\"}, {\"atMs\": "
                          << 3000 + awayMs << ", \"type\": \"activate\"}]";
    ASSERT_EQ(toffil("--headless --save-dir " + save() + " --input " + script.string()), 0);
    const std::string out = log();
    EXPECT_NE(out.find("activateCallback() @ アプリ復帰。"), std::string::npos);
    EXPECT_EQ(out.find("rebootCallback() @ ゲーム再起動。") != std::string::npos, reboots);
  }
}

// A run lasts until the script's last event has run, however the suspensions before it moved the
// clock: a step on which the game suspends or resumes runs no frame.
TEST_F(HeadlessRun, AScriptsLastActivateRunsAfterItsSuspensions) {
  struct Case {
    const char* script;
    int resumes;
  };
  const Case cases[] = {
      {R"([{"atMs":4000,"type":"deactivate"},{"atMs":844000,"type":"activate"}])", 1},
      {R"([{"atMs":4000,"type":"deactivate"},{"atMs":5000,"type":"activate"},
           {"atMs":6000,"type":"deactivate"},{"atMs":7000,"type":"activate"},
           {"atMs":8000,"type":"deactivate"},{"atMs":844000,"type":"activate"}])",
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    fs::remove_all(dir / "save");
    const fs::path script = dir / "away.json";
    std::ofstream(script) << c.script;
    ASSERT_EQ(toffil("--headless --input " + script.string()), 0);
    const std::string out = log();
    int resumes = 0;
    for (auto at = out.find("activateCallback() @ アプリ復帰。"); at != std::string::npos;
         at = out.find("activateCallback() @ アプリ復帰。", at + 1))
      ++resumes;
    EXPECT_EQ(resumes, c.resumes) << out;
  }
}

// An option that cannot work stops the start with one line that says why, before anything
// plays: a run that played on would fail its requests, lose its save or its screenshot at the
// end.
TEST_F(HeadlessRun, RefusesBadInputsWithAMessage) {
  const fs::path script = dir / "bad.json";
  std::ofstream(script) << R"([{"atMs": 1, "type": "swipe"}])";
  const fs::path badJson = dir / "broken.json";
  std::ofstream(badJson) << "[\n  {\"atMs\": x}]";
  const fs::path emptyData = dir / "data";
  fs::create_directories(emptyData);
  const fs::path aFile = dir / "a-file";
  std::ofstream(aFile) << "x";
  struct Case {
    std::string args;
    int code;
    std::string message;
    std::string env = "";
  };
  const std::string hosts =
      ": the game reaches any host over https://, and this machine only (localhost, "
      "127.0.0.0/8, [::1]) over plain http://";
  const std::vector<Case> cases = {
      {"--headless --input " + script.string(), 2, "bad.json: event 1: \"type\" must be one of"},
      {"--headless --input " + badJson.string(), 2,
       badJson.string() + ": not readable as JSON: JSON parse error at line 2, column 12: syntax "
                          "error while parsing value - invalid literal; last read: '\"atMs\": x'"},
      {"--headless --save-dir " + save() + " --data-dir " + emptyData.string(), 1,
       "asset library folder"},
      {"--headless --data-dir /nonexist", 1,
       "toffil: The asset library folder /nonexist/library does not exist."},
      {"--headless --input " + dir.string(), 2, ": is a folder, not a script file"},
      {"--headless --screenshot " + (dir / "missing" / "a.png").string(), 2,
       "missing/a.png: No such file or directory"},
      {"--headless --screenshot " + (script / "a.png").string(), 2, "a.png: Not a directory"},
      // Permission bits would let root through; the folder takes no new file from anyone.
      {"--headless --screenshot /proc/x.png", 2, "cannot write the screenshot /proc/x.png: "},
      {"--headless --at-frame 3", 2, "--at-frame needs --screenshot"},
      {"--headless --frames 2 --at-frame 3 --screenshot x.png", 2, "lies beyond --frames 2"},
      {"--headless --save-dir " + aFile.string(), 2,
       "toffil: cannot keep the save in " + aFile.string() + ": Not a directory"},
      {"--headless --save-dir /proc/nope", 2, "toffil: cannot keep the save in /proc/nope: "},
      {"--headless --server ftp://127.0.0.1:1", 2,
       "toffil: --server ftp://127.0.0.1:1 is neither http nor https" + hosts},
      {"--headless --server http://192.0.2.1:8123", 2,
       "toffil: --server http://192.0.2.1:8123 is plain http to another machine" + hosts},
      {"--headless --server http://", 2, "toffil: --server http:// is not a URL" + hosts},
      {"--headless", 2, "toffil: TOFFIL_GAME_SERVER http://example.com is plain http",
       "TOFFIL_GAME_SERVER=http://example.com"},
      {"--headless", 2, "toffil: TOFFIL_API_SERVER gopher://127.0.0.1 is neither",
       "TOFFIL_GAME_SERVER=https://example.com TOFFIL_API_SERVER=gopher://127.0.0.1"},
      // Without a scheme a host would be reached over https: toffil-server's plain http would
      // fail every call with nothing said.
      {"--headless --server 127.0.0.1:8123", 2,
       "toffil: --server 127.0.0.1:8123 has no scheme" + hosts},
      {"--headless", 2, "toffil: TOFFIL_GAME_SERVER localhost:8123 has no scheme" + hosts,
       "TOFFIL_GAME_SERVER=localhost:8123"},
      // The push host is its own setting, checked whatever --server says.
      {"--headless --server http://127.0.0.1:1", 2,
       "toffil: TOFFIL_PUSH_SERVER ftp://127.0.0.1 is neither http nor https" + hosts,
       "TOFFIL_PUSH_SERVER=ftp://127.0.0.1"},
      {"--headless --server http://127.0.0.1:1", 2, "toffil: TOFFIL_PUSH_SERVER 127.0.0.1:1 has no",
       "TOFFIL_PUSH_SERVER=127.0.0.1:1"},
      // A save folder to be made, under a folder to be made: neither is, as the start is refused.
      {"--headless --save-dir " + (dir / "made1" / "save").string() + " --server ftp://x", 2,
       "toffil: --server ftp://x is neither http nor https"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args + " " + c.env);
    std::string err;
    EXPECT_EQ(toffil(c.args, &err, c.env), c.code);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(log().find("appStartCallback() @ アプリ起動。"), std::string::npos) << "it played";
    // A refused start makes no save folder.
    EXPECT_FALSE(fs::exists(dir / "save"));
    EXPECT_FALSE(fs::exists(dir / "made1"));
  }
  EXPECT_FALSE(fs::exists(dir / "a-file" / "toffil.lock"));
}

// An application folder without fonts plays on the system's fonts, and says so.
TEST_F(HeadlessRun, AnApplicationFolderWithoutFontsPlaysOnTheSystemsFonts) {
  const fs::path data = dir / "data";
  fs::create_directories(data);
  const fs::path assets = fs::path(TOFFIL_SOURCE_DIR) / "assets";
  for (const auto& entry : fs::directory_iterator(assets))
    if (entry.path().filename() != "fonts")
      fs::create_symlink(entry.path(), data / entry.path().filename());
  std::string err;
  EXPECT_EQ(toffil("--headless --frames 1 --data-dir " + data.string(), &err,
                   "TOFFIL_GAME_SERVER= TOFFIL_API_KEY=k"),
            0);
  EXPECT_NE(err.find("data has no fonts/fonts.conf; the system's fonts are used"),
            std::string::npos)
      << err;
}

// --log-level keeps the trace lines below it off the output; the one-line notices on stderr are
// not trace lines and stay at any level.
TEST_F(HeadlessRun, TheLogLevelFiltersTheTrace) {
  // A server that refuses every connection: its requests fail with error lines.
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), len), 0);
  ASSERT_EQ(::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  ::close(sock);
  const std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));

  const auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  const auto marked = [](const std::vector<std::string>& all, const char* marker) {
    return std::count_if(all.begin(), all.end(),
                         [&](const std::string& l) { return l.find(marker) != std::string::npos; });
  };
  std::map<std::string, std::vector<std::string>> printed;
  for (const char* level : {"debug", "info", "warning", "error"}) {
    fs::remove_all(dir / "save");
    ASSERT_EQ(toffil(std::string("--headless --frames 300 --server ") + refused + " --log-level " +
                     level),
              0);
    printed[level] = lines(log());
  }
  const auto errors = marked(printed["debug"], "<ERROR> ");
  ASSERT_GT(errors, 0);
  EXPECT_GE(printed["debug"].size(), printed["info"].size());
  EXPECT_LT(printed["warning"].size(), printed["info"].size());
  EXPECT_LT(printed["error"].size(), printed["debug"].size());
  // Every error still prints, and nothing else.
  EXPECT_EQ(marked(printed["error"], "<ERROR> "), errors);
  EXPECT_EQ(static_cast<long>(printed["error"].size()), errors);

  std::string err;
  fs::remove_all(dir / "save");
  ASSERT_EQ(toffil("--headless --frames 30 --log-level error", &err, "env -u TOFFIL_GAME_SERVER"),
            0);
  EXPECT_NE(err.find("toffil: no server is set"), std::string::npos) << err;
}

// A refused option is one line that says what was refused and points at --help, not the whole
// usage.
TEST_F(HeadlessRun, ARefusedOptionIsOneLine) {
  const struct {
    std::string args;
    const char* says;
  } cases[] = {
      {"--frames x", "bad value for --frames: x"},
      {"--nope", "unknown option: --nope"},
      {"--screenshot shot.jpg", "a screenshot is a PNG"},
      {"--save-dir " + save() + " --frames", "--frames needs a value"},
      // A word that is no option is not called one.
      {"save.db", "unexpected argument 'save.db': only options are taken"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    std::string err;
    EXPECT_EQ(toffil("--headless " + c.args, &err), 2);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("toffil: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_NE(err.find("; try 'toffil --help'"), std::string::npos) << err;
  }
}

// Started with none of HOME, XDG_DATA_HOME and XDG_CACHE_HOME (a service, `env -i`), the run
// still keeps stderr to the game's lines: the fonts find a cache folder without them.
TEST_F(HeadlessRun, WithoutAHomeTheFontsSayNothing) {
  std::string err;
  EXPECT_EQ(toffil("--headless --frames 2 --server http://127.0.0.1:1", &err,
                   "env -u HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME TOFFIL_API_KEY=k"),
            0);
  EXPECT_EQ(err, "");
}

// What a run that plays would miss is said once at its start: no server, or a server without
// the REST key, whose every REST call then answers 401.
TEST_F(HeadlessRun, AServerWithoutTheKeyIsSaidAtTheStart) {
  const std::string noServer =
      "toffil: no server is set (--server URL or TOFFIL_GAME_SERVER), so nothing reaches the "
      "network; scripts/run starts toffil-server and plays against it\n";
  const std::string noKey =
      "toffil: TOFFIL_API_KEY is not set, so the server answers every REST call, the login among "
      "them, with 401; give the game and toffil-server the same key\n";
  const struct {
    std::string args, env, err;
  } cases[] = {
      {"", "env -u TOFFIL_GAME_SERVER -u TOFFIL_API_KEY", noServer},
      {"--server http://127.0.0.1:1", "env -u TOFFIL_API_KEY", noKey},
      {"--server http://127.0.0.1:1", "TOFFIL_API_KEY=", noKey},
      {"", "env -u TOFFIL_API_KEY TOFFIL_GAME_SERVER=http://localhost:1", noKey},
      {"--server http://127.0.0.1:1", "TOFFIL_API_KEY=k", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args + " " + c.env);
    std::string err;
    EXPECT_EQ(toffil("--headless --frames 30 " + c.args, &err, c.env), 0);
    EXPECT_EQ(err, c.err);
  }
}

// However a headless run ends, the game goes its exit path: suspended, saved, exited.
TEST_F(HeadlessRun, TheLastFrameEndsTheRunSaved) {
  const fs::path script = dir / "tap.json";
  std::ofstream(script) << R"([{"atMs": 2000, "type": "tap", "x": 10, "y": 10}])";
  for (const std::string& args : {std::string("--frames 90"), "--input " + script.string()}) {
    SCOPED_TRACE(args);
    fs::remove_all(dir / "save");
    fs::remove(dir / "stdout.txt");
    ASSERT_EQ(toffil("--headless " + args), 0);
    expectSuspendedBeforeTheExit();
  }
}

TEST_F(HeadlessRun, ReadOnlyScreenshotFolderSaysWhy) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const fs::path locked = dir / "locked";
  fs::create_directories(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  std::string err;
  EXPECT_EQ(toffil("--headless --screenshot " + (locked / "a.png").string(), &err), 2);
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_NE(err.find("a.png: Permission denied"), std::string::npos) << err;
}

// Without a display SDL would open its invisible offscreen driver and the run would go on
// unseen; toffil stops at once, with one line, unless that driver was asked for.
TEST_F(HeadlessRun, WithoutADisplayAWindowRunStopsAndSuggestsHeadless) {
  // No login session's runtime folder either, whose absence the Wayland client library would
  // complain of in a line of its own if it were probed.
  const std::string noDisplay =
      "timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u TOFFIL_GAME_SERVER "
      "-u XDG_RUNTIME_DIR SDL_AUDIODRIVER=dummy";
  std::string err;
  EXPECT_EQ(toffil("--frames 5", &err, noDisplay), 1);
  EXPECT_NE(err.find("toffil: no window: there is no display"), std::string::npos) << err;
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  // Nor is a server set: a run that cannot start says only why, not what it would have missed.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // Nor does it leave the save folder it made.
  EXPECT_FALSE(fs::exists(dir / "save"));
  EXPECT_EQ(toffil("", &err, noDisplay), 1) << "a run without --frames must not go on for ever";

  // A Wayland display without the runtime folder its socket lies in: our line alone, before
  // the Wayland client library could print its own.
  EXPECT_EQ(toffil("--frames 5", &err,
                   "timeout 20 env -u DISPLAY -u SDL_VIDEODRIVER -u TOFFIL_GAME_SERVER -u "
                   "XDG_RUNTIME_DIR WAYLAND_DISPLAY=wayland-7 SDL_AUDIODRIVER=dummy"),
            1);
  EXPECT_EQ(err,
            "toffil: no window: there is no display: WAYLAND_DISPLAY=wayland-7 is a socket in "
            "XDG_RUNTIME_DIR, which is not set (use --headless)\n");
  // A driver that cannot start says so in plain words, without the runtime's class names.
  EXPECT_EQ(toffil("--frames 5", &err,
                   "timeout 20 env -u TOFFIL_GAME_SERVER SDL_VIDEODRIVER=nosuchdriver "
                   "SDL_AUDIODRIVER=dummy"),
            1);
  EXPECT_EQ(err.rfind("toffil: no window: cannot start the video driver: ", 0), 0u) << err;
  EXPECT_EQ(err.find("WindowDriver"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

  // Asked for by name, the offscreen driver serves. It loads Mesa's EGL and unloads it at the
  // end with allocations LeakSanitizer would report as ours, so the sanitizer build looks away.
  EXPECT_EQ(toffil("--frames 2", &err,
                   "timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
                   "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0"),
            0)
      << err;
}

// A display that cannot be reached stops a window run with the game's one line: SDL tries only
// the systems the environment names, so Wayland's client library, with no runtime folder, has
// no complaint to print first.
TEST_F(HeadlessRun, AnUnreachableDisplayStopsAWindowRunWithOneLine) {
  int n = 1000;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
         fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
    ++n;
  const std::string display = ":" + std::to_string(n);
  std::string err;
  EXPECT_EQ(toffil("--frames 5", &err,
                   "timeout 20 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "
                   "SDL_AUDIODRIVER=dummy DISPLAY=" +
                       display),
            1);
  EXPECT_EQ(err.rfind("toffil: no window: there is no display: cannot reach DISPLAY=" + display, 0),
            0u)
      << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A window run on a machine whose sound cannot be opened says so in its trace; stderr keeps to
// the game's own lines, without the sound library's complaints of every device it probed. (A
// machine with a sound card opens it and shows nothing either.) Its --frames end it saved.
TEST_F(HeadlessRun, AWindowRunWithoutSoundKeepsStderrToTheGamesLines) {
  test_support::Xvfb x;
  if (!x.start()) GTEST_SKIP() << x.why();
  std::string err;
  EXPECT_EQ(toffil("--frames 5", &err,
                   "timeout 30 env -u SDL_AUDIODRIVER -u SDL_VIDEODRIVER -u TOFFIL_GAME_SERVER "
                   "-u XDG_RUNTIME_DIR"),
            0);
  EXPECT_EQ(err.rfind("toffil: no server is set", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // The last of --frames ends a window run as its close would.
  expectSuspendedBeforeTheExit();

  // The redraw statistics name the size of what they count: the window's pixels.
  EXPECT_EQ(toffil("--frames 45", &err,
                   "timeout 30 env -u SDL_AUDIODRIVER -u SDL_VIDEODRIVER -u TOFFIL_GAME_SERVER "
                   "-u XDG_RUNTIME_DIR TOFFIL_REDRAW_STATS=1"),
            0);
  EXPECT_NE(err.find("toffil: redraw stats: frames 30 pixels "), std::string::npos) << err;
  EXPECT_NE(err.find(" window "), std::string::npos) << err;
  EXPECT_EQ(err.find(" stage "), std::string::npos) << err;
}

// Two toffil processes on one save folder: the second stops at once with one line, and the
// folder is free again once the first has ended.
TEST_F(HeadlessRun, ASecondRunOnTheSameSaveFolderStops) {
  const fs::path save = dir / "save";
  fs::create_directories(save);
  // The first run: a window on the offscreen driver, which plays in real time until stopped.
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // Mesa's EGL, as above
    const std::string bin = std::string(TOFFIL_BINARY_DIR) + "/app/toffil";
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(bin.c_str(), bin.c_str(), "--frames", "900", "--save-dir", save.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Wait until the first run holds its lock, reading the kernel's list of locks: trying the
  // lock from here would hold it for a moment and could turn the first run away.
  const auto firstHoldsALock = [first] {
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);)
      if (line.find("FLOCK") != std::string::npos &&
          line.find(' ' + std::to_string(first) + ' ') != std::string::npos)
        return true;
    return false;
  };
  bool held = false;
  for (int i = 0; i < 1000 && !held; ++i) {
    held = firstHoldsALock();
    if (!held) ::usleep(10000);
  }
  std::string err;
  const int second = held ? toffil("--headless --frames 1", &err) : -1;
  ::kill(first, SIGTERM);
  int status = 0;
  ::waitpid(first, &status, 0);
  ASSERT_TRUE(held) << "the first run never took the save folder";
  EXPECT_EQ(second, 1);
  EXPECT_EQ(err, "toffil: the game is already running on the save folder " + save.string() + "\n");
  // The message box draws with the X server's core fonts, which have no Japanese.
  EXPECT_EQ(app::alreadyRunningMessage(save.string()),
            "The game is already running on the save folder " + save.string() + ".");
  EXPECT_EQ(toffil("--headless --frames 1", &err), 0) << err;
}

}  // namespace
