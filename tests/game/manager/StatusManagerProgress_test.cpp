// Progress of the player state: the login-time day change (seven-day login bonus, daily draw,
// partial refill of normal tickets), challenge counters and prize flags, stages, mini-game
// levels, the tutorial gates and the progress analytics events.
#include <gtest/gtest.h>

#include <map>

#include "game/lib/ConstantTag.h"
#include "runtime/stage/Random.h"
#include "tests/game/manager/StateFixture.h"

namespace statetest {
namespace {

using game::StatusManager;
using CT = game::ConstantTag;
using Ids = std::vector<std::int32_t>;

class ProgressTest : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    login();
  }
  void unlockStage(std::int32_t stage) {
    sm().changeStageStat(stage, CT::STEP_STAGE_BUYABLE);
    sm().changeStageStat(stage, CT::STEP_STAGE_KAIHO);
  }
};

TEST_F(ProgressTest, TheFirstLoginOffersDayOneAndDrawsTheDailies) {
  auto& s = sm();
  EXPECT_EQ(s.todayTargetLoginBonusNo, 1);
  ASSERT_EQ(s.todayDailyNos.size(), 6u);
  EXPECT_EQ(Ids(s.todayDailyNos.begin(), s.todayDailyNos.begin() + 5), (Ids{1, 2, 3, 4, 5}));
  EXPECT_GE(s.todayDailyNos[5], 6);
  EXPECT_LE(s.todayDailyNos[5], 8);
  EXPECT_EQ(s.dailyAt->getTime(), now->getTime());
  // Not before the opening tutorial is done.
  EXPECT_FALSE(s.needsShowLogInBonusPop());
  s.setFinishedOpTutorial();
  EXPECT_TRUE(s.needsShowLogInBonusPop());
}

TEST_F(ProgressTest, TheLoginBonusDayAdvancesOncePerCalendarDay) {
  // lastDay and lastTaken describe the bonus last taken; today is the day number then on offer, 0
  // when nothing is due.
  struct Case {
    const char* what;
    std::int32_t lastDay;
    rt::Date lastTaken;
    rt::Date now;
    std::int32_t today;
  };
  // The next day is offered as soon as the calendar date differs, however long the gap, and day 7
  // leads back to day 1. The February and December pairs catch a comparison that joins month and
  // day without padding: with months counted from 0, both 15 February and 5 December give 115. The
  // last row needs the year compared as well.
  const Case cases[] = {
      {"day 7 yesterday", 7, local(2025, 3, 9, 20), local(2025, 3, 10, 8), 1},
      {"day 3, back a week later", 3, local(2025, 3, 3, 9), local(2025, 3, 10, 9), 4},
      {"taken earlier today", 4, local(2025, 3, 10, 0, 5), local(2025, 3, 10, 23), 0},
      {"23:59 and 00:01", 2, local(2025, 3, 9, 23, 59), local(2025, 3, 10, 0, 1), 3},
      {"15 February and 5 December", 5, local(2025, 2, 15), local(2025, 12, 5), 6},
      {"11 February and 1 December", 5, local(2025, 2, 11), local(2025, 12, 1), 6},
      {"the same day a year on", 1, local(2024, 3, 10), local(2025, 3, 10), 2},
  };
  for (const auto& c : cases) {
    auto& s = sm();
    s.logInBonusGetNo = c.lastDay;
    s.logInBonusGetAt = c.lastTaken;
    setNow(c.now);
    s.updateLogInBonus();
    EXPECT_EQ(s.todayTargetLoginBonusNo, c.today) << c.what;
  }
}

TEST_F(ProgressTest, ABonusNotTakenIsOfferedAgainAndATakenOneIsNot) {
  auto& s = sm();
  s.setFinishedOpTutorial();
  s.updateLogInBonus();  // the server grant failed: the same login again
  EXPECT_EQ(s.todayTargetLoginBonusNo, 1);
  s.getLogInBonus();
  EXPECT_EQ(s.logInBonusGetNo, 1);
  EXPECT_EQ(s.logInBonusGetAt->getTime(), now->getTime());
  EXPECT_EQ(s.todayTargetLoginBonusNo, 1);  // left until the next login recomputes it
  // An hour later it is still the same date, so the recorded stamp turns the offer to 0; one
  // second past midnight is then enough for day 2.
  advanceMs(3600 * 1000);
  s.updateLogInBonus();
  EXPECT_EQ(s.todayTargetLoginBonusNo, 0);
  EXPECT_FALSE(s.needsShowLogInBonusPop());
  setNow(local(2025, 3, 11, 0, 0, 1));
  s.updateLogInBonus();
  EXPECT_EQ(s.todayTargetLoginBonusNo, 2);
}

