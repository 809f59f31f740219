#include "app/Runner.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

#include "app/InputScript.h"
#include "game/Main.h"
#include "game/lib/TapEffect/registerEffectClips.h"
#include "game/system/MyPushNotifications.h"
#include "game/system/SysUtil.h"
#include "game/system/TapReach.h"
#include "game/system/TextCover.h"
#include "game/system/registerShellClips.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/assets/Library.h"
#include "runtime/ext/ShareSheet.h"
#include "runtime/fs/AtomicFile.h"
#include "runtime/fs/File.h"
#include "runtime/fs/FolderLock.h"
#include "runtime/net/HttpTransfers.h"
#include "runtime/render/Renderer.h"
#include "runtime/stage/Clock.h"
#include "runtime/stage/HeadlessDriver.h"
#include "runtime/stage/Random.h"
#include "runtime/stage/WindowDriver.h"
#include "runtime/text/Fonts.h"
#include "runtime/value/Errors.h"

namespace app {
namespace {

// Real time that starts at a given epoch (--fixed-clock in a window).
class FixedStartClock : public rt::Clock {
 public:
  explicit FixedStartClock(double startEpochMs) : start_(startEpochMs) {}
  double elapsedMs() const override { return real_.elapsedMs(); }
  double epochMs() const override { return start_ + real_.elapsedMs(); }

