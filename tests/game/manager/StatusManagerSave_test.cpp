// Saving and loading the player state against a real save store: nothing before the opening
// tutorial, every key written under its (sometimes misspelled) name, and loads that survive older,
// damaged and imported saves.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/lib/ConstantTag.h"
#include "tests/game/manager/StateFixture.h"

namespace statetest {
namespace {

using game::StatusManager;
using rt::Kind;
using rt::Value;

// The saved keys, "loadOK" first, in the order they are written.
const std::vector<std::string> kKeys = {
    "loadOK",
    "isFinishedOpTutorial",
    "isFinishedCookingTutorial",
    "isFinishedUniformStory",
    "isFinishedMinigameStory",
    "isFinishedMiniGameFirstPlay",
    "isFinishedAdvertizeStory",
    "isFinishedFirstGachaTutorial",
    "isFinishedEndingPop",
    "isFinishedReview",
    "totalElapsedSec",
    "money",
    "point",
    "paidJewel",
    "freeJewel",
    "paidAdSkipTicketStock",
    "paidAdSkipTicketMax",
    "freeAdSkipTicket",
    "duplicateTicket",
    "capsuleTicket",
    "pointCafeStats",
    "soundNgBGM",
    "soundNgSE",
    "bgmNo",
    "lastNormalCookingLoginChargeAt",
    "lastNormalCookingTicketUsedAt",
    "lastCoinChanceUsedAt",
    "lastCoinTripleChanceUsedAt",
    "lasPointChanceUsedAt",
    "lasJewelChance1UsedAt",
    "lasJewelChance2UsedAt",
    "lasJewelChance3UsedAt",
    "lastKujiPlayAt",
    "lastPlayTimeBonusGetAt",
    "lastMiniGamePlayAt",
    "nomalCookingTicketChargeRemainingSec",
    "normalCookingTicketChargeBoostSec",
    "lastPaidAdSkipTicketGetAt",
    "logInBonusGetAt",
    "logInBonusGetNo",
    "dailyAt",
    "todayDailyNos",
    "todayDailyReceivedNos",
    "todayCookingCount",
    "todayMiniGameCount",
    "todayGetChanceCount",
    "todayKujiPlayCount",
    "todayComboCount",
    "todayCameraCount",
    "todayPointTapCount",
    "achievementReceivedNos",
    "totalCookingCount",
    "totalMiniGameCount",
    "totalGetChanceCount",
    "totalKujiPlayCount",
    "totalFacilityUnlockedCount",
    "lastStageNo",
    "stageStats",
    "stageNoticeFlgs",
    "facilityLevels",
    "normalCookingTicketStock",
    "goldCookingTicketStock",
    "rainbowCookingTicketStock",
    "mealStats",
    "mealStocks",
    "uniformSelectedId",
    "uniformStats",
    "uniformBillingStats",
    "advertizeStats",
    "kisekaeSkinHeadStat",
    "kisekaeSkinBodyStat",
    "kisekaeSkinHeadSelectedList",
    "kisekaeSkinBodySelectedList",
    "kisekaeCafeStat",
    "cafeInteriorSelectedList",
    "goldGachaNoHitCount",
    "miniGameSelectLevel",
    "miniGameNextBonusType",
    "miniGameStockPoint",
    "miniGameLevelStats",
    "miniGameHighScores",
    "totalSkipCount",
    "totalHouchiRewardCount",
    "totalNormalTicketChargeRewardCount",
    "totalGoldTicketChargeRewardCount",
    "totalRainbowTicketChargeRewardCount",
    "totalMiniGameResultRewardCount",
    "totalCookingPointDoubleRewardCount",
    "totalCoinChanceRewardCount",
    "totalCoinTripleChanceRewardCount",
    "totalPointChanceRewardCount",
    "totalJewelChanceRewardCount",
    "totalLuckeyKujiRewardCount",
    "newsDiaReceivedIds",
};

// Lists indexed by id are one longer than the highest id, so 19 fits stages 1 to 18 and 109 fits
// meals 1 to 108. Lists that grow with play, such as newsDiaReceivedIds, are left out because
// their saved length varies.
const std::vector<std::pair<std::string, std::size_t>> kFixedLists = {
    {"pointCafeStats", 9},
    {"stageStats", 19},
    {"stageNoticeFlgs", 19},
    {"facilityLevels", 19},
    {"mealStats", 109},
    {"mealStocks", 109},
    {"uniformStats", 19},
    {"uniformBillingStats", 6},
    {"advertizeStats", 19},
    {"kisekaeSkinHeadStat", 68},
    {"kisekaeSkinBodyStat", 60},
    {"kisekaeSkinHeadSelectedList", 4},
    {"kisekaeSkinBodySelectedList", 4},
    {"kisekaeCafeStat", 137},
    {"cafeInteriorSelectedList", 9},
    {"miniGameLevelStats", 5},
    {"miniGameHighScores", 5},
};

// Writes raw values into the save file as an earlier run (or an import) would have left them.
class SaveTest : public StateFixture {
 protected:
  // boot() opens the store before anything is set, and flush() puts the values in the file; the
  // running state does not take them up until the test calls reboot(). ASSERT_TRUE needs a
  // function returning void, and a failure leaves only this helper, not the test.
  void writeRaw(const std::vector<std::pair<std::string, Value>>& values) {
    boot();
    for (const auto& [key, value] : values) data().set(key, value);
    ASSERT_TRUE(store->flush());
  }
  // A save made by the game itself after the opening tutorial.
  StatusManager& savedGame() {
    auto& s = login();
    // The tutorial must be finished before saveCheck(), which writes nothing until then.
    s.setFinishedOpTutorial();
    s.saveCheck();
    return s;
  }
};

TEST_F(SaveTest, NothingIsWrittenBeforeTheOpeningTutorialEnds) {
  auto& s = login();
  s.addCoin(500);
  s.addPaidAdSkipTicketMax(3);  // marks the state dirty
  for (int frame = 0; frame < 3; ++frame) s.saveCheck();
  EXPECT_EQ(s.soFlushFlg, 1);  // the mark stays until something can be written
  s.dataSave();
  EXPECT_TRUE(data().empty());

  auto& again = reboot();
  EXPECT_EQ(again.loadOK, 0);
  EXPECT_EQ(again.money(), 0);
  again.initialize();  // a second launch is the first launch again
  // The first-run gifts are granted again because nothing was stored: 3000 jewels and one gold
  // ticket, not twice as many.
  EXPECT_EQ(again.freeJewel(), 3000);
  EXPECT_EQ(again.goldCookingTicketStock(), 1);
}

TEST_F(SaveTest, TheTermsReachTheFileAtOnceEvenDuringTheOpeningTutorial) {
  auto& s = login();
  // Agreeing to the terms writes without waiting for saveCheck(). The tutorial key stays absent
  // and loadOK at 0, so the next launch still counts as a first one.
  s.checkKiyakuDoui();
  EXPECT_EQ(s.kiyakuDoui, 1);
  auto& again = reboot();
  EXPECT_EQ(again.kiyakuDoui, 1);
  EXPECT_EQ(again.loadOK, 0);  // still a new game
  EXPECT_EQ(data().get("isFinishedOpTutorial"), nullptr);
}

TEST_F(SaveTest, TheEndOfTheOpeningTutorialWritesEveryKeyWithLoadOk) {
  savedGame();
  EXPECT_EQ(sm().soFlushFlg, 0);
  EXPECT_EQ(stageEvents, (std::vector<std::string>{"1/Begin/total"}));

  reboot();
  std::set<std::string> stored;
  // Comparing sets catches both a key that was not written and one that is not listed. It says
  // nothing about order or repeated names, hence the separate count of kKeys.
  for (const auto& [key, value] : data()) stored.insert(key);
  EXPECT_EQ(stored, std::set<std::string>(kKeys.begin(), kKeys.end()));
  EXPECT_EQ(kKeys.size(), 94u);
  // The countdown is saved as nomalCookingTicketChargeRemainingSec. That spelling is part of the
  // save format: under a corrected name the value in existing saves would not be found.
  EXPECT_EQ(data().get("normalCookingTicketChargeRemainingSec"), nullptr);
  EXPECT_EQ(*data().get("loadOK"), Value("1"));
  for (const auto& [key, length] : kFixedLists) {
    const Value* v = data().get(key);
    ASSERT_NE(v, nullptr) << key;
    EXPECT_TRUE(v->isVector()) << key;
    EXPECT_EQ(v->size(), length) << key;
  }
  // Never-used stamps are the never instant's local text.
  EXPECT_EQ(*data().get("lastCoinChanceUsedAt"), Value("2000-01-01 00:00:00"));
  EXPECT_EQ(sm().loadOK, 1);
}

TEST_F(SaveTest, ASavedGameLoadsBackAsItWas) {
  auto& s = savedGame();
  s.addCoin(StatusManager::COIN_MAX);
  s.addPoint(1234);
  s.addPaidJewel(20);
  s.addFreeJewel(7);
  s.changeMealUnlock(2);
  s.addMealStock(2);
  s.addFacilityLevel(1);
  s.setSelectStageNo(1);
  s.setSkinHeadSelectedId(19, 0, 20);
  s.recordReceivedChallengePrize(1, 3);
  s.recordViewdNews(42);
  s.todayDailyReceivedNos.clear();  // an empty open list stays a list
  s.bgmNo = 3;
  s.totalElapsedSec = 12345.5;
  // The 640 milliseconds are there to be lost: stamps are saved as text down to the second, so
  // they load as 12:00:07 exactly.
  setNow(local(2025, 3, 10, 12, 0, 7, 640));
  s.coinChanceUsed();
  s.normalCookingTicketUsed();
  for (int i = 0; i < 4; ++i) s.normalCookingTicketUsed();  // the last one starts the recharge
  // The recharge runs 900 seconds and a boost of 3000 takes off 3 of them, which gives the 897
  // checked after the reload.
  s.amiChargeBoost(3000);
  s.readyDataSave();
  s.saveCheck();

  auto& r = reboot();
  EXPECT_EQ(r.loadOK, 1);
  EXPECT_TRUE(r.isFinishedOpTutorial);
  EXPECT_EQ(r.money(), StatusManager::COIN_MAX);
  EXPECT_EQ(r.point(), 1234);
  EXPECT_EQ(r.paidJewel(), 20);
  EXPECT_EQ(r.freeJewel(), 3007);
  EXPECT_EQ(r.getMealStock(2), 1);
  EXPECT_TRUE(r.isNecessaryNoticeMeal(2));
  EXPECT_EQ(r.getFacilityLevel(1), 2);
  EXPECT_EQ(r.kisekaeSkinHeadSelectedList, (std::vector<std::int32_t>{0, 19, 0, 20}));
  EXPECT_EQ(r.kisekaeSkinHeadStat[19], game::ConstantTag::KISEKAE_STEP_NOTED);
  EXPECT_TRUE(r.todayDailyReceivedNos.empty());
  ASSERT_NE(data().get("todayDailyReceivedNos"), nullptr);
  EXPECT_EQ(r.todayDailyNos.size(), 6u);
  EXPECT_EQ(r.newsDiaReceivedIds, (std::vector<std::int32_t>{42}));
  EXPECT_EQ(r.bgmNo, 3);
  EXPECT_EQ(r.totalElapsedSec, 12345.5);
  EXPECT_EQ(r.normalCookingTicketStock(), 0);
  // The stamp loads back to the whole second; the countdown and its boost as saved.
  EXPECT_EQ(r.lastCoinChanceUsedAt->getTime(), local(2025, 3, 10, 12, 0, 7).getTime());
  EXPECT_EQ(r.lastNormalCookingTicketUsedAt->getTime(), local(2025, 3, 10, 12, 0, 7).getTime());
  EXPECT_EQ(r.normalCookingTicketChargeRemainingSec(), 897);
  EXPECT_EQ(r.lastNormalCookingLoginChargeAt->getTime(), r.initDate.getTime());
}

TEST_F(SaveTest, TheNeverInstantStaysTheNeverInstantInAnotherTimeZone) {
  savedGame();
  // The state, store and layer are all dropped before the zone changes, so boot() builds the never
  // instant and reads the stamps under London time.
  main.reset();
  store.reset();
  layer.reset();
  setenv("TZ", "Europe/London", 1);
  auto& s = boot();
  // Computed after the switch, this is London's own midnight of 1 January 2000 (months count from
  // 0). Stamps saved as local text read back as that midnight; saved as milliseconds they would
  // differ from it by the distance between the zones.
  const double londonNever = rt::Date(2000, 0, 1).getTime();
  EXPECT_EQ(s.initDate.getTime(), londonNever);
  EXPECT_EQ(s.lastKujiPlayAt->getTime(), londonNever);
  EXPECT_EQ(s.logInBonusGetAt->getTime(), londonNever);
}

TEST_F(SaveTest, CoinsThatAreNoNumberLoadAsZeroWithOneReport) {
  struct Case {
    const char* what;
    std::optional<Value> stored;  // none: the key is missing
    double coins;
    std::optional<Value> reported;  // none: no report
  };
  // Whether a report is sent depends on the value being a number, not on its size: -5 and 1e300
  // are numbers and are silently brought to 0 and COIN_MAX, while null, a missing key and
  // unreadable texts load as 0 with a report quoting what was found.
  const Case cases[] = {
      {"the largest count", Value("9.99999e+155"), 9.99999e+155, std::nullopt},
      {"a plain number", Value(12.5), 12.5, std::nullopt},
      {"a negative text", Value("-5"), 0, std::nullopt},  // read, then floored at 0
      {"null", Value::null(), 0, Value("null")},
      {"missing", std::nullopt, 0, Value("undefined")},
      {"not a number", Value("abc"), 0, Value("abc")},
      {"the text NaN", Value("NaN"), 0, Value("NaN")},
      {"an empty text", Value(""), 0, Value("")},
      {"beyond the cap", Value("1e300"), StatusManager::COIN_MAX, std::nullopt},
  };
  auto& s = savedGame();
  data().set("System.ZQUserId", Value("u-77"));
  for (const auto& c : cases) {
    // As the title scene does after an import: the store's data read into the running state.
    if (c.stored)
      data().set("money", *c.stored);
    else
      data().erase("money");
    debugReports.clear();
    // The same state loads every case, so coins from the case before would show if a load kept
    // them. Money differs here from point, which keeps its running value when the key is missing.
    s.dataLoad();
    EXPECT_EQ(s.money(), c.coins) << c.what;
    if (!c.reported) {
      EXPECT_TRUE(debugReports.empty()) << c.what;
      continue;
    }
    // ASSERT ends the test here if the list is empty, before element 0 is read.
    ASSERT_EQ(debugReports.size(), 1u) << c.what;
    EXPECT_EQ(debugReports[0].first, "StatusManager-dataLoad");
    const rt::Object& f = debugReports[0].second;
    EXPECT_EQ(*f.get("user_id"), Value("u-77"));
    EXPECT_EQ(*f.get("name"), Value("money"));
    EXPECT_EQ(*f.get("value"), *c.reported) << c.what;
  }
  // Through the file: the coins saved at the cap come back as that count.
  s.addCoin(StatusManager::COIN_MAX);
  s.dataSave();
  debugReports.clear();
  EXPECT_EQ(reboot().money(), StatusManager::COIN_MAX);
  EXPECT_TRUE(debugReports.empty());
}

TEST_F(SaveTest, TheTutorialFlagsLoadAsAGroup) {
  // Without the opening-tutorial key none of the eight flags is read.
  writeRaw({{"loadOK", Value(1)}, {"isFinishedCookingTutorial", Value(true)}});
  auto& s = reboot();
  EXPECT_FALSE(s.isFinishedCookingTutorial);
  // With it, a missing one of the group reads as false.
  writeRaw({{"loadOK", Value(1)},
            {"isFinishedOpTutorial", Value(true)},
            {"isFinishedCookingTutorial", Value(true)},
            {"isFinishedEndingPop", Value::null()}});
  // isFinishedEndingPop is stored as null, which counts as missing.
  auto& t = reboot();
  EXPECT_TRUE(t.isFinishedOpTutorial);
  EXPECT_TRUE(t.isFinishedCookingTutorial);
  EXPECT_FALSE(t.isFinishedEndingPop);
}

TEST_F(SaveTest, ShortLongAndDamagedListsComeBackAtTheirLengthsWithTheirDefaults) {
  // Element 0 is a filler in these lists, so {0, 7, 500, 0, 3} gives facilities 1 to 4 the levels
  // 7, 500, 0 and 3. Loading fits each value into its range and each list to its fixed length.
  writeRaw({
      {"loadOK", Value(1)},
      // An older save with four facilities, one level far too high and one at 0.
      {"facilityLevels", Value::vector(Kind::Int, {0, 7, 500, 0, 3})},
      // A longer list than today's, and a state out of its steps.
      {"stageStats", Value::vector(Kind::Int, std::vector<Value>(30, Value(2)))},
      {"mealStats", Value::vector(Kind::Int, {0, 9})},
      // An imported save: a plain array of texts.
      {"mealStocks", Value(rt::Array{Value("0"), Value("150"), Value("x"), Value("-3")})},
      // No list at all.
      {"uniformStats", Value("5")},
      {"kisekaeSkinHeadSelectedList", Value::vector(Kind::Int, {0, 68, 3})},
      {"miniGameHighScores", Value::vector(Kind::Int, {0, 700})},
  });
  auto& s = reboot();
  EXPECT_EQ(s.facilityLevels.size(), 19u);
  EXPECT_EQ(s.getFacilityLevel(1), 7);
  // Levels are kept from 1 to 100: 500 comes down to 100 and 0 goes up to 1.
  EXPECT_EQ(s.getFacilityLevel(2), 100);
  EXPECT_EQ(s.getFacilityLevel(3), 1);
  EXPECT_EQ(s.getFacilityLevel(4), 3);
  EXPECT_EQ(s.getFacilityLevel(18), 1);  // padded with the new-game level
  EXPECT_EQ(s.stageStats.size(), 19u);
  EXPECT_TRUE(s.isUnlockedStage(18));
  EXPECT_EQ(s.mealStats.size(), 109u);
  // A state of 9 is taken down to 2, the furthest step; meals past the two stored elements start
  // locked at 0.
  EXPECT_EQ(s.checkMealStat(1), 2);
  EXPECT_EQ(s.checkMealStat(108), 0);
  EXPECT_EQ(s.mealStocks.size(), 109u);
  // Texts are read as numbers first: 150 is cut to the stock limit, while x and -3 both end as 0.
  EXPECT_EQ(s.getMealStock(1), 100);
  EXPECT_EQ(s.getMealStock(2), 0);
  EXPECT_EQ(s.getMealStock(3), 0);
  EXPECT_EQ(s.uniformStats.size(), 19u);
  // 68 is one past the last head, so it becomes 67, and the missing fourth slot is filled with 0.
  EXPECT_EQ(s.kisekaeSkinHeadSelectedList, (std::vector<std::int32_t>{0, 67, 3, 0}));
  EXPECT_EQ(s.getMiniGameHeighScore(1), 599);
  // Every operation may now walk each list to its maximum.
  s.initialize();
  EXPECT_GT(s.spec(), -1);
}

TEST_F(SaveTest, ScalarsOutOfTheirBoundsAreBroughtBack) {
  writeRaw({
      {"loadOK", Value(1)},
      {"point", Value("250000")},
      {"paidJewel", Value("2147483000")},
      {"freeJewel", Value("5000")},
      {"normalCookingTicketStock", Value("9")},
      {"goldCookingTicketStock", Value("-4")},
      {"paidAdSkipTicketMax", Value("40")},
      {"paidAdSkipTicketStock", Value("30")},
      {"freeAdSkipTicket", Value("8")},
      {"bgmNo", Value("0")},
      {"lastStageNo", Value("0")},
      {"miniGameSelectLevel", Value("7")},
      {"uniformSelectedId", Value("57")},
      {"todayPointTapCount", Value("12")},
      {"logInBonusGetNo", Value("12")},
      {"totalElapsedSec", Value("1e12")},
      {"nomalCookingTicketChargeRemainingSec", Value("5000")},
      {"capsuleTicket", Value("12.9")},
  });
  auto& s = reboot();
  EXPECT_EQ(s.point(), 99999);
  EXPECT_EQ(s.paidJewel(), 2147483000);
  // Paid and free jewels together may not pass 2147483647. The paid ones are kept whole and the
  // free ones get what is left: 2147483647 - 2147483000 = 647.
  EXPECT_EQ(s.freeJewel(), 647);
  EXPECT_EQ(s.normalCookingTicketStock(), 5);
  EXPECT_EQ(s.goldCookingTicketStock(), 0);
  EXPECT_EQ(s.paidAdSkipTicketMax(), 15);
  EXPECT_EQ(s.paidAdSkipTicketStock(), 15);
  EXPECT_EQ(s.freeAdSkipTicket(), 3);
  EXPECT_EQ(s.bgmNo, 1);
  EXPECT_EQ(s.lastStageNo(), 1);
  // An impossible level or uniform goes back to its default, 1 or 0, and not to the nearest bound.
  EXPECT_EQ(s.miniGameSelectLevel(), 1);
  EXPECT_EQ(s.uniformSelectedId(), 0);
  EXPECT_EQ(s.todayPointTapCount, 2);
  EXPECT_EQ(s.logInBonusGetNo, 7);
  EXPECT_EQ(s.totalElapsedSec, StatusManager::PLAY_TIME_MAX);
  // One recharge lasts 900 seconds, so a longer stored countdown is cut to that.
  EXPECT_EQ(s.normalCookingTicketChargeRemainingSec(), 900);
  // The fraction is dropped, not rounded: 12.9 gives 12.
  EXPECT_EQ(s.capsuleTicket(), 12);
}

TEST_F(SaveTest, AMissingOrUnreadableStampLoadsAsTheNeverInstant) {
  // Three kinds of stored stamp are covered: text that is no date, a value that is no text, and
  // one readable time. The remaining stamps are missing.
  writeRaw({{"loadOK", Value(1)},
            {"lastKujiPlayAt", Value("yesterday")},
            {"dailyAt", Value(12)},
            {"lastMiniGamePlayAt", Value("2025-03-10 11:30:00")}});
  auto& s = reboot();
  const double never = s.initDate.getTime();
  for (const auto* stamp :
       {&s.lastNormalCookingTicketUsedAt, &s.lastNormalCookingLoginChargeAt,
        &s.lastCoinChanceUsedAt, &s.lastCoinTripleChanceUsedAt, &s.lasPointChanceUsedAt,
        &s.lasJewelChance1UsedAt, &s.lasJewelChance2UsedAt, &s.lasJewelChance3UsedAt,
        &s.lastKujiPlayAt, &s.lastPlayTimeBonusGetAt, &s.lastPaidAdSkipTicketGetAt,
        &s.logInBonusGetAt, &s.dailyAt}) {
    ASSERT_TRUE(stamp->has_value());
    EXPECT_EQ((*stamp)->getTime(), never);
  }
  EXPECT_EQ(s.lastMiniGamePlayAt->getTime(), local(2025, 3, 10, 11, 30).getTime());
  // The login after such a load works from them: the lottery is ready, the mini-game is not.
  s.initialize();
  // The never instant lies far enough back for the lottery's wait to be over, while the readable
  // mini-game stamp still has 1800 seconds to run.
  EXPECT_TRUE(s.kujiRemainingSec() == 0);
  EXPECT_EQ(s.miniGameChargeRemainingSec, 1800);
}

TEST_F(SaveTest, AKeyMissingFromAnImportKeepsTheRunningValue) {
  auto& s = savedGame();
  s.addPoint(77);
  // A null counts as missing, so point keeps 77. bgmNo is changed in the same load to show that
  // the load did take place.
  data().set("point", Value::null());
  data().set("bgmNo", Value("2"));
  s.dataLoad();
  EXPECT_EQ(s.point(), 77);
  EXPECT_EQ(s.bgmNo, 2);
}

}  // namespace
}  // namespace statetest
