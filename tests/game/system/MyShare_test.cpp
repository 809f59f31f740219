// The share-sheet service: the program's suspension around the sheet, what the sheet is given,
// and the unsupported and failing paths.
#include "game/system/MyShare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/app/NativeApplication.h"
#include "runtime/app/Trace.h"
#include "runtime/ext/ShareSheet.h"
#include "runtime/render/BitmapData.h"
#include "tests/support/GameEnv.h"

namespace game {
namespace {

class MyShareTest : public ::testing::Test {
 protected:
  toffil_test::GameEnv env;
  rt::TraceCapture trace;
  rt::ShareSheet& sheet = rt::ShareSheet::service();
  std::vector<std::string> events;

  void SetUp() override { rt::setTraceToStdout(false); }
  void TearDown() override {
    sheet.reset();
    rt::setTraceToStdout(true);
  }
  // The service reaches the game only through these two hooks; recording both in one list lets the
  // tests compare their order as well as their number.
  void plug(MyShare& share) {
    share.suspendGame = [this] { events.push_back("suspend"); };
    share.resumeGame = [this] { events.push_back("resume"); };
  }
  int count(const std::string& line) const {
    int n = 0;
    // The comparison yields 1 or 0, so the sum is the number of equal lines.
    for (const auto& l : trace.lines()) n += l == line;
    return n;
  }
};

TEST_F(MyShareTest, SharingSuspendsTheGameUntilTheSheetCloses) {
  MyShare share;
  plug(share);
  EXPECT_TRUE(share.isSupported());
  auto picture = std::make_shared<rt::BitmapData>(4, 3, true, 0xFF3366CC);
  share.shareStrImage("今日のカフェ\n#トフィルー", picture);
  // The suspension happens inside the call, while the resume has to wait for the sheet to close.
  EXPECT_EQ(events, (std::vector<std::string>{"suspend"}));
  ASSERT_EQ(sheet.requests().size(), 1u);
  EXPECT_EQ(sheet.requests()[0].text, "今日のカフェ\n#トフィルー");
  ASSERT_TRUE(sheet.requests()[0].png);
  EXPECT_EQ(*sheet.requests()[0].png, picture->encodePng());
  EXPECT_EQ(sheet.requests()[0].url, "");

  // The runtime's own suspend and resume notices while the sheet is open do not resume it.
  rt::NativeApplication::nativeApplication().deactivate();
  rt::NativeApplication::nativeApplication().activate();
  EXPECT_EQ(events, (std::vector<std::string>{"suspend"}));
  env.driver.advanceMs(1);  // the sheet closes
  EXPECT_EQ(events, (std::vector<std::string>{"suspend", "resume"}));

  // Text and link, no picture.
  share.shareStrImage("msg", nullptr, std::string("https://example.jp/x"));
  env.driver.advanceMs(1);
  // Two events from each of the two shares: the service can be used again after a sheet has
  // closed.
  EXPECT_EQ(events.size(), 4u);
  EXPECT_FALSE(sheet.requests()[1].png);
  EXPECT_EQ(sheet.requests()[1].url, "https://example.jp/x");
}

TEST_F(MyShareTest, WithoutShareSupportNothingHappens) {
  // Set before the service is built, which therefore does not even listen for the sheet's closing.
  sheet.isSupported = false;
  MyShare share;
  plug(share);
  EXPECT_FALSE(share.isSupported());
  EXPECT_FALSE(sheet.hasEventListener(rt::ShareEvent::CLOSED));
  trace.clear();
  share.shareStrImage("msg");
  env.driver.advanceMs(10);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(sheet.requests().empty());
  EXPECT_EQ(trace.lines(),
            (std::vector<std::string>{"[MyShare] この端末はサポートされていません。"}));
}

TEST_F(MyShareTest, ASheetThatCannotOpenResumesAtOnce) {
  MyShare share;
  plug(share);
  // Unlike in the test before, support ends after construction. The service still believes it can
  // share, suspends the game and only then meets the failure, so it must resume by itself: no
  // closing will follow.
  sheet.isSupported = false;  // the platform refuses the call
  share.shareStrImage("msg");
  EXPECT_EQ(events, (std::vector<std::string>{"suspend", "resume"}));
  EXPECT_EQ(count("[MyShare] <ERROR> toShare でERROR発生"), 1);
  EXPECT_EQ(count("[MyShare] <ERROR> The share sheet is not supported on this device."), 1);
  // Time for a late closing notice, which would show as a third event.
  env.driver.advanceMs(10);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(MyShareTest, TheImageMessageCarriesTheAppNameAndLink) {
  struct Case {
    const char* domain;
    const char* link;
  };
  for (const Case c : {Case{"game.example.jp", "https://game.example.jp/zq-toffil"},
                       Case{"http://127.0.0.1:8123", "http://127.0.0.1:8123/zq-toffil"}}) {
    env.main->domain = c.domain;
    // No hooks are plugged in here, and the message must still reach the sheet.
    MyShare share;
    share._send_for_image("ハッピー");
    EXPECT_EQ(sheet.requests().back().text,
              env.main->appName + "\nハッピー\nアプリ→" + std::string(c.link));
  }
  MyShare share;
  trace.clear();
  share._send_for_movie("m", std::string("u"));
  EXPECT_EQ(trace.lines(),
            (std::vector<std::string>{
                "[MyShare] <WARNING> _send_for_movie() @ 現在この機能は使われていません"}));
  // Both requests stem from the loop above; the movie call adds none.
  EXPECT_EQ(sheet.requests().size(), 2u);
}

TEST_F(MyShareTest, ADisposedServiceNoLongerResumes) {
  MyShare share;
  plug(share);
  share.shareStrImage("msg");
  // Disposed while the sheet is still open: its closing, 1 ms later, finds no listener and calls
  // no hook.
  share.dispose();
  env.driver.advanceMs(1);
  EXPECT_EQ(events, (std::vector<std::string>{"suspend"}));
  EXPECT_FALSE(sheet.hasEventListener(rt::ShareEvent::CLOSED));
}

}  // namespace
}  // namespace game