 private:
  rt::RealClock real_;
  double start_;
};

// Why no file can be made in the folder, in the system's words; empty when one can. A file is
// made and removed again: permission bits alone pass folders that refuse every new file
// (/proc, a read-only mount seen by root).
std::string folderWriteProblem(const std::filesystem::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return std::strerror(ENOTDIR);
  std::string probe = (folder / ".toffil-probe-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

// Why the screenshot's folder cannot take the file; empty when it can.
std::string screenshotFolderProblem(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  return folderWriteProblem(folder);
}

// The outermost folder of a path that does not exist yet: what making the path makes. Empty when
// the path exists. Anything that cannot be looked at (or a dangling link) counts as there.
std::filesystem::path firstMissing(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path missing;
  for (std::filesystem::path p = std::filesystem::absolute(path, ec).lexically_normal(); !p.empty();
       p = p.parent_path()) {
    if (std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found)
      break;
    missing = p;
    if (p == p.parent_path()) break;
  }
  return missing;
}

// What a start made of the save folder, removed again unless the game started: a start refused
// once the folder is made (no window could open) leaves nothing behind.
class MadeFolder {
 public:
  explicit MadeFolder(std::filesystem::path made) : made_(std::move(made)) {}
  MadeFolder(const MadeFolder&) = delete;
  MadeFolder& operator=(const MadeFolder&) = delete;
  ~MadeFolder() {
    std::error_code ignored;
    if (!made_.empty()) std::filesystem::remove_all(made_, ignored);
  }
  void keep() { made_.clear(); }

 private:
  std::filesystem::path made_;
};

// Why the save folder cannot be made or written; empty when it can. A run that could not save
// would play on with the store's error dialog and lose whatever the player does.
std::string saveFolderProblem(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec && !std::filesystem::is_directory(folder)) return ec.message();
  return folderWriteProblem(folder);
}

// What is wrong with a host setting, as the rest of a sentence that begins with its name;
// empty when requests can reach it. A value without a scheme would be reached over https, so
// `127.0.0.1:8123` would speak TLS to toffil-server's plain http and fail every call unsaid.
std::string hostProblem(const std::string& host) {
  if (host.find("://") == std::string::npos) return "has no scheme";
  switch (rt::net::checkUrl(game::SysUtil::hostUrl(host, ""))) {
    case rt::net::UrlVerdict::Allowed:
      return {};
    case rt::net::UrlVerdict::Malformed:
      return "is not a URL";
    case rt::net::UrlVerdict::NotWeb:
      return "is neither http nor https";
    case rt::net::UrlVerdict::PlainHttpOffLoopback:
      return "is plain http to another machine";
  }
  return {};
}

// With TOFFIL_TAP_REPORT naming a file, the controls on the screenshot's screen that a tap at
// their centre misses, and the texts on it the player sees only in part, are added to it, a
// line each, so the runs' tests check every screen they take.
void reportTaps(rt::Stage& stage, const std::string& shot) {
  const char* file = std::getenv("TOFFIL_TAP_REPORT");
  const game::Main* main = game::Main::getInstance();
  if (!file || !*file || !main || !main->myClickManager) return;
  std::string report;
  if (std::ifstream in(file); in) report.assign(std::istreambuf_iterator<char>(in), {});
  const rt::Rectangle screen{0, 0, stage.stageWidth(), stage.stageHeight()};
  for (const auto& miss : game::unreachableTaps(stage, *main->myClickManager, screen))
    report += shot + ": " + game::describe(miss) + "\n";
  // Texts are seen over the whole display, the margins above and below the stage included.
  for (const auto& hidden : game::hiddenTexts(stage, stage.displayRect()))
    report += shot + ": " + game::describe(hidden) + "\n";
  rt::fs::writeFileAtomic(file, report);
}

bool capture(rt::Stage& stage, const std::string& path, std::ostream& err) {
  reportTaps(stage, path);
  if (rt::Renderer::shared().capturePng(stage, path)) return true;
  err << "toffil: cannot write the screenshot " << path << "\n";
  return false;
}

// Steps the driver frame by frame until finished(), taking the screenshot once frame K has run
// (0: before the first). done() counts the frames run so far. Returns false when the screenshot
// failed.
template <class Step, class Done, class Finished>
bool runFrames(rt::Stage& stage, const Options& o, Step step, Done done, Finished finished,
               std::ostream& err) {
  const bool atFrame = !o.screenshot.empty() && o.atFrame.has_value();
  bool shot = false;
  while (true) {
    if (atFrame && !shot && done() >= *o.atFrame) {
      if (!capture(stage, o.screenshot, err)) return false;
      shot = true;
    }
    if (finished()) break;
    if (!step()) break;
  }
  if (!o.screenshot.empty() && !atFrame) return capture(stage, o.screenshot, err);
  return true;
}

}  // namespace

std::string alreadyRunningMessage(const std::string& saveDir) {
  // SDL's message box draws with the X server's core fonts, which have no Japanese.
  return "The game is already running on the save folder " + saveDir + ".";
}

std::int64_t headlessFrames(const Options& o, double scriptEndMs) {
  if (o.frames) return *o.frames;
  const auto scriptFrames = static_cast<std::int64_t>(std::ceil(scriptEndMs * o.fps / 1000.0));
  return std::max<std::int64_t>({1, scriptFrames + 1, o.atFrame.value_or(0) + 1});
}

game::Main::Settings gameSettings(const Options& o) {
  game::Main::Settings settings = game::Main::Settings::fromEnvironment();
  settings.debug = o.debug;
  // toffil-server answers both the maker's API and the REST API under one origin.
  if (!o.server.empty()) settings.domain = settings.apiServer = o.server;
  return settings;
}

rt::HeadlessDriver::Options headlessOptions(const Options& o, const std::string& sharedDir) {
  rt::HeadlessDriver::Options ho;
  ho.fps = o.fps;
  ho.displayWidth = game::Main::desktopDisplayWidth;
  ho.displayHeight = game::Main::desktopDisplayHeight;
  ho.shareImageDir = sharedDir;
  ho.startEpochMs = o.fixedClock ? *o.fixedClock : rt::RealClock().epochMs();
  ho.seed = o.seed.value_or(1);
  return ho;
}

void registerClips(rt::Library& library) {
  game::registerEffectClips(library);
  game::registerShellClips(library);
}

int run(const Options& o, std::ostream& err) {
  if (o.atFrame && o.screenshot.empty()) {
    err << "toffil: --at-frame needs --screenshot\n";
    return 2;
  }
  if (o.atFrame && o.frames && *o.atFrame > *o.frames) {
    err << "toffil: --at-frame " << *o.atFrame << " lies beyond --frames " << *o.frames << "\n";
    return 2;
  }
  // Found before the run rather than after it has played.
  if (!o.screenshot.empty()) {
    if (const std::string why = screenshotFolderProblem(o.screenshot); !why.empty()) {
      err << "toffil: cannot write the screenshot " << o.screenshot << ": " << why << "\n";
      return 2;
    }
  }
  rt::setTraceLevel(o.logLevel);
  // libcurl and its libraries load on a thread of their own while the fonts and the asset
  // library load here; the start-up's first request waits for them only if they are not done.
  rt::net::preloadTransfers();
  // Whichever way the run ends, that thread has ended first: cut off inside libcurl's set-up
  // while the process takes its libraries down, it would crash the exit.
  struct PreloadWait {
    ~PreloadWait() { rt::net::awaitPreloadedTransfers(); }
  } preloadWait;
  if (!o.dataDir.empty()) rt::File::setApplicationDirectory(o.dataDir);
  if (!o.saveDir.empty()) rt::File::setApplicationStorageDirectory(o.saveDir);
  InputScript script;
  if (!o.input.empty()) {
    std::string error;
    if (!InputScript::load(o.input, script, error)) {
      err << "toffil: " << error << "\n";
      return 2;
    }
  }
  const game::Main::Settings settings = gameSettings(o);
  // Said once the game has started: without a host every request fails, and without the key
  // every REST call, and the game shows its own network error where a player asked for
  // something. A run that cannot start says only why.
  const auto sayIfNoServer = [&] {
    if (settings.domain.empty())
      err << "toffil: no server is set (--server URL or TOFFIL_GAME_SERVER), so nothing reaches "
             "the network; scripts/run starts toffil-server and plays against it\n";
    else if (settings.apiKey.empty())
      err << "toffil: TOFFIL_API_KEY is not set, so the server answers every REST call, the "
             "login among them, with 401; give the game and toffil-server the same key\n";
  };

  rt::Library& library = rt::Library::instance();
  registerClips(library);
  try {
    library.load();
  } catch (const rt::Error& e) {
    err << "toffil: " << e.what() << "\n";
    return 1;
  }
  // After the library, so that a folder that is no application folder says only that.
  const std::string appDir = rt::File::applicationDirectory().nativePath();
  if (std::filesystem::exists(std::filesystem::path(appDir) / "fonts" / "fonts.conf"))
    rt::text::initFonts(appDir);
  else
    err << "toffil: " << appDir << " has no fonts/fonts.conf; the system's fonts are used\n";

  // A host the runtime refuses to reach would fail every request the game makes of it. Checked
  // once libcurl, which reads the URL, has had the library's load to open. The push host is
  // its own setting whatever --server says.
  using Hosts = std::vector<std::pair<std::string, std::string>>;
  Hosts hosts = o.server.empty() ? Hosts{{"TOFFIL_GAME_SERVER", settings.domain},
                                         {"TOFFIL_API_SERVER", settings.apiServer}}
                                 : Hosts{{"--server", o.server}};
  hosts.emplace_back("TOFFIL_PUSH_SERVER", game::MyPushNotifications::pushServerHost(""));
  for (const auto& [from, host] : hosts) {
    if (host.empty()) continue;
    if (const std::string why = hostProblem(host); !why.empty()) {
      err << "toffil: " << from << " " << host << " " << why
          << ": the game reaches any host over https://, and this machine only (localhost, "
             "127.0.0.0/8, [::1]) over plain http://\n";
      return 2;
    }
  }

  // The save folder is made last, once nothing else can refuse the start, so that a refused
  // start leaves no folder behind. One run per save folder: a second would take the first
  // one's open files for damage and could restore an older backup over its progress.
  const std::string saveDir = rt::File::applicationStorageDirectoryPath();
  MadeFolder madeSave(firstMissing(saveDir));
  if (const std::string why = saveFolderProblem(saveDir); !why.empty()) {
    err << "toffil: cannot keep the save in " << saveDir << ": " << why << "\n";
    return 2;
  }
  const rt::fs::FolderLock saveLock(saveDir, "toffil.lock");
  if (saveLock.state() == rt::fs::FolderLock::State::Taken) {
    err << "toffil: the game is already running on the save folder " << saveDir << "\n";
    // Started from a desktop, nobody reads stderr.
    if (!o.headless)
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "toffil",
                               alreadyRunningMessage(saveDir).c_str(), nullptr);
    return 1;
  }
  if (saveLock.state() == rt::fs::FolderLock::State::Failed)
    err << "toffil: cannot lock the save folder (" << saveLock.what()
        << "); a second run there would not be stopped\n";

