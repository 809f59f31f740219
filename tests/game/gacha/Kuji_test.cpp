// The prize-drum lottery from the main screen: ball ranks per roll for both kinds, the grants
// and the one cooldown of a turn on a seeded source, the board's two states, the confirmation's
// three paths (the video's four results through the desktop ad stub), and the result's
// animation, reveal and skip.
#include <gtest/gtest.h>

#include <map>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Debug/BalanceDebugger.h"
#include "game/lib/Debug/Debug.h"
#include "game/pop/KujiPlayKakuninPop.h"
#include "game/pop/KujiPop.h"
#include "game/pop/KujiResultPop.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/stage/Random.h"
#include "tests/game/mainscene/MainSceneEnv.h"
#include "tests/support/AdEnv.h"

namespace {

using game::KujiPlayKakuninPop;
using game::KujiPop;
using game::KujiResultPop;
using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

// Checks the last roll of a rank and the first of the next. For rolls spread evenly over 1 to
// 1000, kind 1 gives ranks 1 to 4 in 1, 5, 10 and 84 percent, and kind 2 gives ranks 1 to 3 in 4,
// 30 and 66 percent with no rank 4.
TEST(KujiRank, RollsToRanksAtTheirEdges) {
  const struct {
    int kind, r, rank;
  } rows[] = {{1, 1, 1},   {1, 10, 1},  {1, 11, 2},   {1, 60, 2},  {1, 61, 3},
              {1, 160, 3}, {1, 161, 4}, {1, 1000, 4}, {2, 1, 1},   {2, 40, 1},
              {2, 41, 2},  {2, 340, 2}, {2, 341, 3},  {2, 1000, 3}};
  for (const auto& row : rows)
    EXPECT_EQ(MainScene::kujiRank(row.kind, row.r), row.rank) << row.kind << " " << row.r;
}

// Starts the main screen with everything open and helpers that walk from the footer to the board
// and on to the confirmation.
struct KujiTest : ::testing::Test {
  MainSceneEnv e;
  MainScene* scene = nullptr;
  KujiTest() {
    game::registerGachaClips(rt::Library::instance());
    // A fixed seed makes the drawn balls the same on every run, so the counts compared below do
    // not vary.
    rt::seedRandom(5);
    e.preset(Preset::AllOpen);
    scene = &e.start();
    e.pastOpening();
  }
  template <class P>
  std::shared_ptr<P> popAt(MainScene::Slot slot) {
    return std::dynamic_pointer_cast<P>(scene->pop(slot));
  }
  // byLatch: the footer button's latched id, for when the footer banner covers the button.
  std::shared_ptr<KujiPop> openBoard(bool byLatch = false) {
    if (byLatch)
      scene->buttonFlg = MainScene::BUTTON_KUJI;
    else
      e.tap("footerMC.kujiButton");
    e.frames(1);
    // The board is in its slot after one frame; the further ten let its opening finish before
    // anything is tapped.
    auto board = popAt<KujiPop>(MainScene::SLOT_KUJI);
    e.frames(10);
    return board;
  }
  // Passes a missing board on as null, so calls can be chained and the failure shows in the test's
  // own assert.
  std::shared_ptr<KujiPlayKakuninPop> openConfirm(const std::shared_ptr<KujiPop>& board) {
    if (!board) return nullptr;
    e.tapOn(board->playButton);
    e.frames(1);
    auto confirm = popAt<KujiPlayKakuninPop>(MainScene::SLOT_KUJI_PLAY_KAKUNIN);
    e.frames(9);
    return confirm;
  }
};

// Plays 150 turns of each kind by calling the scene directly, which skips the board and its wait,
// and compares the balances before and after each turn with the balls drawn.
TEST_F(KujiTest, TurnsGrantTheirBallsAndStartOneCooldownEach) {
  auto& sm = e.sm();
  // Number of balls seen, by kind and then by rank.
  std::map<int, std::map<int, int>> seen;
  for (int kind : {1, 2}) {
    for (int turn = 0; turn < 150; ++turn) {
      const int capsule = sm.capsuleTicket(), rainbow = sm.rainbowCookingTicketStock(),
                gold = sm.goldCookingTicketStock(), plays = sm.totalKujiPlayCount;
      scene->createKujiPrize(kind);
      std::map<int, int> n;
      // The three balls are at index 1 to 3 and index 0 stays 0. A rank that was not drawn reads
      // as 0 from the map.
      for (int i = 1; i <= 3; ++i) ++n[scene->kujiPrizeVec[std::size_t(i)]];
      EXPECT_EQ(scene->kujiPrizeVec[0], 0);
      for (auto [rank, count] : n) seen[kind][rank] += count;
      EXPECT_EQ(sm.capsuleTicket(), capsule + n[1]);
      // The cooking tickets stop at their cap; a ball beyond it is shown, not kept.
      EXPECT_EQ(sm.rainbowCookingTicketStock(), std::min(99, rainbow + n[2]));
      // With 98 gold tickets and two gold balls the stock becomes 99, not 100. Rank 1 pays capsule
      // tickets, rank 2 rainbow ones and rank 3 gold ones.
      EXPECT_EQ(sm.goldCookingTicketStock(), std::min(99, gold + n[3]));
      EXPECT_EQ(sm.totalKujiPlayCount, plays + 1);
      // A turn starts the full 300 seconds once, however many prizes it holds, and even if a
      // countdown was already running.
      EXPECT_EQ(sm.kujiRemainingSec(), 300);
      // One result at a time: the turn's own closes before the next.
      if (auto result = popAt<KujiResultPop>(MainScene::SLOT_KUJI_RESULT)) result->closeCommon();
      e.frames(1);
    }
  }
  // Uses count() because indexing would add the missing rank to the map.
  EXPECT_EQ(seen[2].count(4), 0u);
  // Each kind has 450 balls, and the compared ranks lie far apart (84 against 10 percent, 66
  // against 30), so the order does not hang on a few balls.
  EXPECT_GT(seen[1][4], seen[1][3]);
  EXPECT_GT(seen[2][3], seen[2][2]);
  // Shows that the cap was really reached, so the min() above was put to use.
  EXPECT_EQ(sm.goldCookingTicketStock(), 99);
}

// Follows the board through both states, and through the change from one to the other while it
// stays open.
TEST_F(KujiTest, TheBoardShowsTheCountdownOrTheReadySign) {
  auto board = openBoard();
  ASSERT_TRUE(board);
  EXPECT_FALSE(board->gauge->visible());
  EXPECT_TRUE(board->normalGachaStat->visible());
  EXPECT_EQ(board->playButton->currentFrame(), 1);
  e.shot("kujiPop-ready");
  board->buttonFlg = 1;
  e.frames(16);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_KUJI));

  // Starts the cooldown without drawing, so no result dialog gets in the way.
  e.sm().kujiPlayed();
  e.frames(20);  // one game second
  ASSERT_EQ(e.sm().kujiRemainingSec(), 299);
  board = openBoard();
  EXPECT_TRUE(board->gauge->visible());
  EXPECT_FALSE(board->normalGachaStat->visible());
  EXPECT_EQ(board->playButton->currentFrame(), 2);
  // 299 seconds are 4 * 60 + 59, shown with two digits on both sides.
  EXPECT_EQ(board->timeText->text(), "04:59");
  // The meter shrinks in proportion to the time left, from its full width at 300; the tolerance
  // takes up rounding.
  EXPECT_NEAR(board->meter->width(), board->gaugeDefaultWidth * 299 / 300, 0.01);
  e.shot("kujiPop-recharging");
  // The play button takes no taps while it recharges.
  e.tapOn(board->playButton);
  e.frames(2);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_KUJI_PLAY_KAKUNIN));
  // The board turns ready in the game second the countdown ends.
  e.env.framesUntil([&] { return e.sm().kujiRemainingSec() == 0; }, 20 * 301);
  // No frame runs between the end of the countdown and these checks, so the open board has to
  // change in that same step. The wait may take 20 * 301 = 6020 frames, a little more than a full
  // countdown.
  EXPECT_TRUE(board->normalGachaStat->visible());
  EXPECT_EQ(board->playButton->currentFrame(), 1);
}

