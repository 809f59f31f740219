// The services as the headless driver runs them: clipboard, URL openings, free space, loopback
// HTTP on the virtual clock, the null audio sink and shared images, and the reset of the
// process-wide state behind them between drivers.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <thread>

#include "runtime/app/Clipboard.h"
#include "runtime/app/Headless.h"
#include "runtime/app/NavigateToURL.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/ext/ShareSheet.h"
#include "runtime/fs/File.h"
#include "runtime/net/HttpTransfers.h"
#include "runtime/net/URLLoader.h"
#include "runtime/render/BitmapData.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundMixer.h"
#include "runtime/stage/HeadlessDriver.h"
#include "tests/support/TempDir.h"

namespace {

using Log = std::vector<std::string>;
const std::string kText = rt::ClipboardFormats::TEXT_FORMAT;

// ---- clipboard ----

TEST(DriverClipboard, TextRoundTripsThroughTheApplicationsClipboard) {
  // The last text holds a NUL in the middle. Its length is given explicitly because a string built
  // from a plain literal would end at "a". The empty text must still count as present, which the
  // hasFormat check below confirms.
  const std::vector<std::string> texts = {"", "ABC-123", "引き継ぎ\nコード",
                                          std::string("a\0b", 3)};
  rt::HeadlessDriver d;
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    // Written through the general clipboard and read through the driver, then cleared the other
    // way round, which shows that both reach the same contents.
    ASSERT_TRUE(rt::Clipboard::generalClipboard().setData(kText, text));
    EXPECT_EQ(d.clipboard().getData(kText), text);
    EXPECT_TRUE(d.clipboard().hasFormat(kText));
  }
  // A format other than text is turned down with false.
  EXPECT_FALSE(d.clipboard().setData("air:html", "<b>x</b>"));
  d.clipboard().clear();
  EXPECT_FALSE(rt::Clipboard::generalClipboard().getData(kText).has_value());
}

TEST(DriverClipboard, EachDriverStartsWithAnEmptyClipboardInMemory) {
  Log desktop;
  // Installs a backend that stands for the desktop's clipboard. A driver has to replace it:
  // otherwise the first read would give "from the desktop" and the write would land in the desktop
  // log.
  rt::Clipboard::generalClipboard().setBackend(
      {[&](const std::string& t) {
         desktop.push_back(t);
         return true;
       },
       [] { return std::optional<std::string>("from the desktop"); }, [] {}});
  {
    rt::HeadlessDriver d;
    EXPECT_FALSE(d.clipboard().getData(kText).has_value());
    d.clipboard().setData(kText, "left behind");
  }
  // Text set under the previous driver must be gone here, although the clipboard object is shared
  // by the whole process.
  rt::HeadlessDriver next;
  EXPECT_FALSE(next.clipboard().getData(kText).has_value());
  EXPECT_TRUE(desktop.empty());
}

// ---- URL openings ----