TEST_F(ProgressTest, ANewDayClearsTodaysCountersAndDrawsAgain) {
  auto& s = sm();
  s.addChallenge("cooking");
  s.addChallenge("combo", 12);
  s.addChallenge("camera");
  s.recordReceivedChallengePrize(CT::CHALLENGE_TYPE_DAILY, 2);
  // updateDaily compares calendar dates with dailyAt, so 23:59 changes nothing, and two minutes
  // later the counters and taken prizes are cleared.
  setNow(local(2025, 3, 10, 23, 59));
  s.updateDaily();  // same day: nothing
  EXPECT_EQ(s.todayCookingCount, 1);
  EXPECT_EQ(s.todayDailyReceivedNos, (Ids{2}));
  setNow(local(2025, 3, 11, 0, 1));
  s.updateDaily();
  EXPECT_EQ(s.todayCookingCount, 0);
  EXPECT_EQ(s.todayComboCount, 0);
  EXPECT_EQ(s.todayCameraCount, 0);
  EXPECT_TRUE(s.todayDailyReceivedNos.empty());
  EXPECT_EQ(s.totalCookingCount, 1);  // all-time counters stay
  EXPECT_EQ(s.dailyAt->getTime(), now->getTime());
}

TEST_F(ProgressTest, TheSixthDailyIsSixSevenOrEightAboutEquallyOften) {
  // A fixed seed makes the draws, and so the counts below, the same in every run.
  rt::seedRandom(20250310);
  std::map<std::int32_t, int> seen;
  auto& s = sm();
  for (int day = 1; day <= 600; ++day) {
    advanceMs(24 * 3600 * 1000.0);
    s.updateDaily();
    ASSERT_EQ(s.todayDailyNos.size(), 6u);
    ++seen[s.todayDailyNos[5]];
  }
  // The number of ids is checked before the loop because seen[id] adds a missing key. 600 draws
  // over three ids give about 200 each; the limits leave 50 either way.
  EXPECT_EQ(seen.size(), 3u);
  for (std::int32_t id : {6, 7, 8}) {
    EXPECT_GT(seen[id], 150) << id;
    EXPECT_LT(seen[id], 250) << id;
  }
  EXPECT_EQ(seen.count(9), 0u);
}

TEST_F(ProgressTest, PartlyUsedNormalTicketsComeBackAtALoginFifteenMinutesLater) {
  struct Case {
    const char* what;
    int used;
    bool tutorialDone;
    double minutesLater;
    std::int32_t stock;
  };
  // A new game has 5 tickets. Once 15 minutes have passed, a partly used stock returns to 5 at
  // once, but only after the cooking tutorial; an empty stock is left to the timed recharge.
  const Case cases[] = {
      {"3 left, 14 minutes", 2, true, 14, 3},
      {"3 left, 15 minutes", 2, true, 15, 5},
      {"before the cooking tutorial", 2, false, 60, 3},
      {"none left: the ordinary recharge", 5, true, 10, 0},
  };
  for (const auto& c : cases) {
    auto& s = reboot();
    s.initialize();
    s.isFinishedCookingTutorial = c.tutorialDone;
    for (int i = 0; i < c.used; ++i) s.normalCookingTicketUsed();
    advanceMs(c.minutesLater * 60 * 1000);
    s.updateNormalTicketCharge();
    EXPECT_EQ(s.normalCookingTicketStock(), c.stock) << c.what;
  }
}