TEST_F(KujiTest, ANormalPlayOpensTheResultAndClosesBoardAndConfirmation) {
  auto board = openBoard();
  auto confirm = openConfirm(board);
  ASSERT_TRUE(confirm);
  // Without a ticket the choice is between the normal play and the video; the ticket button stays
  // hidden.
  EXPECT_TRUE(confirm->normalButton->visible());
  EXPECT_TRUE(confirm->rewardButton->visible());
  EXPECT_FALSE(confirm->adSkipButton->visible());
  e.shot("kujiPlayKakuninPop-video");
  e.tapOn(confirm->normalButton);
  e.frames(1);
  auto result = popAt<KujiResultPop>(MainScene::SLOT_KUJI_RESULT);
  ASSERT_TRUE(result);
  EXPECT_EQ(e.sm().kujiRemainingSec(), 300);
  // A normal play starts the cooldown but does not count as a lucky one.
  EXPECT_EQ(e.sm().totalLuckeyKujiRewardCount, 0);
  // Time for the board and the confirmation to finish closing behind the result.
  e.frames(20);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_KUJI));
  EXPECT_FALSE(scene->pop(MainScene::SLOT_KUJI_PLAY_KAKUNIN));
  // Outside no-ads mode: no skip, and the close button only once the prizes show.
  EXPECT_FALSE(result->skipButton->visible());
  EXPECT_FALSE(result->closeButton->visible());
  e.env.framesUntil([&] { return result->animStat == KujiResultPop::ANIM_SHOWN; }, 400);
  EXPECT_TRUE(result->closeButton->visible());
  for (int i = 1; i <= 3; ++i) {
    // The result must agree with the prizes the scene granted: the label shows the rank, the ball
    // uses the rank as its frame number, and the light is kept for rank 1.
    const int rank = scene->kujiPrizeVec[std::size_t(i)];
    EXPECT_EQ(result->elements[std::size_t(i)]->find<rt::TextField>("rankText")->text(),
              std::to_string(rank) + "等");
    EXPECT_EQ(result->balls[std::size_t(i)]->currentFrame(), rank);
    EXPECT_EQ(result->lights[std::size_t(i)]->visible(), rank == 1);
  }
  e.shot("kujiResultPop-shown");
  e.tapOn(result->closeButton);
  e.frames(2);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_KUJI_RESULT));
}

