// The state holder: seat lookups, standard heights by the highest stage, line-break marks,
// silhouettes, the two server-clock rules and the load report of a bad coin value.
#include "game/lib/Pro.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/lib/ConstantTag.h"
#include "game/manager/StatusManager.h"
#include "game/system/BaseSharedObject.h"
#include "runtime/display/Sprite.h"
#include "runtime/value/Errors.h"
#include "tests/support/TestServerAccess.h"

namespace game {
namespace {

using CT = ConstantTag;

// Builds a Main that only holds state, with a test server whose clock starts at a fixed date, a
// facility table and a Pro. Debug uploads are collected in reports instead of being sent.
class ProTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string before setenv, since the pointer from getenv may not survive the
    // change.
    if (const char* tz = std::getenv("TZ")) oldTz = tz;
    setenv("TZ", "Asia/Tokyo", 1);
    main = rt::make<Main>(Main::Settings::holderOnly());
    main->so = std::make_shared<BaseSharedObject>();
    main->DEBUG_MODE = true;
    server = testsupport::TestServerAccess::install(*main, now);
    server->onDebugData = [this](const std::string& e, const rt::Object& d) {
      reports.emplace_back(e, d);
    };
    // The facility prices are the only master data the stage changes below look up.
    auto tables = std::make_shared<Tables>();
    // The table is tab-separated text with a header row and CRLF line ends. The last column is the
    // price, 100 per id, so facility 3 costs 300.
    std::string text = "id\tname\te\tr\tc\tcr\ty\tp\r\n";
    for (int i = 1; i <= 18; ++i)
      text += std::to_string(i) + "\tf\t1\t1.1\t45\t1.5\t-80\t" + std::to_string(i * 100) + "\r\n";
    tables->setTextData("facilityData.txt", text);
    // Reads the text set just above, so the order of these two calls matters.
    tables->createFacilityDictionary();
    main->dataTables = tables;
    main->pro = std::make_shared<Pro>(main.get());
  }
  // The time zone belongs to the whole process, so it is put back for the tests that follow.
  void TearDown() override {
    if (oldTz.empty())
      unsetenv("TZ");
    else
      setenv("TZ", oldTz.c_str(), 1);
  }
  Pro& pro() { return *main->pro; }

  std::string oldTz;
  std::shared_ptr<Main> main;
  // Months count from zero, as in Date(2000, 0, 1) further down, so this is 10 March 2025.
  std::optional<rt::Date> now = rt::Date(2025, 2, 10, 12);
  std::shared_ptr<testsupport::TestServerAccess> server;
  std::vector<std::pair<std::string, rt::Object>> reports;
};