TEST_F(ProgressTest, ChallengeCountersKeepTheirDailyLimits) {
  auto& s = sm();
  // Point taps stop at 2 a day and the camera at 1, while combo adds the given amount. An unknown
  // name such as "nothing" leaves these counters alone.
  for (int i = 0; i < 3; ++i) s.addChallenge("pointTap");
  for (int i = 0; i < 2; ++i) s.addChallenge("camera");
  s.addChallenge("combo", 8);
  s.addChallenge("social");
  s.addChallenge("nothing");
  s.miniGamePlayed();
  EXPECT_EQ(s.todayPointTapCount, 2);
  EXPECT_EQ(s.todayCameraCount, 1);
  EXPECT_EQ(s.todayComboCount, 8);
  EXPECT_EQ(s.todayMiniGameCount, 1);
  EXPECT_EQ(s.totalMiniGameCount, 1);
  // Starting one below the limit, the second call would pass it: the total stays at the maximum
  // while today's count still rises to 2.
  s.totalCookingCount = StatusManager::CHALLENGE_COUNT_MAX - 1;
  s.addChallenge("cooking");
  s.addChallenge("cooking");
  EXPECT_EQ(s.totalCookingCount, StatusManager::CHALLENGE_COUNT_MAX);
  EXPECT_EQ(s.todayCookingCount, 2);
}

TEST_F(ProgressTest, TheCompleteDailyIsReachedByFiveTakenPrizes) {
  auto& s = sm();
  // The list is set by hand to fix the random sixth number, and the flag is then refreshed
  // explicitly because the assignment bypasses the operations that do it.
  s.todayDailyNos = {1, 2, 3, 4, 5, 7};
  s.updateExistsCanReceiveDailyPrize();
  EXPECT_FALSE(s.existsCanReceiveRewardDaily);
  for (std::int32_t id : {2, 3, 4, 5, 7})
    s.recordReceivedChallengePrize(CT::CHALLENGE_TYPE_DAILY, id);
  // Daily 1 is the prize for the other five. Taking those makes it reachable; taking it as well
  // clears the flag, and the count stays at 5 although six ids are recorded.
  EXPECT_EQ(s.todayDailyClearedCount(), 5);
  EXPECT_TRUE(s.existsCanReceiveRewardDaily);
  s.recordReceivedChallengePrize(CT::CHALLENGE_TYPE_DAILY, 1);
  EXPECT_FALSE(s.existsCanReceiveRewardDaily);
  EXPECT_EQ(s.todayDailyClearedCount(), 5);  // at most 5

  // An id the challenge table does not have (a damaged save) never counts as reached.
  s.todayDailyNos = {42, -1};
  s.todayDailyReceivedNos.clear();
  s.updateExistsCanReceiveDailyPrize();
  EXPECT_FALSE(s.existsCanReceiveRewardDaily);
}

TEST_F(ProgressTest, AchievementPrizesFollowTheTotals) {
  auto& s = sm();
  EXPECT_FALSE(s.existsCanReceiveRewardAchievement);
  unlockStage(2);  // "story" achievement 1: facility 2 unlocked
  s.updateExistsCanReceiveAchievementPrize();
  EXPECT_TRUE(s.existsCanReceiveRewardAchievement);
  s.recordReceivedChallengePrize(CT::CHALLENGE_TYPE_ACHIEVEMENT, 1);
  s.recordReceivedChallengePrize(CT::CHALLENGE_TYPE_ACHIEVEMENT, 1);
  EXPECT_EQ(s.achievementReceivedNos, (Ids{1, 1}));
  EXPECT_FALSE(s.existsCanReceiveRewardAchievement);
  // Achievement 19 in the test data: 190 "kuji" turns in all.
  s.totalKujiPlayCount = 189;
  // This call brings the total from 189 to 190, the goal, and refreshes the flag without a
  // separate update.
  s.addChallenge("kuji");
  EXPECT_TRUE(s.existsCanReceiveRewardAchievement);
}