// An xdg-open on PATH that appends its argument to a file, so a launch leaves a trace.
class FakeBrowser {
 public:
  // The script's folder goes in front of the old PATH, so a lookup of xdg-open finds the script
  // before an installed one. The script appends with >>, so a second launch adds a line and does
  // not hide the first.
  FakeBrowser() : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    const std::string script =
        dir_.write("xdg-open", "#!/bin/sh\necho \"$1\" >> \"" + dir_.file("launched") + "\"\n");
    ::chmod(script.c_str(), 0755);
    ::setenv("PATH", (dir_.path() + ":" + oldPath_).c_str(), 1);
  }
  // The body runs before the members are destroyed, so PATH stops naming the temporary folder
  // before that folder goes.
  ~FakeBrowser() { ::setenv("PATH", oldPath_.c_str(), 1); }

  // Launches lines so far, once the line `last` is there (bounded wait: the browser runs
  // in its own process).
  std::string launchedUpTo(const std::string& last) const {
    // Up to 2000 tries with a pause of at least 1 ms each, so about two seconds or somewhat more
    // before giving up.
    for (int i = 0; i < 2000; ++i) {
      if (dir_.exists("launched")) {
        const std::string got = dir_.read("launched");
        // The newline is part of the search, so a line that is only partly written does not count
        // as arrived.
        if (got.find(last + "\n") != std::string::npos) return got;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // After the wait runs out, whatever was launched is returned, so the failing comparison shows
    // it.
    return dir_.exists("launched") ? dir_.read("launched") : "";
  }

 private:
  testsupport::TempDir dir_;
  std::string oldPath_;
};

TEST(DriverUrls, OpeningsAreRecordedInOrderAndNeverLaunched) {
  struct Case {
    rt::URLRequest request;
    std::string recorded;
  };
  rt::URLRequest withData("https://example.invalid/support");
  // The request's data is expected in the recorded address after a "?", with its percent escapes
  // left as they are.
  withData.data = std::string("id=12&name=%E3%81%82");
  const std::vector<Case> cases = {
      {rt::URLRequest("https://example.invalid/zq-friend?x=1"),
       "https://example.invalid/zq-friend?x=1"},
      {withData, "https://example.invalid/support?id=12&name=%E3%81%82"},
      {rt::URLRequest("http://127.0.0.1:9/local"), "http://127.0.0.1:9/local"},
      {rt::URLRequest("mailto:support@example.invalid"), "mailto:support@example.invalid"},
  };
  // Set up before the driver, so that a launch made by mistake during the recorded openings would
  // also leave a line.
  FakeBrowser browser;
  rt::setHeadless(false);  // as a window build left it: the driver must switch it on
  {
    rt::HeadlessDriver d;
    EXPECT_TRUE(rt::isHeadless());
    Log expected;
    for (const auto& c : cases) {
      rt::navigateToURL(c.request);
      expected.push_back(c.recorded);
    }
    EXPECT_EQ(d.openedUrls(), expected);
  }
  // The switch is back as it was, and a launch now shows the browser is really watched: the
  // only line it ever got is this one.
  EXPECT_FALSE(rt::isHeadless());
  // The recorded list is shared by the process and has to be empty again once the driver is gone.
  EXPECT_TRUE(rt::openedUrls().empty());
  rt::navigateToURL(rt::URLRequest("https://example.invalid/after"));
  EXPECT_EQ(browser.launchedUpTo("https://example.invalid/after"),
            "https://example.invalid/after\n");
  // Back to headless with an empty list, so that later tests in this process start no browser and
  // see no openings from here.
  rt::setHeadless(true);
  rt::clearOpenedUrls();
}

TEST(DriverUrls, ANewDriverStartsWithNoOpenings) {
  // Opened before the driver exists, so it must not show up in the driver's list.
  rt::navigateToURL(rt::URLRequest("https://example.invalid/before"));
  rt::HeadlessDriver d;
  EXPECT_TRUE(d.openedUrls().empty());
  rt::navigateToURL(rt::URLRequest("https://example.invalid/during"));
  EXPECT_EQ(d.openedUrls(), Log{"https://example.invalid/during"});
}

// ---- free space ----

TEST(DriverFreeSpace, EveryFileSeesTheFakedFreeSpace) {
  testsupport::TempDir dir;
  // Zero must be taken as a faked value and not as "nothing set". 5ull << 30 is 5368709120, more
  // than 32 bits hold, and the last entry is the largest value the type can carry.
  const std::vector<std::uint64_t> sizes = {0, 1, 1024, 5ull << 30,
                                            std::numeric_limits<std::uint64_t>::max()};
  rt::HeadlessDriver d;
  for (std::uint64_t bytes : sizes) {
    SCOPED_TRACE(bytes);
    d.setFreeSpace(bytes);
    EXPECT_EQ(rt::File(dir.path()).spaceAvailable(), bytes);
    // Neither this file nor its folder exists, and the faked figure must be given all the same.
    EXPECT_EQ(rt::File(dir.file("save/not-yet-made.db")).spaceAvailable(), bytes);
  }
  // An empty optional ends the faking. The last size set was the 64-bit maximum, which no real
  // disk reports, so a different answer shows the real one is back.
  d.setFreeSpace(std::nullopt);
  EXPECT_NE(rt::File(dir.path()).spaceAvailable(), sizes.back());
}

TEST(DriverFreeSpace, TheRealFreeSpaceComesBackWithTheNextDriver) {
  testsupport::TempDir dir;
  {
    rt::HeadlessDriver d;
    d.setFreeSpace(7);
    ASSERT_EQ(rt::File(dir.path()).spaceAvailable(), 7u);
  }
  EXPECT_NE(rt::File(dir.path()).spaceAvailable(), 7u);
  // Sets the override directly, with no driver alive, so that the next constructor has to clear
  // it. The block above covers the other way, where the driver's end clears it.
  rt::File::setFreeSpaceOverride(7);
  rt::HeadlessDriver next;
  EXPECT_NE(rt::File(dir.path()).spaceAvailable(), 7u);
}

// ---- loopback HTTP ----

class LoopbackServer {
 public:
  LoopbackServer() {
    // One request per connection, so a server thread is not held by an idle keep-alive connection
    // after its reply.
    server_.set_keep_alive_max_count(1);
    server_.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("hello " + req.get_param_value("n"), "text/plain");
    });
    // Binding comes before the thread starts, so port_ is known and url() usable as soon as the
    // constructor returns. The system picks a free port.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // stop() makes the listening call in the thread return, and only then can join() finish. Without
  // the join, destroying a running std::thread would end the process.
  ~LoopbackServer() {
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// A loader whose events are logged with the virtual time and the tick they came in.
struct LoggedLoader {
  rt::URLLoader loader;
  Log log;
  std::uint64_t startTick = 0;
  // Overwritten by each event, so it holds the tick of the latest one; the log keeps the times of
  // them all.
  std::uint64_t eventTick = 0;

  // The listeners hold this object and the loop by reference, so it must not be copied or moved,
  // and the loop has to outlive it. The tests declare the driver first for that reason.
  explicit LoggedLoader(rt::RunLoop& loop) {
    loader.on<rt::HTTPStatusEvent>(rt::HTTPStatusEvent::HTTP_STATUS, [&](rt::HTTPStatusEvent& e) {
      note(loop, "status " + std::to_string(e.status));
    });
    loader.addEventListener(rt::Event::COMPLETE,
                            [&](rt::Event&) { note(loop, "complete " + loader.dataText()); });
    loader.addEventListener(rt::IOErrorEvent::IO_ERROR, [&](rt::Event&) { note(loop, "ioError"); });
  }
  void start(rt::RunLoop& loop, const std::string& url) {
    // The tick is read before the load begins, so a tick run later can be counted from it.
    startTick = loop.tickCount();
    loader.load(rt::URLRequest(url));
  }
  void note(rt::RunLoop& loop, const std::string& what) {
    eventTick = loop.tickCount();
    log.push_back(what + " @" + std::to_string(rt::getTimer()));
  }
};

TEST(DriverHttp, ALoopbackReplyArrivesInTheTickAfterItsRequest) {
  struct Case {
    const char* startsIn;
    double fps;
    // Starts the request through the driver and returns once the starting tick has run.
    std::function<void(rt::HeadlessDriver&, std::function<void()>)> begin;
  };
  const std::vector<Case> cases = {
      {"a frame callback", 30,
       [](rt::HeadlessDriver& d, std::function<void()> go) {
         // The callback stays registered and runs again in the frame that delivers the reply. The
         // shared flag stops it from sending a second request there, and it lives on the heap
         // because the callback outlasts this function.
         auto once = std::make_shared<bool>(false);
         d.loop().addFrameCallback([once, go] {
           if (!*once) go();
           *once = true;
         });
         d.advanceFrames(1);
       }},
      {"a key handler", 30,
       [](rt::HeadlessDriver& d, std::function<void()> go) {
         d.stage().addEventListener(rt::KeyboardEvent::KEY_DOWN, [go](rt::Event&) { go(); });
         d.keyDown(65);
       }},
      {"a timer at frame rate 0", 0,
       [](rt::HeadlessDriver& d, std::function<void()> go) {
         // At frame rate 0 no frame callbacks run, so a timer has to start the request.
         rt::callLater(40, go);
         d.advanceMs(40);
       }},
  };
  LoopbackServer server;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startsIn);
    rt::HeadlessDriver::Options o;
    o.fps = c.fps;
    rt::HeadlessDriver d(o);
    LoggedLoader l(d.loop());
    c.begin(d, [&] { l.start(d.loop(), server.url("/hello?n=1")); });
    // The server may well have answered by now in real time, but the reply must not show before
    // the next tick.
    ASSERT_TRUE(l.loader.loading());
    EXPECT_TRUE(l.log.empty());
    // Taken before the next frame is run. The reply carries this same time, so it is delivered at
    // the start of that tick, before the clock moves on: a request from the first frame at 30 per
    // second is answered at 33, not 66.
    const int at = rt::getTimer();
    d.advanceFrames(1);
    EXPECT_EQ(l.log, (Log{"status 200 @" + std::to_string(at),
                          "complete hello 1 @" + std::to_string(at)}));
    EXPECT_EQ(l.eventTick, l.startTick + 1);
  }
}

