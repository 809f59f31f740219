// The challenge list: prizes per code, progress per category, the achievement rows chosen, the
// row looks, and the main screen's receipt of a prize that needs no server.
#include <gtest/gtest.h>

#include "game/MainScene.h"
#include "game/clips/challenge/ChallengeSelect.h"
#include "game/manager/StatusManager.h"
#include "game/pop/ChallengePop.h"
#include "game/pop/ItemGetPop.h"
#include "runtime/display/TextField.h"
#include "tests/game/bonus/BonusEnv.h"

namespace {

using game::ChallengePop;
using game::ChallengeSelect;
using game::MainScene;

TEST(ChallengePrizes, ItemAmountAndTextByPrizeCode) {
  struct Row {
    const char* code;
    int value;
    int item, valueInt;
    double valueNumber;
    const char* text;
  };
  // Income 2 a second, stage count 3.
  const Row rows[] = {
      {"jewel", 150, 10011, 150, 0, "×150"},   {"jewel", 10, 10003, 10, 0, "×10"},
      {"goldTicket", 2, 10007, 2, 0, "×2"},    {"rainbowTicket", 1, 10008, 1, 0, "×1"},
      {"coin", 10, 10009, 0, 1200, "×10分"},   {"coin", 5, 10001, 0, 600, "×5分"},
      {"point", 5, 10010, 15, 0, "×15"},       {"point", 4, 10002, 12, 0, "×12"},
      {"capsuleTicket", 1, 10005, 1, 0, "×1"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.code) + " " + std::to_string(r.value));
    // Coin prizes are minutes of income: 10 × 60 × 2 = 1200 goes into valueNumber, valueInt stays
    // 0 and the text keeps the minutes. Points scale with the stage count, 5 × 3 = 15. The amount
    // also picks the item: 10009 for ten minutes, 10001 for five.
    const auto p = ChallengeSelect::prizeOf(r.code, r.value, 2, 3);
    EXPECT_EQ(p.item, r.item);
    EXPECT_EQ(p.valueInt, r.valueInt);
    EXPECT_DOUBLE_EQ(p.valueNumber, r.valueNumber);
    EXPECT_EQ(p.text, r.text);
  }
}

TEST(ChallengeRows, EachCategoryTakesTheFirstUnreceivedAchievementOrItsLast) {
  EXPECT_EQ(ChallengePop::achievementIds({}), (std::array<std::int32_t, 5>{1, 18, 28, 38, 48}));
  // The first gap counts, not the highest number received: with 18 and 20 taken, the second
  // category shows 19. The last two categories are untouched and keep their first.
  std::vector<std::int32_t> received{1, 2, 18, 20, 28};
  EXPECT_EQ(ChallengePop::achievementIds(received),
            (std::array<std::int32_t, 5>{3, 19, 29, 38, 48}));
  // With 48 to 57 all received there is nothing left to choose, so the last one stays.
  for (int id = 48; id <= 57; ++id) received.push_back(id);
  EXPECT_EQ(ChallengePop::achievementIds(received)[4], 57);
}

struct ChallengeTest : ::testing::Test {
  bonustest::BonusEnv b;
};

TEST_F(ChallengeTest, ProgressByCategoryDailyCountsAreTheDaysAndAchievementsTheTotals) {
  auto& s = b.sm();
  // Today's counts and the totals are set apart so that a mix-up would show. The rows with 40 of
  // 20 and 9 of 5 confirm that achievements may pass their target.
  s.todayCookingCount = 4;
  s.totalCookingCount = 40;
  s.todayKujiPlayCount = 1;
  s.totalKujiPlayCount = 9;
  struct Row {
    const char* category;
    bool daily;
    int target;
    const char* description;
    int current, shownTarget;
  };
  // The story row is given a target of 2 but shows a single step, 0 of 1.
  const Row rows[] = {
      {"cooking", true, 18, "クッキングでメニューを18個つくろう", 4, 18},
      {"cooking", false, 20, "クッキングでメニューを20個つくろう", 40, 20},
      {"kuji", true, 2, "フワポンを2回まわそう", 1, 2},
      {"kuji", false, 5, "フワポンを5回まわそう", 9, 5},
      {"story", false, 2, "次の設備を購入しよう", 0, 1},
      {"getChance", true, 2, "プレミアムショップのゲットチャンスで\n報酬を2回受け取ろう",
       s.todayGetChanceCount, 2},
      {"social", true, 5, "", 0, 5},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.category) + (r.daily ? " daily" : " achievement"));
    const auto g = ChallengeSelect::progressOf(s, r.category, r.daily, r.target);
    EXPECT_EQ(g.description, r.description);
    EXPECT_EQ(g.current, r.current);
    EXPECT_EQ(g.target, r.shownTarget);
  }
}