  // Shared pictures land as PNG files in the save folder.
  const std::string sharedDir = saveDir + "/shared";
  std::error_code ignored;
  std::filesystem::create_directories(sharedDir, ignored);

  if (o.headless) {
    madeSave.keep();
    rt::HeadlessDriver driver(headlessOptions(o, sharedDir));
    try {
      driver.boot<game::Main>(settings);
    } catch (const rt::Error& e) {
      err << "toffil: " << e.what() << "\n";
      return 1;
    }
    sayIfNoServer();
    script.schedule(driver.loop(), driver.stage());
    // SIGINT and SIGTERM end the run as a window's close does: suspended and saved first.
    rt::NativeApplication::installSignalHandlers();
    // While the game is suspended the frame rate is 0 and no frame runs: the clock then moves
    // by one nominal frame per step, so a script can stay away as long as it likes.
    std::int64_t steps = 0;
    const std::int64_t frames = headlessFrames(o, script.endMs());
    // The frames counted from the script's times are only the least: a step on which the game
    // suspends or resumes moves the clock less than a frame, so without --frames the run also
    // goes on until the last event has been dispatched, and one step after it.
    std::optional<std::int64_t> scriptEnd;
    const bool ok = runFrames(
        driver.stage(), o,
        [&] {
          if (driver.loop().frameRate() > 0)
            driver.advanceFrames(1);
          else
            driver.advanceMs(1000.0 / o.fps);
          ++steps;
          return !driver.exitCode().has_value();
        },
        [&] { return steps; },
        [&] {
          if (o.frames) return steps >= frames;
          if (!scriptEnd && script.finished()) scriptEnd = steps;
          return steps >= frames && scriptEnd && steps > *scriptEnd;
        },
        err);
    if (!ok) return 1;
    // The last frame is a normal end, as a window's close: the game suspends, saves and exits.
    if (!driver.exitCode()) driver.requestExit();
    return driver.exitCode().value_or(0);
  }