TEST(DriverHttp, ChainedRequestsRepeatExactly) {
  LoopbackServer server;
  auto run = [&] {
    rt::HeadlessDriver d;
    LoggedLoader l(d.loop());
    int n = 0;
    // Each reply asks for the next one from a frame callback, as game code polling does.
    bool want = true;
    l.loader.addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { want = true; });
    d.loop().addFrameCallback([&] {
      // Runs each frame but sends only when the last reply has come, and stops after four
      // requests.
      if (!want || n == 4) return;
      want = false;
      l.start(d.loop(), server.url("/hello?n=" + std::to_string(++n)));
    });
    // The fourth reply comes in the fifth frame; the other five show that nothing further is
    // logged.
    d.advanceFrames(10);
    return l.log;
  };
  const Log first = run();
  // Frame n ends at n * 1000 / 30 ms, cut to whole milliseconds: 33, 66, 100, 133. Each reply
  // comes one frame after the previous one because the callback asks again in the same tick that
  // delivered it.
  EXPECT_EQ(first, (Log{"status 200 @33", "complete hello 1 @33", "status 200 @66",
                        "complete hello 2 @66", "status 200 @100", "complete hello 3 @100",
                        "status 200 @133", "complete hello 4 @133"}));
  // A new driver against the same server must give the identical log, however long the real
  // transfers took.
  EXPECT_EQ(run(), first);
}