TEST_F(ProgressTest, StagesMoveOneStepAtATimeAndReportTheirEvents) {
  auto& s = sm();
  s.soFlushFlg = 0;
  s.changeStageStat(5, CT::STEP_STAGE_KAIHO);  // locked: refused, but marked dirty
  EXPECT_EQ(s.checkStageStat(5), CT::STEP_STAGE_MIKAIHO);
  EXPECT_EQ(s.soFlushFlg, 1);
  s.changeStageStat(1, CT::STEP_STAGE_BUYABLE);  // unlocked stays unlocked
  EXPECT_TRUE(s.isUnlockedStage(1));
  EXPECT_TRUE(stageEvents.empty());

  s.changeStageStat(5, CT::STEP_STAGE_BUYABLE);
  EXPECT_TRUE(s.isBuyableStage(5));
  s.changeStageStat(5, CT::STEP_STAGE_KAIHO);
  // Stages 2 to 4 are still locked, yet the count becomes 5: it follows the highest unlocked stage
  // number, not how many stages are open.
  EXPECT_EQ(s.totalFacilityUnlockedCount, 5);
  EXPECT_EQ(s.stageSearchMaxId(), 5);
  EXPECT_EQ(stageEvents, (std::vector<std::string>{"5/Begin/total", "4/Clear/total"}));

  // Stage 1 through this operation has no stage before it to clear.
  reboot();
  // reboot() without initialize() leaves stage 1 locked, so both steps take effect. The event list
  // belongs to the fixture and outlives the reboot, so it is emptied by hand.
  stageEvents.clear();
  sm().changeStageStat(1, CT::STEP_STAGE_BUYABLE);
  sm().changeStageStat(1, CT::STEP_STAGE_KAIHO);
  EXPECT_EQ(stageEvents, (std::vector<std::string>{"1/Begin/total"}));
}

TEST_F(ProgressTest, StageChoiceBadgesCompletionAndMiniGameLevels) {
  auto& s = sm();
  s.changeStageNoticeFlag(3, true);
  EXPECT_TRUE(s.checkStageNew(3));
  // 19 and 0 lie outside the stages and are ignored; choosing stage 3 is accepted and clears its
  // badge.
  s.setSelectStageNo(19);
  s.setSelectStageNo(0);
  EXPECT_EQ(s.lastStageNo(), 1);
  s.setSelectStageNo(3);
  EXPECT_EQ(s.lastStageNo(), 3);
  EXPECT_FALSE(s.checkStageNew(3));

  EXPECT_FALSE(s.checkStageComplete(1));
  for (std::int32_t m = 1; m <= 6; ++m) s.changeMealUnlock(m);
  EXPECT_TRUE(s.checkStageComplete(1));  // unlocked meals count, not stock
  EXPECT_FALSE(s.checkStageComplete(19));

  EXPECT_EQ(s.setMiniGameHeighScore(1, 750), 599);
  EXPECT_EQ(s.getMiniGameHeighScore(1), 599);
  EXPECT_EQ(s.setMiniGameHeighScore(2, 120), 120);
  // The setter takes 7; the read puts the choice back to 1 and asks for a save, which is why the
  // mark is cleared in between.
  s.setMiniGameSelectLevel(7);
  s.soFlushFlg = 0;
  EXPECT_EQ(s.miniGameSelectLevel(), 1);
  EXPECT_EQ(s.soFlushFlg, 1);
  EXPECT_TRUE(s.isUnlockedMiniGameLevel(1));
  EXPECT_FALSE(s.isUnlockedMiniGameLevel(5));
}

TEST_F(ProgressTest, TutorialGatesOpenInTheirOrder) {
  auto& s = sm();
  s.setFinishedOpTutorial();
  EXPECT_TRUE(s.needsShowTutorialFukidashi());
  EXPECT_FALSE(s.needsShowUniformTutorialStory());
  s.setFinishedCookingTutorial();
  EXPECT_TRUE(s.needsShowUniformTutorialStory());
  s.setFinishedUniformStory();
  // The story flag is not enough: the mini-game story also waits until uniform 1 is bought.
  EXPECT_FALSE(s.needsShowMiniGameStory());
  s.changeUniformUnlocked(1);
  EXPECT_TRUE(s.needsShowMiniGameStory());
  s.setFinishedMinigameStory();
  s.setFinishedMiniGameFirstPlay();
  EXPECT_FALSE(s.needsShowMiniGameStory());
  EXPECT_TRUE(s.needsShowAdvertizeTutorialStory());
  s.setFinishedAdvertizeStory();
  // The bubble stays due until area 1 is open, the same condition the capsule tutorial waits for.
  EXPECT_FALSE(s.needsShowGachaTutorial());
  EXPECT_TRUE(s.needsShowTutorialFukidashi());
  s.changeAdvertizeAreaUnlocked(1);
  EXPECT_FALSE(s.needsShowTutorialFukidashi());
  EXPECT_TRUE(s.needsShowGachaTutorial());
  s.setFinishedGachaTutorial();
  EXPECT_FALSE(s.needsShowGachaTutorial());
  // Finishing the capsule tutorial is what makes stage 2 buyable.
  EXPECT_TRUE(s.isBuyableStage(2));
  EXPECT_FALSE(s.needsShowEnding());
}