TEST_F(ProTest, SeatLookups) {
  struct Case {
    std::int32_t seat, type, waiter, side, row;
  };
  // The rows cover the ends of each seat group: counter 1 to 4, desks 5 to 8, left takeout 9 to
  // 11, right takeout 12 to 14. Seats 0 and 15 lie just outside. They still get a type, the
  // counter and the right takeout, but 0 for waiter, side and row, so the type alone does not
  // prove that a seat exists.
  const Case cases[] = {
      {0, CT::SEAT_TYPE_COUNTER, 0, 0, 0},
      {1, CT::SEAT_TYPE_COUNTER, CT::CHAR_TYPE_PEPURI, CT::CARRY_LEFT, CT::COUNTER_UP},
      {2, CT::SEAT_TYPE_COUNTER, CT::CHAR_TYPE_PEPURI, CT::CARRY_LEFT, CT::COUNTER_UP},
      {3, CT::SEAT_TYPE_COUNTER, CT::CHAR_TYPE_RIRINE, CT::CARRY_RIGHT, CT::COUNTER_UP},
      {4, CT::SEAT_TYPE_COUNTER, CT::CHAR_TYPE_RIRINE, CT::CARRY_RIGHT, CT::COUNTER_UP},
      {5, CT::SEAT_TYPE_DESK, CT::CHAR_TYPE_KOBBEL, CT::CARRY_LEFT, CT::COUNTER_UP},
      {6, CT::SEAT_TYPE_DESK, CT::CHAR_TYPE_KOBBEL, CT::CARRY_LEFT, CT::COUNTER_UP},
      {7, CT::SEAT_TYPE_DESK, CT::CHAR_TYPE_GARNEL, CT::CARRY_RIGHT, CT::COUNTER_UP},
      {8, CT::SEAT_TYPE_DESK, CT::CHAR_TYPE_GARNEL, CT::CARRY_RIGHT, CT::COUNTER_UP},
      {9, CT::SEAT_TYPE_TAKEOUT_LEFT, 0, CT::CARRY_LEFT, CT::COUNTER_DOWN},
      {11, CT::SEAT_TYPE_TAKEOUT_LEFT, 0, CT::CARRY_LEFT, CT::COUNTER_DOWN},
      {12, CT::SEAT_TYPE_TAKEOUT_RIGHT, 0, CT::CARRY_RIGHT, CT::COUNTER_DOWN},
      {14, CT::SEAT_TYPE_TAKEOUT_RIGHT, 0, CT::CARRY_RIGHT, CT::COUNTER_DOWN},
      {15, CT::SEAT_TYPE_TAKEOUT_RIGHT, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pro().searchSeatType(c.seat), c.type) << c.seat;
    EXPECT_EQ(pro().searchWaiterCharacterNo(c.seat), c.waiter) << c.seat;
    EXPECT_EQ(pro().searchSeatCarryIsLeftOrRight(c.seat), c.side) << c.seat;
    EXPECT_EQ(pro().searchSeatCarryIsUpOrDown(c.seat), c.row) << c.seat;
  }
  // The staff compare carry sides with their walking directions.
  EXPECT_EQ(CT::CARRY_LEFT, CT::CHARACTER_DIRECTION_LEFT);
  EXPECT_EQ(CT::CARRY_RIGHT, CT::CHARACTER_DIRECTION_RIGHT);
}

TEST_F(ProTest, TheCafeAreaGrowsOneBlockFromStageTen) {
  auto& sm = *pro().statusManager;
  sm.testStageUnlocked(9);
  EXPECT_EQ(pro().areaScrollMinStdY(), -1232);
  EXPECT_EQ(pro().carrtBottomStdY(), 1542);
  EXPECT_EQ(pro().takeOutAreaStdY(), 1392);
  EXPECT_EQ(pro().takeOutAreaDistrictSoundStdY(), -960);
  EXPECT_EQ(pro().takeOutAreaDistrictVisibleStdY(), -96);
  // One block is 384: the lower edges grow by it (1542 to 1926) and the scroll limits fall by it
  // (-1232 to -1616). The same Pro gives both sets, so the heights follow the current stage and
  // are not fixed at first use.
  sm.testStageUnlocked(10);
  EXPECT_EQ(pro().areaScrollMinStdY(), -1616);
  EXPECT_EQ(pro().carrtBottomStdY(), 1926);
  EXPECT_EQ(pro().takeOutAreaStdY(), 1776);
  EXPECT_EQ(pro().takeOutAreaDistrictSoundStdY(), -1344);
  EXPECT_EQ(pro().takeOutAreaDistrictVisibleStdY(), -480);
}

TEST_F(ProTest, LineBreakMarksBecomeCarriageReturns) {
  EXPECT_EQ(Pro::kaigyo_henkan("一行目@@二行目"), "一行目\r\r二行目");
  // The ASCII and the full-width mark count alike, and each one becomes its own return, so a mixed
  // pair still gives two.
  EXPECT_EQ(Pro::kaigyo_henkan("a@＠b＠"), "a\r\rb\r");
  EXPECT_EQ(Pro::kaigyo_henkan("そのまま"), "そのまま");
}