// Covers the ticket path of the lucky play, which gives the lucky drum without counting as a video
// play.
TEST_F(KujiTest, ALuckyPlayByTicketSpendsItAndByVideoCountsIt) {
  auto& sm = e.sm();
  sm.addPaidAdSkipTicketMax(1);
  sm.addPaidAdSkipTicketStock(1);
  // Confirms that raising the maximum and then the stock really left one ticket to spend.
  ASSERT_EQ(sm.totalAdSkipTicket(), 1);
  auto confirm = openConfirm(openBoard());
  // With a ticket in stock its button takes the place of the video button.
  EXPECT_TRUE(confirm->adSkipButton->visible());
  EXPECT_FALSE(confirm->rewardButton->visible());
  e.shot("kujiPlayKakuninPop-ticket");
  e.tapOn(confirm->adSkipButton);
  e.frames(1);
  EXPECT_EQ(sm.totalAdSkipTicket(), 0);
  EXPECT_EQ(sm.totalLuckeyKujiRewardCount, 0);
  EXPECT_EQ(sm.kujiRemainingSec(), 300);
  // A lucky play draws as kind 2, which has no rank 4.
  for (int i = 1; i <= 3; ++i) EXPECT_NE(scene->kujiPrizeVec[std::size_t(i)], 4);
  auto result = popAt<KujiResultPop>(MainScene::SLOT_KUJI_RESULT);
  ASSERT_TRUE(result);
  // The lucky drum: its parts on frame 2 and the sparkle fading in until it lands.
  EXPECT_EQ(result->garapon->find<rt::MovieClip>("roll")->currentFrame(), 2);
  EXPECT_TRUE(result->kirakira->visible());
  EXPECT_LT(result->kirakira->alpha(), 1);
  // Waits until the stage after the drop begins; by then the fade must have reached its end.
  e.env.framesUntil([&] { return result->animStat > KujiResultPop::ANIM_DROP; }, 100);
  EXPECT_DOUBLE_EQ(result->kirakira->alpha(), 1);
  e.shot("kujiResultPop-lucky");
}