TEST_F(ChallengeTest, AReachedCoinPrizeIsReceivedOnceAndTheRowTurnsComplete) {
  auto& scene = b.startEarning();
  auto& s = b.sm();
  // Achievement 28: five deliveries for ten minutes of income; achievements count uncapped.
  s.totalMiniGameCount = 7;
  // The bit stands in for the tap. The main screen picks it up on a coming frame, and ten frames
  // leave the dialog time to open.
  scene.buttonFlg = MainScene::BUTTON_CHALLENGE;
  b.e.frames(10);
  auto* list = dynamic_cast<ChallengePop*>(scene.pop(MainScene::SLOT_CHALLENGE).get());
  ASSERT_TRUE(list);
  EXPECT_EQ(b.e.scene->headerTop->parent(), list->listHeader.get()) << "the balances stay in view";
  list->buttonFlg = 2;
  list->buttonNo = 2;
  b.e.frames(2);
  // Index 2 is the third category, whose first achievement is 28 while none of its own has been
  // received.
  auto row = list->listAchievements[2];
  EXPECT_EQ(row->dispChallengeId, 28);
  EXPECT_TRUE(row->isTap);
  EXPECT_EQ(row->get<rt::TextField>("mc.gauge.cuttentText")->text(), "7");
  EXPECT_EQ(row->get<rt::TextField>("mc.prizeNumText")->text(), "×10分");
  b.e.shot("challengePop");
  const double coins = s.money();
  b.e.tapOn(row->receiveButton);
  b.e.frames(2);
  // Ten minutes are 600 seconds of income. The cafe goes on earning during the frames, hence the
  // allowance of three seconds' worth.
  EXPECT_NEAR(s.money(), coins + s.spec() * 600, s.spec() * 3);
  auto* notice = dynamic_cast<game::ItemGetPop*>(scene.pop(MainScene::SLOT_ITEM_GET).get());
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->itemTag(), 10009);
  // The row now shows the next delivery achievement.
  EXPECT_EQ(list->listAchievements[2]->dispChallengeId, 29);
  EXPECT_EQ(s.achievementReceivedNos.back(), 28);
  // Close: the header goes back.
  notice->quickClose();
  b.e.frames(2);
  list->buttonFlg = 1;
  b.e.frames(14);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_CHALLENGE));
  EXPECT_EQ(b.e.scene->headerTop->parent(), b.e.scene.get());
}

TEST_F(ChallengeTest, ADailyCountIsCappedAtItsTargetAndAReceivedRowIsDimmed) {
  auto& s = b.sm();
  // Today's dailies as the day change schedules them.
  s.todayDailyNos = {1, 2, 3, 4, 5, 7};
  auto& scene = b.startEarning();
  s.todayCookingCount = 99;
  scene.buttonFlg = MainScene::BUTTON_CHALLENGE;
  b.e.frames(10);
  auto* list = dynamic_cast<ChallengePop*>(scene.pop(MainScene::SLOT_CHALLENGE).get());
  ASSERT_TRUE(list);
  // The row is found by its category, so the test does not depend on the order of the dailies.
  std::shared_ptr<ChallengeSelect> cooking;
  for (auto& row : list->listDailys)
    if (row->categoryCode == "cooking") cooking = row;
  ASSERT_TRUE(cooking);
  // 99 dishes against a target of 18 show as 18, whereas an achievement row shows 7 even though
  // its target is five.
  EXPECT_EQ(cooking->get<rt::TextField>("mc.gauge.cuttentText")->text(), "18");
  // The receipt is written straight into the state, without a tap on the row; the refresh is what
  // makes the row read it.
  s.todayDailyReceivedNos.push_back(cooking->dispChallengeId);
  list->refreshDailyContents();
  EXPECT_FALSE(cooking->isTap);
  EXPECT_TRUE(cooking->complete->visible());
  EXPECT_EQ(cooking->get<rt::TextField>("mc.prizeNumText")->text(), "");
}

}  // namespace