TEST(DriverHttp, ASilentPeerLeavesTheTimeOutToTheGamesTimer) {
  // Accepts connections (the kernel does, from the backlog) and never answers.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port is left at zero so the system chooses one; getsockname reads it back below for the
  // address.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(fd, 4), 0);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/slow";

  rt::HeadlessDriver::Options o;
  o.httpWaitMs = 20;
  rt::HeadlessDriver d(o);
  LoggedLoader l(d.loop());
  l.start(d.loop(), url);
  int timedOutAt = -1;
  // Plays the part of a game's own time-out, on the virtual clock. Closing the loader must end the
  // load without a completion or an I/O error.
  rt::callLater(1000, [&] {
    l.loader.close();
    timedOutAt = rt::getTimer();
  });
  // Sixty frames at the default 30 per second make 2000 virtual ms, so the timer fires halfway and
  // a further second passes in which a late event would be logged.
  d.advanceFrames(60);
  EXPECT_EQ(timedOutAt, 1000);
  EXPECT_TRUE(l.log.empty());
  EXPECT_FALSE(l.loader.loading());
  // Closing must also drop the transfer itself, or it would remain pending for the tests that
  // follow.
  EXPECT_EQ(rt::net::pendingTransfers(), 0u);
  ::close(fd);
}

// ---- sound ----