TEST_F(ProgressTest, GatesFromAnotherPathThroughTheGame) {
  auto& s = sm();
  // A transferred save that bought uniform 1 before its story.
  s.setFinishedCookingTutorial();
  s.changeUniformUnlocked(1);
  EXPECT_FALSE(s.needsShowUniformTutorialStory());
  EXPECT_TRUE(s.needsShowMiniGameStory());
  // Area 1 open and the capsule tutorial done: neither story is due, whatever the flags.
  s.setFinishedMiniGameFirstPlay();
  s.changeAdvertizeAreaUnlocked(1);
  s.setFinishedGachaTutorial();
  EXPECT_FALSE(s.needsShowAdvertizeTutorialStory());
  EXPECT_FALSE(s.needsShowGachaTutorial());
  // Stage 2 already unlocked stays so, and the idle clock still starts.
  unlockStage(2);
  // A minute passes so that the stamp checked below can only come from the second call, not from
  // the earlier one.
  advanceMs(60 * 1000);
  s.setFinishedGachaTutorial();
  EXPECT_TRUE(s.isUnlockedStage(2));
  EXPECT_EQ(s.lastPlayTimeBonusGetAt->getTime(), now->getTime());
  EXPECT_EQ(s.playTimeBonusElapsedSec, 0);
}

TEST_F(ProgressTest, TheReviewPromptWaitsForStageThreeOutsideReviewMode) {
  auto& s = sm();
  unlockStage(2);
  EXPECT_FALSE(s.needsShowReview());
  unlockStage(3);
  EXPECT_TRUE(s.needsShowReview());
  // Each blocking condition is switched back before the next is tried, so every refusal below has
  // a single cause.
  setSinsaMode(true);
  EXPECT_FALSE(s.needsShowReview());
  setSinsaMode(false);
  s.jizenYoyakuFlg = 1;
  EXPECT_FALSE(s.needsShowReview());
  s.jizenYoyakuFlg = 0;
  s.setFinishedReview();
  EXPECT_FALSE(s.needsShowReview());
}

TEST_F(ProgressTest, AnalyticsEventNames) {
  auto& s = sm();
  // The name is built from the capsule id, 10 or 1 for the third argument, an L when the fourth is
  // true, and the rank: 0 to 3 give -, N, R and SR. So (12, 3, true, true) becomes
  // Capsule-12-10L-SR.
  s.sendEventCapsule(12, 3, true, true);
  s.sendEventCapsule(12, 1, true);
  s.sendEventCapsule(1001, 2, false);
  s.sendEventCapsule(5, 0, false);
  s.sendEventCapsule(5, 4, false);  // no such rank: nothing
  EXPECT_EQ(events, (std::vector<std::string>{"Capsule-12-10L-SR", "Capsule-12-10-N",
                                              "Capsule-1001-1-R", "Capsule-5-1--"}));
  events.clear();
  for (std::int32_t st = 2; st <= 18; ++st) unlockStage(st);
  for (std::int32_t a = 1; a <= 18; ++a) s.changeAdvertizeAreaUnlocked(a);
  EXPECT_EQ(events.back(), "Advertise-018");
  // Opening stage 18 reports its own beginning first and then stage 17 as cleared, so the clear is
  // the last event.
  EXPECT_EQ(stageEvents.back(), "17/Clear/total");
  s.changeUniformUnlocked(18);
  EXPECT_EQ(events.back(), "Uniform-018");
}

}  // namespace
}  // namespace statetest