  rt::WindowDriver::Options wo;
  wo.fps = o.fps;
  wo.displayWidth = game::Main::desktopDisplayWidth;
  wo.displayHeight = game::Main::desktopDisplayHeight;
  if (o.fixedClock) wo.clock = std::make_shared<FixedStartClock>(*o.fixedClock);
  std::unique_ptr<rt::WindowDriver> window;
  try {
    window = std::make_unique<rt::WindowDriver>(wo);
  } catch (const rt::Error& e) {
    err << "toffil: no window: " << e.what() << " (use --headless)\n";
    return 1;
  }
  madeSave.keep();
  if (o.seed) rt::seedRandom(*o.seed);
  rt::ShareSheet::service().imageWriter = [sharedDir,
                                           n = 0](const std::vector<std::uint8_t>& png) mutable {
    const std::string file = sharedDir + "/share-" + std::to_string(++n) + ".png";
    rt::fs::writeFileAtomic(file, png);
    return file;
  };
  try {
    window->boot<game::Main>(settings);
  } catch (const rt::Error& e) {
    err << "toffil: " << e.what() << "\n";
    return 1;
  }
  sayIfNoServer();
  script.schedule(window->loop(), window->stage());
  auto& application = rt::NativeApplication::nativeApplication();
  int code = 0;
  std::int64_t ran = 0;
  if (o.atFrame) {
    if (*o.atFrame > 0) code = window->run(static_cast<std::uint64_t>(*o.atFrame));
    if (application.exitRequested()) return code;
    ran = *o.atFrame;
    if (!capture(window->stage(), o.screenshot, err)) return 1;
  }
  // run(0) has no frame limit: it returns when the application exits.
  if (!o.frames || *o.frames > ran)
    code = window->run(o.frames ? static_cast<std::uint64_t>(*o.frames - ran) : 0);
  if (!o.screenshot.empty() && !o.atFrame && !capture(window->stage(), o.screenshot, err)) return 1;
  if (!application.exitRequested()) {
    // The last of --frames ends the run as a close would.
    window->loop().queueInput([&application] { application.requestExit(); });
    window->step();
    if (application.exitRequested()) code = application.exitCode();
  }
  return code;
}

}  // namespace app