TEST(DriverSound, SoundsPlayIntoTheNullSinkOnTheVirtualClock) {
  rt::SoundLibrary::instance().registerPlaceholder("driver_test_tone", 200,
                                                   rt::SoundPlaceholder::Tone);
  // Declared outside the block so that the channel outlives the driver it was started under.
  std::shared_ptr<rt::SoundChannel> leftPlaying;
  {
    rt::HeadlessDriver d;
    EXPECT_FALSE(rt::SoundMixer::audioDeviceOpen());
    auto sound = rt::Sound::fromLibrary("driver_test_tone");
    ASSERT_TRUE(sound);
    auto ch = sound->play();
    ASSERT_TRUE(ch);
    int endedAt = -1;
    ch->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { endedAt = rt::getTimer(); });
    d.advanceMs(50);
    EXPECT_DOUBLE_EQ(ch->position(), 50);
    // The clock goes from 50 to 250, past the end of the 200 ms tone. The completion has to be
    // stamped 200 and not the 250 at which the advance stops.
    d.advanceMs(200);
    EXPECT_EQ(endedAt, 200);
    leftPlaying = sound->play();
    ASSERT_TRUE(leftPlaying);
  }
  // A channel still playing when its run ended counts against no later run.
  EXPECT_FALSE(leftPlaying->isPlaying());
  rt::HeadlessDriver next;
  // leftPlaying still holds its channel here, so the count must not depend on the channel object
  // being destroyed.
  EXPECT_EQ(rt::SoundMixer::activeChannels(), 0);
}

// ---- shared images ----

TEST(DriverShare, SharedImagesAreWrittenAsPngFilesWhenAFolderIsGiven) {
  // Four wide and three high, with one pixel of another colour off the diagonal, so that swapped
  // axes or reversed rows would show when the file is read back.
  rt::BitmapData picture(4, 3, false, 0xFF336699);
  picture.setPixel32(1, 2, 0xFFFF0000);
  const std::vector<std::uint8_t> png = picture.encodePng();
  struct Case {
    const char* name;
    const char* folder;  // inside the test's folder; null: none given
    std::vector<std::uint8_t> bytes;
    Log files;
    bool traced;  // "image not written"
  };
  // The empty folder name means the temporary folder itself. The folder "missing" is not created
  // beforehand, so the write has to fail and leave a trace line. With no folder given, nothing is
  // written and nothing is traced.
  const std::vector<Case> cases = {
      {"a picture", "", png, {"share-1.png"}, false},
      {"bytes that are no PNG", "", {'n', 'o', 't'}, {}, true},
      {"a folder that is not there", "missing", png, {}, true},
      {"no folder given", nullptr, png, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    rt::HeadlessDriver::Options o;
    if (c.folder) o.shareImageDir = dir.path() + "/" + c.folder;
    rt::HeadlessDriver d(o);
    // The service is shared by the process, yet each pass expects exactly one request, so those of
    // the previous driver must be gone.
    auto& sheet = rt::ShareSheet::service();
    int closed = 0;
    sheet.addEventListener(rt::ShareEvent::CLOSED, [&](rt::Event&) { ++closed; });
    sheet.share("トフィルー", c.bytes);
    d.advanceFrames(1);
    // The sheet has to report closing once in each case, also when the image could not be written.
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(sheet.requests().size(), 1u);
    // The bytes are kept as they were passed in, even those that are not a PNG.
    EXPECT_EQ(sheet.requests()[0].png, c.bytes);
    Log files;
    // Lists the parent folder, so the "missing" case also shows that the writer did not create the
    // folder.
    for (const auto& f : rt::File(dir.path()).getDirectoryListing()) files.push_back(f.name());
    EXPECT_EQ(files, c.files);
    const bool traced = std::any_of(d.trace().begin(), d.trace().end(), [](const std::string& l) {
      return l.find("image not written") != std::string::npos;
    });
    EXPECT_EQ(traced, c.traced);
    if (!c.files.empty()) {
      // Decodes the file from disk, so the check covers what was written and not just that a file
      // of that name exists.
      const auto back = rt::BitmapData::loadPng(dir.file(c.files[0]));
      ASSERT_TRUE(back);
      EXPECT_EQ(back->width(), 4);
      EXPECT_EQ(back->getPixel32(1, 2), 0xFFFF0000u);
      EXPECT_EQ(back->getPixel32(0, 0), 0xFF336699u);
    }
  }
  // The writer went with its driver.
  EXPECT_FALSE(rt::ShareSheet::service().imageWriter);
}

}  // namespace