TEST_F(ProTest, SilhouettesPaintTheDarkBlueAndEndWithTheIdentity) {
  auto clip = rt::make<rt::Sprite>();
  // Starts from an uneven transform, so the checks below show that the silhouette replaces the old
  // values and does not blend with them.
  clip->setColorTransform(rt::ColorTransform(0.5, 0.5, 0.5, 0.7, 10, 0, 0, 0));
  pro().changeShadow(*clip);
  const rt::ColorTransform ct = clip->colorTransform();
  EXPECT_EQ(ct.redMultiplier, 0);
  EXPECT_EQ(ct.greenMultiplier, 0);
  EXPECT_EQ(ct.blueMultiplier, 0);
  // Zero colour multipliers leave only the offsets 28, 60 and 115, which are 1C, 3C and 73 in hex.
  // Alpha is kept at 1 so the clip's shape still shows.
  EXPECT_EQ(ct.alphaMultiplier, 1);
  EXPECT_EQ(ct.redOffset, 28);
  EXPECT_EQ(ct.greenOffset, 60);
  EXPECT_EQ(ct.blueOffset, 115);
  EXPECT_EQ(ct.color(), Pro::COLOR_DARK_BLUE_HASH);
  pro().endShadow(*clip);
  // The transform set before the silhouette is not restored; a caller that needs it must save it
  // first.
  EXPECT_TRUE(clip->colorTransform().isIdentity());
}

TEST_F(ProTest, ElapsedServerTime) {
  const double t = now->getTime();
  // Stamps and results are in milliseconds, measured against the server's clock.
  EXPECT_EQ(pro().getElapsedServerTime(t - 1500), 1500);
  EXPECT_EQ(pro().getElapsedServerTime(t + 10000), 0);  // a stamp in the future: just used
  EXPECT_EQ(pro().getElapsedServerTime(-1), 0);         // before 1970
  // A very old stamp is not cut down to 0: it must exceed two hours, which is 7,200,000 ms.
  EXPECT_GT(pro().getElapsedServerTime(rt::Date(2000, 0, 1).getTime()), 7200 * 1000.0);
  // Without a server time there is no fallback to the local clock; the call throws.
  server->anchorServerTime(std::nullopt);
  EXPECT_THROW(pro().getElapsedServerTime(0), rt::Error);
}

TEST_F(ProTest, TheLoginDayHasChangedOnlyAfterTheCapsuleTutorial) {
  EXPECT_FALSE(pro().compareLoginTime());  // no login yet
  // Late on the evening before, about twelve hours back but already another calendar day.
  pro().loginAt = rt::Date(2025, 2, 9, 23, 59);
  EXPECT_FALSE(pro().compareLoginTime());  // however many days, before the tutorial
  pro().statusManager->isFinishedFirstGachaTutorial = true;
  // Same login time as in the check above; only the tutorial flag has changed the answer.
  EXPECT_TRUE(pro().compareLoginTime());
  pro().loginAt = rt::Date(2025, 2, 10, 0, 0);
  // Midnight of the same day is twelve hours back as well, so it is the date that counts and not
  // the time passed.
  EXPECT_FALSE(pro().compareLoginTime());
  pro().loginAt = rt::Date(2024, 2, 10, 13);  // same day and month, another year
  // Comparing only day and month would miss this one.
  EXPECT_TRUE(pro().compareLoginTime());
}

TEST_F(ProTest, TheLoadReportNamesTheValueAsFound) {
  // The three calls cover an absent value, a null and a text that is no number, reported as
  // "undefined", "null" and the text itself. The user id is "-" until one is stored, which happens
  // after the first call.
  Pro::sendDataLoadDebug("money", std::nullopt);
  main->so->data.set("System.ZQUserId", rt::Value("zq-1"));
  Pro::sendDataLoadDebug("money", rt::Value::null());
  Pro::sendDataLoadDebug("money", rt::Value("12x"));
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].first, "StatusManager-dataLoad");
  EXPECT_EQ(*reports[0].second.get("user_id"), rt::Value("-"));
  EXPECT_EQ(*reports[0].second.get("value"), rt::Value("undefined"));
  EXPECT_EQ(*reports[1].second.get("user_id"), rt::Value("zq-1"));
  EXPECT_EQ(*reports[1].second.get("value"), rt::Value("null"));
  EXPECT_EQ(*reports[2].second.get("value"), rt::Value("12x"));
  // A failing upload does not stop the load.
  server->onDebugData = [](const std::string&, const rt::Object&) {
    // Takes the place of the collecting callback, so the report below is not added to the list.
    throw std::runtime_error("offline");
  };
  EXPECT_NO_THROW(Pro::sendDataLoadDebug("money", std::nullopt));
  // The static calls above are given no Main, so the current instance has to be the one this
  // fixture built.
  EXPECT_EQ(Main::getInstance(), main.get());
}

}  // namespace
}  // namespace game