// Calls the lucky turn directly in three combinations and watches how many rows the log gains.
TEST_F(KujiTest, OnlyALuckyTurnByVideoInADebugBuildWritesAPlayLogRow) {
  auto& main = *e.env.main;
  // Debug mode goes on before the set-up calls, and the assert below makes sure that they produced
  // a balance debugger.
  main.DEBUG_MODE = true;
  game::Debug::useBalanceDebugger();
  game::Debug::setUp();
  ASSERT_TRUE(game::Debug::balanceDebugger());
  // A live reference to the log, so that size() grows as rows are written.
  const auto& logs = game::Debug::balanceDebugger()->logs();
  struct Row {
    bool debug, byTicket;
    std::size_t rows;
  };
  for (const Row& row : {Row{true, true, 0}, Row{true, false, 1}, Row{false, false, 0}}) {
    SCOPED_TRACE(std::to_string(row.debug) + " " + std::to_string(row.byTicket));
    main.DEBUG_MODE = row.debug;
    // Given just for the ticket row, since the turn spends it.
    if (row.byTicket) {
      e.sm().addPaidAdSkipTicketMax(1);
      e.sm().addPaidAdSkipTicketStock(1);
    }
    const std::size_t before = logs.size();
    scene->setRewardKuji(row.byTicket);
    EXPECT_EQ(logs.size(), before + row.rows);
    e.frames(1);
    // The result has to be closed before the next turn can open its own, so the animation is
    // skipped and the close bit set.
    popAt<KujiResultPop>(MainScene::SLOT_KUJI_RESULT)->skipAnimation();
    popAt<KujiResultPop>(MainScene::SLOT_KUJI_RESULT)->buttonFlg = 1;
    e.frames(3);
  }
}

// Takes the video path to a cancel, a failure and a finish. The first two must leave the
// confirmation usable without starting a turn; the third plays the lucky turn.
TEST_F(KujiTest, EachVideoResultDoesWhatItSays) {
  toffil_test::startAds(e.ads());
  // framesUntil gives a negative number when the condition is not met in time.
  ASSERT_GE(e.env.framesUntil([&] { return e.ads().isReadyRewardedAd(); }), 0);
  // The button is what gets tapped in the stub's video, and the result text serves as the trace
  // label. A turn is expected from the finished video alone, a notice from the failed one alone.
  const struct {
    const char* button;
    const char* result;
    bool turn;
    bool notice;
  } rows[] = {{"cancelButton", "canceled", false, false},
              {"failButton", "failed", false, true},
              {"rewardButton", "finished", true, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.result);
    // The server clock moves past the last turn's cooldown.
    e.setNow(rt::Date(e.now()->getTime() + 301000));
    // The clock went forward 301 seconds, one more than the cooldown; the refresh makes the
    // countdown take that in without running thousands of frames.
    e.sm().refreshTimers();
    ASSERT_EQ(e.sm().kujiRemainingSec(), 0);
    // Opened through the latched id because the ads are running and the banner may lie over the
    // footer button.
    auto board = openBoard(true);
    ASSERT_TRUE(board);
    auto confirm = openConfirm(board);
    ASSERT_TRUE(confirm);
    const int lucky = e.sm().totalLuckeyKujiRewardCount;
    e.tapOn(confirm->rewardButton);
    e.frames(1);
    ASSERT_GE(e.env.framesUntil([&] { return e.ads().isPlayingVideoAd(); }), 0);
    // The video that is to finish gets two seconds before its button is tapped, the others one.
    e.env.driver.advanceMs(row.turn ? 2000 : 1000);
    ASSERT_TRUE(toffil_test::tapVideoButton(e.ads(), row.button));
    e.env.driver.advanceMs(1000);
    e.frames(2);
    EXPECT_EQ(e.sm().totalLuckeyKujiRewardCount, lucky + (row.turn ? 1 : 0));
    EXPECT_EQ(bool(scene->pop(MainScene::SLOT_KUJI_RESULT)), row.turn);
    EXPECT_EQ(bool(scene->pop(MainScene::SLOT_NO_AD)), row.notice);
    // Two frames are far less than a game second, so a cooldown that has just started still reads
    // 300.
    EXPECT_EQ(e.sm().kujiRemainingSec() == 300, row.turn);
    if (auto notice = scene->pop(MainScene::SLOT_NO_AD)) {
      e.frames(10);
      e.shot("noAdPop-kuji");
      // The failure notice has to be closed first, as the confirmation beneath it is used again
      // below.
      notice->buttonFlg = 1;
      e.frames(12);
      ASSERT_FALSE(scene->pop(MainScene::SLOT_NO_AD));
    }
    if (!row.turn) {
      // The buttons take taps again: a normal play still goes.
      e.tapOn(confirm->normalButton);
      e.frames(1);
      // This normal play starts a cooldown too, which is why each round moves the clock on.
      EXPECT_TRUE(scene->pop(MainScene::SLOT_KUJI_RESULT));
    }
    e.frames(20);
    EXPECT_FALSE(scene->pop(MainScene::SLOT_KUJI_PLAY_KAKUNIN));
    // Every row ends with a result open, from the video or from the normal play, and it has to go
    // before the next board.
    popAt<KujiResultPop>(MainScene::SLOT_KUJI_RESULT)->skipAnimation();
    popAt<KujiResultPop>(MainScene::SLOT_KUJI_RESULT)->buttonFlg = 1;
    e.frames(20);
  }
}

TEST_F(KujiTest, AVideoEndingAfterItsConfirmationIsGoneDoesNothing) {
  // No SDK: the request times out after 30 s, by which time the confirmation has gone.
  auto confirm = openConfirm(openBoard());
  ASSERT_TRUE(confirm);
  e.tapOn(confirm->rewardButton);
  e.frames(1);
  // The scene leaves the dialog (as the title switch would) before the answer.
  confirm->quickClose();
  e.frames(2);
  ASSERT_FALSE(scene->pop(MainScene::SLOT_KUJI_PLAY_KAKUNIN));
  // One second past the 30 second limit, so the request's late answer arrives while no
  // confirmation is there to take it.
  e.env.driver.advanceMs(31000);
  e.frames(2);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_NO_AD));
  EXPECT_FALSE(scene->pop(MainScene::SLOT_KUJI_RESULT));
  // No turn was played: the cooldown is still at 0, and neither a notice nor a result came up.
  EXPECT_EQ(e.sm().kujiRemainingSec(), 0);
}

// Shows a fixed set of prizes, with the first prize on ball 1, and reaches the final state once by
// waiting and once by skipping.
TEST_F(KujiTest, TheResultRevealsAFirstPrizeAndSkipsInNoAdsMode) {
  const std::array<std::int32_t, 4> prizes{0, 1, 4, 4};
  // No-ads mode is not switched off again, so the round without it runs first.
  for (bool noAds : {false, true}) {
    SCOPED_TRACE(noAds);
    if (noAds) e.ads().enableNoAdsMode();
    // Opens the result on its own with the given prizes as kind 1, so nothing is drawn or granted.
    scene->openPop(
        MainScene::SLOT_KUJI_RESULT, [] { return KujiResultPop::create(); },
        [&](game::BasePop& p) { static_cast<KujiResultPop&>(p)._start(scene, prizes, 1); });
    auto result = popAt<KujiResultPop>(MainScene::SLOT_KUJI_RESULT);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->skipButton->visible(), noAds);
    EXPECT_EQ(result->garapon->find<rt::MovieClip>("roll")->currentFrame(), 1);
    EXPECT_FALSE(result->kirakira->visible());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(result->balls[std::size_t(i)]->visible());
    e.frames(3);
    // The two ways part here and meet again at the checks below, so a skip must leave the same
    // picture as the full animation.
    if (noAds) {
      e.tapOn(result->skipButton);
      e.frames(1);
    } else {
      e.env.framesUntil([&] { return result->animStat == KujiResultPop::ANIM_SHOWN; }, 400);
    }
    EXPECT_EQ(result->animStat, KujiResultPop::ANIM_SHOWN);
    EXPECT_TRUE(result->closeButton->visible());
    EXPECT_FALSE(result->skipButton->visible());
    EXPECT_FALSE(result->garapon->visible());
    EXPECT_TRUE(result->logo->visible());
    EXPECT_TRUE(result->lights[1]->visible());
    EXPECT_FALSE(result->lights[2]->visible());
    EXPECT_DOUBLE_EQ(result->lights[1]->alpha(), 1);
    const double turned = result->lights[1]->rotation();
    e.frames(1);
    // The light of the first prize turns on by 2 degrees per frame once the prizes are shown.
    EXPECT_DOUBLE_EQ(result->lights[1]->rotation(), turned + 2);
    EXPECT_EQ(result->elements[2]->find<rt::TextField>("rankText")->text(), "4等");
    EXPECT_EQ(result->balls[1]->currentFrame(), 1);
    EXPECT_EQ(result->balls[3]->currentFrame(), 4);
    result->buttonFlg = 1;
    e.frames(2);
    // An assert because the next round opens its result in the same slot.
    ASSERT_FALSE(scene->pop(MainScene::SLOT_KUJI_RESULT));
  }
}

}  // namespace
