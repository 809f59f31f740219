// The delivery run: the cloud rules, flight and hits, the clock and the settlement at the
// time-out, on the headless driver with a seeded random source. Scenes are booted directly (the
// title cannot be passed in these tests).
#include <gtest/gtest.h>

#include "game/system/Ad/AdManager.h"

#include <cmath>
#include <vector>

#include "game/Main.h"
#include "game/clips/game/MiniGameBackGround.h"
#include "game/clips/game/MiniGameEffect.h"
#include "game/clips/game/MiniGameEnemy.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Random.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/pop/HowToPlayPop.h"
#include "game/pop/MiniGameResultPop.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/system/MainShori.h"
#include "runtime/render/BitmapData.h"
#include "runtime/stage/Random.h"
#include "tests/game/minigame/MiniGameEnv.h"

namespace {

using game::MiniGameEnemy;
using game::MiniGameScene;
using minigametest::MiniGameEnv;
using CT = game::ConstantTag;

constexpr int N = CT::ENEMY_NORMAL_CLOUD;
constexpr int P = CT::ENEMY_PASTEL_CLOUD;
constexpr int R = CT::ENEMY_RAINBOW_CLOUD;
constexpr int T = CT::ENEMY_THUNDER_CLOUD;

// Reads a label through its dotted path below the scene, so a check sees the text on screen and
// not just the counter behind it.
std::string text(MiniGameScene& scene, const std::string& path) {
  return scene.get<rt::TextField>(path)->text();
}

// Counts the occupied slots. The vector's size would not do, because a cloud that has left leaves
// an empty pointer in its slot.
int clouds(const MiniGameScene& scene) {
  int n = 0;
  for (const auto& c : scene.enemyVec) n += c ? 1 : 0;
  return n;
}

// --- cloud rules -----------------------------------------------------------------------------

TEST(MiniGameCloudRulesTest, KindByLevelAtEachShareEdge) {
  struct Case {
    int level, r, kind;
  };
  // Each level is probed on both sides of its share edges. Level 2, for example, gives normal up
  // to 55, pastel from 56 to 85, rainbow from 86 to 90 and thunder from 91. The last entry shows
  // that level 0 also gives pastel at 100, as level 1 does.
  const std::vector<Case> cases{{1, 1, N},  {1, 95, N}, {1, 96, P}, {1, 100, P}, {2, 55, N},
                                {2, 56, P}, {2, 85, P}, {2, 86, R}, {2, 90, R},  {2, 91, T},
                                {3, 15, N}, {3, 16, P}, {3, 70, P}, {3, 71, R},  {3, 80, R},
                                {3, 81, T}, {4, 45, N}, {4, 46, P}, {4, 75, P},  {4, 76, R},
                                {4, 90, R}, {4, 91, T}, {0, 100, P}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.r));
    EXPECT_EQ(MiniGameScene::kindOf(c.level, c.r), c.kind);
  }
}

// The swap depends on the cloud before, so whole sequences are tested instead of single draws. Two
// special clouds in a row come out as a changed pair: T, T is made into T, R, while R, R is made
// into R, T.
TEST(MiniGameCloudRulesTest, LevelFourSwapOverSequencesOfKinds) {
  struct Case {
    std::vector<int> drawn, made;
  };
  const std::vector<Case> cases{
      {{R, R}, {R, T}},        // a second rainbow becomes thunder
      {{T, T}, {T, R}},        // thunder after thunder becomes rainbow
      {{T, R}, {T, T}},        // rainbow after thunder becomes thunder
      {{T, N, T}, {T, N, T}},  // a normal cloud in between clears it
      {{R, T}, {R, T}},        // thunder after rainbow stays
      {{N, N, P, P}, {N, N, P, P}},
      {{R, R, R, R}, {R, T, T, T}},  // after a thunder, rainbow keeps turning into thunder
  };
  for (const auto& c : cases) {
    // Memory of the previous kind, passed by reference to each call. It starts at 0 for every
    // sequence, so one case cannot influence the next.
    int before = 0;
    std::vector<int> made;
    for (int k : c.drawn) made.push_back(MiniGameScene::demonSwap(k, before));
    EXPECT_EQ(made, c.made);
  }
}

// Checks how a drawn row is corrected against the previous one. On levels 1 and 2 the new row lies
// at most three below the last: from row 1 a drawn 5 becomes 4. With 0 for "no cloud yet" the same
// limit gives row 3.
TEST(MiniGameCloudRulesTest, RowRuleRepeatsWrapsAndLimitsTheEasyLevels) {
  struct Case {
    int level, before, drawn, row;
  };
  const std::vector<Case> cases{
      {3, 2, 2, 3},  // a repeat moves one row down
      {3, 5, 5, 1},  // from row 5 it wraps to row 1
      {1, 1, 5, 4},  // no top-to-bottom jump on the easy levels
      {2, 1, 5, 4}, {3, 1, 5, 5},
      {4, 1, 5, 5}, {1, 0, 4, 3},  // the first cloud on an easy level never lies below row 3
      {1, 0, 5, 3}, {1, 0, 3, 3},
      {4, 0, 5, 5}, {1, 5, 1, 1},  // a jump upwards stays allowed
      {1, 4, 4, 5},                // repeat from 4 to 5 is a step of one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + ":" + std::to_string(c.before) + "->" +
                 std::to_string(c.drawn));
    // A writable copy, since the call stores the corrected row back through this reference for the
    // next cloud to compare with.
    int before = c.before;
    // The drawn row goes in before the previous one, the reverse of the field order in the table.
    EXPECT_EQ(MiniGameScene::nextRow(c.level, c.drawn, before), c.row);
    EXPECT_EQ(before, c.row);
  }
}

// Pins the order in which creation uses random numbers. Drawing the row before the kind would give
// both a different number from the same seed and break the comparison. Level 3 keeps the case
// simple, because the rainbow and thunder swap belongs to level 4.
TEST(MiniGameCloudRulesTest, CreateDrawsKindThenRowFromTheSharedSource) {
  MiniGameEnv e;
  auto& scene = e.start(3);
  // Seeded only after the scene has started, so draws made during the start cannot shift the
  // sequence. The first pass predicts the two numbers; seeding again with 99 lets the creation
  // draw the same ones.
  rt::seedRandom(99);
  const int r = corvalt::Random::range(1, 100);
  const int s = corvalt::Random::range(1, 5);
  rt::seedRandom(99);
  scene.createEnemy();
  auto& cloud = scene.enemyVec[0];
  ASSERT_TRUE(cloud);
  EXPECT_EQ(cloud->cloudType, MiniGameScene::kindOf(3, r));
  // A previous row of 0 stands for the first cloud of a run.
  int before = 0;
  EXPECT_EQ(cloud->stepNo, MiniGameScene::nextRow(3, s, before));
  EXPECT_EQ(cloud->y(), MiniGameEnemy::START_Y[static_cast<std::size_t>(cloud->stepNo)]);
  EXPECT_EQ(cloud->x(), 818);
  // Drawn above every earlier cloud, below the marker.
  scene.createEnemy();
  // The marker layer must stay directly above the newest cloud. The second cloud therefore slips
  // in between the first and the marker.
  EXPECT_EQ(scene.getChildIndex(scene.enemyVec[1].get()) + 1,
            scene.getChildIndex(scene.enemyDummyLayer.get()));
  EXPECT_EQ(scene.getChildIndex(scene.enemyVec[0].get()) + 1,
            scene.getChildIndex(scene.enemyVec[1].get()));
}

// Clouds come once a second on levels 1 to 3 and twice a second on level 4. The span is counted in
// whole frames, so 25 frames a second on level 4 gives 25 / 2 = 12. The bob step depends on the
// level alone.
TEST(MiniGameCloudRulesTest, IntervalAndBobStepPerLevelAtTwoFrameRates) {
  struct Case {
    int fps, level, span;
    double bob;
  };
  for (const auto& c : std::vector<Case>{{20, 1, 20, 0.5},
                                         {20, 2, 20, 1.5},
                                         {20, 3, 20, 2},
                                         {20, 4, 10, 5},
                                         {25, 4, 12, 5},
                                         {30, 1, 30, 0.5},
                                         {30, 4, 15, 5}}) {
    SCOPED_TRACE(std::to_string(c.fps) + "/" + std::to_string(c.level));
    MiniGameEnv e(c.fps);
    auto& scene = e.start(c.level);
    EXPECT_EQ(scene.enemyCreateSpan, c.span);
    EXPECT_EQ(scene.fuwafuwaHeight, c.bob);
    EXPECT_EQ(scene.nightDark->visible(), c.level == 3);
  }
}

// The cloud is stepped by hand through its loop, without running the scene's frames. Horizontal
// speed is scaled to the frame rate, but the bob moves a fixed step per frame, which is why the
// same y values are expected at 20 and 30 frames a second.
TEST(MiniGameCloudTest, FliesEightSecondsAtAnyRateBobsAndFreesItsSlot) {
  for (int fps : {20, 30}) {
    SCOPED_TRACE(fps);
    MiniGameEnv e(fps);
    auto& scene = e.start(2);
    scene.createEnemy();
    // A copy of the pointer, not a reference to the slot: it keeps the cloud alive after the slot
    // is emptied, so its parent and children can still be checked.
    auto cloud = scene.enemyVec[0];
    ASSERT_TRUE(cloud);
    const double rowY = MiniGameEnemy::START_Y[static_cast<std::size_t>(cloud->stepNo)];
    EXPECT_EQ(cloud->tukaFrame, fps * 8);
    std::vector<double> ys;
    for (int i = 0; i < 39 + 1; ++i) {
      cloud->play_loop();
      ys.push_back(cloud->y());
    }
    // Rises for 18 frames from the row, holds a frame, sinks for 19, rises again.
    EXPECT_DOUBLE_EQ(ys[17], rowY - 18 * 1.5);
    // With level 2's step of 1.5, the 18 rises end 27 above the row. Nineteen sinks then end 1.5
    // below it, and the next rise returns exactly to the row.
    EXPECT_DOUBLE_EQ(ys[18], rowY - 18 * 1.5);
    EXPECT_DOUBLE_EQ(ys[37], rowY + 1.5);
    EXPECT_DOUBLE_EQ(ys[38], rowY);
    // The 996 pixels of the crossing are spread over 8 * fps frames. After 40 frames at 20 a
    // second, x is 818 - 40 * 6.225 = 569.
    EXPECT_NEAR(cloud->x(), 818 - 40 * 996.0 / (8 * fps), 1e-6);
    // Forty steps are done already, so this stops one short of the full flight. The slot must
    // still be taken then, and be free after the single step that follows.
    for (int i = 40; i < fps * 8 - 1; ++i) cloud->play_loop();
    EXPECT_TRUE(scene.enemyVec[0]);
    cloud->play_loop();
    EXPECT_FALSE(scene.enemyVec[0]);
    EXPECT_EQ(cloud->parent(), nullptr);
    EXPECT_EQ(cloud->numChildren(), 0);
  }
}

// --- flight ----------------------------------------------------------------------------------

TEST(MiniGameFlightTest, OpeningLastsHalfASecondPlusOneFrame) {
  for (auto [fps, frames] : {std::pair{20, 11}, std::pair{30, 16}}) {
    SCOPED_TRACE(fps);
    MiniGameEnv e(fps);
    auto& scene = e.start();
    // Stops one frame early, so the two groups of checks pin the exact frame of the change: the
    // 11th at 20 frames a second, the 16th at 30.
    e.frames(frames - 1);
    EXPECT_EQ(scene.animStat, MiniGameScene::STEP_OP);
    EXPECT_FALSE(scene.startFuwan->visible());
    e.frames(1);
    EXPECT_EQ(scene.animStat, MiniGameScene::STEP_FUWAN_CUTIN);
    EXPECT_TRUE(scene.startFuwan->visible());
  }
}

TEST(MiniGameFlightTest, PressesBeforePlayDoNothingAndTheClockShowsThirty) {
  MiniGameEnv e;
  auto& scene = e.start();
  // Fifteen frames are past the 11-frame opening, so the press falls into the cut-in, before play
  // has begun.
  e.frames(15);
  e.press();
  e.frames(1);
  // A lift would have replaced the falling speed, so finding it unchanged shows that the press was
  // ignored.
  EXPECT_EQ(scene.speed, MiniGameScene::_DOWN_SPEED_Y);
  EXPECT_EQ(text(scene, "timer.timeLimitText"), "30");
  EXPECT_EQ(scene.passedTime, 0);
  EXPECT_GE(e.untilPlay(), 0);
  EXPECT_EQ(scene.animStat, MiniGameScene::STEP_TAIKI);
  EXPECT_TRUE(scene.minigameFuwan->visible());
  EXPECT_TRUE(scene.tapMark->visible());
}

// Follows the height and the pose frame by frame. A press lifts by 120, and each frame without one
// lowers the character by 11, both held within the top and bottom bounds.
TEST(MiniGameFlightTest, LiftBoundsAndThePoseSequence) {
  MiniGameEnv e;
  auto& scene = e.start();
  e.untilPlay();
  auto& fuwan = *scene.minigameFuwan;
  // A lift from 200 stops at the top bound.
  fuwan.setY(200);
  e.press();
  e.frames(1);
  EXPECT_EQ(fuwan.y(), MiniGameScene::AREAR_TOP);
  EXPECT_EQ(fuwan.currentFrame(), 4);
  std::vector<int> poses;
  std::vector<double> ys;
  for (int i = 0; i < 8; ++i) {
    e.frames(1);
    poses.push_back(fuwan.currentFrame());
    ys.push_back(fuwan.y());
  }
  // The press frame itself shows pose 4. The rest of the lift plays out one pose per frame and
  // then stays at 1 while falling.
  EXPECT_EQ(poses, (std::vector<int>{5, 6, 7, 2, 3, 1, 1, 1}));
  EXPECT_EQ(ys[0], 143);
  EXPECT_EQ(ys[1], 154);
  // Resting at the bottom in pose 2 until the next press.
  fuwan.setY(925);
  e.frames(3);
  EXPECT_EQ(fuwan.y(), MiniGameScene::AREAR_BOTTOM);
  EXPECT_EQ(fuwan.currentFrame(), 2);
  // Two presses within one frame give one lift.
  e.press();
  e.press();
  e.frames(1);
  // The lift frame has no fall in it, which leaves 810. Two lifts would have given 690. The fall
  // shows up one frame later, as 821.
  EXPECT_EQ(fuwan.y(), 930 - 120 + 11 - 11);
  e.frames(1);
  EXPECT_EQ(fuwan.y(), 930 - 120 + 11);
}

// No press is needed here: the first frame after play begins is already in pose 5. Six more frames
// run through 6, 7, 2, 3 and 1 and leave the pose at 1.
TEST(MiniGameFlightTest, TheFaceFollowsThePose) {
  MiniGameEnv e;
  auto& scene = e.start();
  e.untilPlay();
  auto face = scene.minigameFuwan->get<rt::MovieClip>("face");
  e.frames(1);
  EXPECT_EQ(face->currentFrame(), 2);  // pose 5
  e.frames(6);
  EXPECT_EQ(face->currentFrame(), 1);  // pose 1
}

// --- hits ------------------------------------------------------------------------------------

struct HitEnv {
  explicit HitEnv(int level = 2) {
    scene = &e.start(level);
    e.untilPlay();
    // No cloud of its own gets in the way.
    scene->isCreateNG = true;
    for (auto& c : scene->enemyVec)
      if (c) scene->callBack(c->vecIdx);
  }
  // A cloud of a kind put right on the character at that x.
  std::shared_ptr<MiniGameEnemy> cloudAt(int kind, double x) {
    // Creation is opened for this one call only and blocked again at once.
    scene->isCreateNG = false;
    scene->createEnemy();
    scene->isCreateNG = true;
    std::shared_ptr<MiniGameEnemy> cloud;
    // There is no early exit, so the last occupied slot wins. A test that places two clouds relies
    // on this to get the newer one back.
    for (auto& c : scene->enemyVec)
      if (c) cloud = c;
    // The kind is overwritten after the random creation; points and the thunder penalty follow
    // this field. Only x is lined up below. The row stays random, so each test sets the
    // character's height itself.
    cloud->cloudType = kind;
    cloud->setX(x);
    scene->minigameFuwan->setX(x);
    return cloud;
  }
  MiniGameEnv e;
  MiniGameScene* scene;
};

// A hit counts only while the cloud's x lies from 200 to 450, both ends included. The character is
// put over the hit area in all four cases, so a miss can only come from the band.
TEST(MiniGameHitTest, TheXBandEdgesDecide) {
  for (auto [x, hit] : {std::pair{199.0, false}, std::pair{200.0, true}, std::pair{450.0, true},
                        std::pair{451.0, false}}) {
    SCOPED_TRACE(x);
    HitEnv h;
    auto cloud = h.cloudAt(N, x);
    // Where the character stands over the cloud's hit area.
    const auto p = corvalt::McUtil::globalPoint(*cloud->hitAreaMC);
    h.scene->minigameFuwan->setY(p.y);
    h.scene->minigameFuwan->setX(p.x);
    EXPECT_EQ(h.scene->checkCollisionCloud(cloud), hit);
  }
}

TEST(MiniGameHitTest, ACloudScoresOnceAndKeepsFlying) {
  HitEnv h;
  auto cloud = h.cloudAt(P, 300);
  h.scene->minigameFuwan->setY(cloud->y());
  ASSERT_TRUE(h.scene->checkCollisionCloud(cloud));
  // The collision check only reports; this call does the scoring and marks the cloud as hit. The
  // mark makes the second check fail although the two still overlap, so one cloud cannot pay
  // twice.
  EXPECT_FALSE(cloud->hitAction());
  EXPECT_EQ(h.scene->totalPoint(), 5);
  EXPECT_EQ(cloud->stat, MiniGameEnemy::STAT_HIT);
  EXPECT_FALSE(h.scene->checkCollisionCloud(cloud));
  EXPECT_EQ(text(*h.scene, "pointBord.pointMarkAnim._in.tempText"), "＋5");
  EXPECT_EQ(text(*h.scene, "pointBord.pointText"), "5");
}

// Runs real frames instead of calling the hit methods. The overlap may last for several of the
// five frames, yet the totals must show a single hit.
TEST(MiniGameHitTest, ScoringKindsInTheFrameLoop) {
  struct Case {
    int kind, points, normal, pastel, rainbow;
  };
  for (const auto& c : std::vector<Case>{{N, 1, 1, 0, 0}, {P, 5, 0, 1, 0}, {R, 10, 0, 0, 1}}) {
    SCOPED_TRACE(c.kind);
    HitEnv h;
    auto cloud = h.cloudAt(c.kind, 320);
    // One frame of flight moves the cloud a few pixels: the character goes with it.
    h.scene->minigameFuwan->setX(320 - 996.0 / 160);
    h.scene->minigameFuwan->setY(cloud->y() - 11);
    for (int i = 0; i < 5; ++i) {
      // Set 11 above the cloud because the character falls 11 during the frame, which brings the
      // two level. It is repeated each frame to cancel the fall and follow the bob.
      h.scene->minigameFuwan->setY(cloud->y() - 11);
      h.e.frames(1);
    }
    EXPECT_EQ(h.scene->totalPoint(), c.points);
    EXPECT_EQ(h.scene->normalScore(), c.normal);
    EXPECT_EQ(h.scene->pastelScore(), c.pastel);
    EXPECT_EQ(h.scene->rainbowScore(), c.rainbow);
    EXPECT_EQ(text(*h.scene, "pointBord.pointMarkAnim._in.tempText"),
              "＋" + std::to_string(c.points));
    // The sparkle travels with the cloud and disposes of itself at its last frame.
    EXPECT_EQ(cloud->numChildren(), 4);
    h.e.frames(game::MiniGameEffect::LAST_FRAME);
    EXPECT_EQ(cloud->numChildren(), 3);
  }
}

TEST(MiniGameHitTest, ThunderCostsThreeSecondsAndNoPoints) {
  HitEnv h;
  auto cloud = h.cloudAt(T, 320);
  const int before = h.scene->passedTime;
  // The character is aimed again before each frame, since the cloud drifts and bobs. The loop
  // stops at the hit, and three frames are too few for the clock to add a second of its own to the
  // penalty.
  for (int i = 0; i < 3 && cloud->stat != MiniGameEnemy::STAT_HIT; ++i) {
    h.scene->minigameFuwan->setX(cloud->x() - 996.0 / 160);
    h.scene->minigameFuwan->setY(cloud->y() - 11);
    h.e.frames(1);
  }
  ASSERT_EQ(cloud->stat, MiniGameEnemy::STAT_HIT);
  EXPECT_EQ(h.scene->passedTime, before + 3);
  EXPECT_EQ(h.scene->totalPoint(), 0);
  EXPECT_EQ(text(*h.scene, "pointBord.pointText"), "0");
  EXPECT_EQ(text(*h.scene, "timer.timeLimitText"),
            corvalt::Str::zeroPadding(30 - h.scene->passedTime, 2));
  EXPECT_EQ(h.scene->minigameFuwan->get<rt::MovieClip>("face")->currentFrame(), 3);
  // The hurt face is temporary, and eight frames are enough for it to give way to another.
  h.e.frames(8);
  EXPECT_NE(h.scene->minigameFuwan->get<rt::MovieClip>("face")->currentFrame(), 3);
}

TEST(MiniGameHitTest, AThunderWithThreeSecondsLeftEndsPlayInTheSameFrame) {
  HitEnv h;
  // Three seconds are left, exactly the thunder's cost: 27 + 3 = 30 ends play inside the loop over
  // the clouds.
  h.scene->passedTime = 27;
  auto thunder = h.cloudAt(T, 320);
  // A scoring cloud in a later slot, on the same spot: it cannot be hit after the time-out.
  auto later = h.cloudAt(N, 320);
  later->setY(thunder->y());
  h.scene->minigameFuwan->setX(320 - 996.0 / 160);
  h.scene->minigameFuwan->setY(thunder->y() - 11);
  h.e.frames(1);
  EXPECT_TRUE(h.scene->isTimeOut);
  EXPECT_EQ(later->stat, MiniGameEnemy::STAT_FLY);
  EXPECT_EQ(text(*h.scene, "timer.timeLimitText"), "00");
  EXPECT_EQ(h.scene->animStat, MiniGameScene::STEP_RESULT);
}

// --- the clock and the end of play -----------------------------------------------------------

TEST(MiniGameClockTest, ThirtySecondsAtAnyRateThenNoPressesOrClouds) {
  for (int fps : {20, 30}) {
    SCOPED_TRACE(fps);
    MiniGameEnv e(fps);
    auto& scene = e.start(1);
    e.untilPlay();
    // Stops a second before the end, where the display must read 01. Counting in multiples of fps
    // keeps the test in real seconds at both rates.
    e.frames(fps * 29);
    EXPECT_FALSE(scene.isTimeOut);
    EXPECT_EQ(text(scene, "timer.timeLimitText"), "01");
    e.frames(fps);
    EXPECT_TRUE(scene.isTimeOut);
    EXPECT_EQ(text(scene, "timer.timeLimitText"), "00");
    EXPECT_TRUE(scene.finishAnim->visible());
    const int flying = clouds(scene);
    e.press();
    e.frames(1);
    EXPECT_EQ(scene.speed, MiniGameScene::_DOWN_SPEED_Y);
    // A crossing takes eight seconds, so nine are enough for the clouds in flight to leave. An
    // empty sky then proves that none was created after the time-out.
    e.frames(fps * 9);
    EXPECT_LE(clouds(scene), flying);
    EXPECT_EQ(clouds(scene), 0);
    EXPECT_EQ(scene.minigameFuwan->y(), MiniGameScene::AREAR_BOTTOM);
  }
}

// One settlement: the fields up to the old high score set up the state before play, the rest is
// expected afterwards. The coins are given in minutes of income, not as an amount.
struct EndCase {
  int level, points, stock, bonusType, highScore;
  double coinsMinutes;
  int stockAfter, nextType, gold, rainbow, capsule;
  bool newRecord;
};

TEST(MiniGameEndOfPlayTest, CoinsHighScoreAndBonusStock) {
  // Coins pay one minute per point, up to 30, 60, 75 and 90 minutes on levels 1 to 4. Points also
  // fill the bonus stock: at 300 one item is given and the remainder is kept, but at most 299. So
  // 290 + 320 = 610 leaves 310, stored as 299. The next bonus type moves on by one, and from 6
  // back to 1.
  const std::vector<EndCase> cases{
      // 0 points pays a minute and counts as 1 point.
      {1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0, true},
      {1, 45, 0, 1, 50, 30, 45, 1, 0, 0, 0, false},  // the level 1 cap
      {4, 45, 0, 1, 0, 45, 45, 1, 0, 0, 0, true},
      {2, 61, 0, 1, 0, 60, 61, 1, 0, 0, 0, true},
      {3, 76, 0, 1, 0, 75, 76, 1, 0, 0, 0, true},
      {4, 91, 0, 1, 0, 90, 91, 1, 0, 0, 0, true},
      {2, 30, 250, 1, 30, 30, 280, 1, 0, 0, 0, false},  // below a bonus, equal high score
      {2, 50, 250, 2, 0, 50, 0, 3, 0, 1, 0, true},      // exactly one bonus
      {3, 320, 290, 6, 0, 75, 299, 1, 0, 0, 1, true},   // past one bonus: one item only
      {4, 700, 0, 5, 599, 90, 299, 6, 1, 0, 0, true},   // above the stored cap again a record
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.points) + "/" +
                 std::to_string(c.stock));
    MiniGameEnv e;
    auto& sm = e.sm();
    // The saved state is prepared before the scene starts.
    sm.miniGameStockPoint = c.stock;
    sm.miniGameNextBonusType = c.bonusType;
    sm.setMiniGameHeighScore(c.level, c.highScore);
    auto& scene = e.start(c.level);
    e.untilPlay();
    // Cleared only once play is running, because a first play would open the tutorial. The
    // settlement then has to set it again.
    sm.isFinishedMiniGameFirstPlay = false;
    // Without new clouds, chance hits cannot add to the points given below.
    scene.isCreateNG = true;
    // Balances are read before the settlement, and later checks compare the differences, so the
    // starting save data does not matter.
    const double coins = sm.money();
    const int gold = sm.goldCookingTicketStock(), rainbow = sm.rainbowCookingTicketStock(),
              capsule = sm.capsuleTicket();
    // The points as hits would have given them.
    for (int i = 0; i < c.points; ++i) scene.addPoint(N);
    // One more second of frames reaches the time-out without playing the whole run.
    scene.passedTime = 29;
    e.frames(e.env.main->fps);
    ASSERT_TRUE(scene.isTimeOut);
    const double perMinute = sm.spec() * 60;
    EXPECT_DOUBLE_EQ(scene.rewardCoin, c.coinsMinutes * perMinute);
    EXPECT_DOUBLE_EQ(sm.money(), coins + c.coinsMinutes * perMinute);
    EXPECT_EQ(scene.totalPoint(), std::max(1, c.points));
    EXPECT_EQ(scene.isNewRecord, c.newRecord);
    // The stored score is capped at 599, but the record test uses the uncapped points. That is why
    // 700 beats a stored 599 again. An equal score is no record and leaves the old value.
    EXPECT_EQ(sm.getMiniGameHeighScore(c.level),
              c.newRecord ? std::min(599, std::max(1, c.points)) : c.highScore);
    EXPECT_EQ(sm.miniGameStockPoint, c.stockAfter);
    EXPECT_EQ(sm.miniGameNextBonusType, c.nextType);
    EXPECT_EQ(sm.goldCookingTicketStock() - gold, c.gold);
    EXPECT_EQ(sm.rainbowCookingTicketStock() - rainbow, c.rainbow);
    EXPECT_EQ(sm.capsuleTicket() - capsule, c.capsule);
    EXPECT_TRUE(sm.isFinishedMiniGameFirstPlay);
    EXPECT_EQ(sm.miniGameChargeRemainingSec, 3600);
    // Saved by the same frame's save test.
    EXPECT_EQ(sm.soFlushFlg, 0);
  }
}

TEST(MiniGameEndOfPlayTest, BonusItemsByKind) {
  // Indexed by bonus type. The settlement cycles through 1 to 6; 0 and 7 lie just outside that and
  // give the gold ticket.
  const std::vector<int> items{CT::ITEM_GOLD_TICKET_NO,    CT::ITEM_GOLD_TICKET_NO,
                               CT::ITEM_RAINBOW_TICKET_NO, CT::ITEM_GOLD_TICKET_NO,
                               CT::ITEM_RAINBOW_TICKET_NO, CT::ITEM_GOLD_TICKET_NO,
                               CT::ITEM_CAPSULE_TICKET_NO, CT::ITEM_GOLD_TICKET_NO};
  for (int kind = 0; kind <= 7; ++kind)
    EXPECT_EQ(game::MiniGameResultPop::getItemNo(kind), items[static_cast<std::size_t>(kind)])
        << kind;
}

// --- flows -----------------------------------------------------------------------------------

TEST(MiniGameFlowTest, AFirstPlayPagesThroughTheTutorialThenFlies) {
  MiniGameEnv e;
  // The second argument marks the first play as not yet finished, which brings up the pages before
  // the flight.
  auto& scene = e.start(1, false);
  ASSERT_GE(e.env.framesUntil([&] { return scene.howToPlayPop != nullptr; }), 0);
  auto pop = scene.howToPlayPop;
  e.frames(10);
  e.shot("howto-1");
  // The close button shows only on the last page.
  EXPECT_FALSE(pop->closeButton->visible());
  e.tapOn(pop->nextButton);
  e.frames(1);
  EXPECT_EQ(pop->page, 2);
  e.tapOn(pop->prevButton);
  e.frames(1);
  EXPECT_EQ(pop->page, 1);
  // From page 1, two taps reach the third and last page.
  for (int i = 0; i < 2; ++i) {
    e.tapOn(pop->nextButton);
    e.frames(1);
  }
  EXPECT_EQ(pop->page, 3);
  EXPECT_TRUE(pop->closeButton->visible());
  // The run waits while the pages are open; closing them lets the opening go on to play.
  EXPECT_FALSE(scene.isStart());
  e.tapOn(pop->closeButton);
  ASSERT_GE(e.untilPlay(), 0);
  EXPECT_EQ(scene.howToPlayPop, nullptr);
  e.shot("opening-play");
  // Thirty seconds of presses.
  for (int s = 0; s < 30; ++s) {
    e.press();
    e.frames(20);
  }
  EXPECT_TRUE(scene.isTimeOut);
  EXPECT_TRUE(e.sm().isFinishedMiniGameFirstPlay);
  e.shot("finish");
}

TEST(MiniGameFlowTest, ALaterPlaySkipsThePages) {
  MiniGameEnv e;
  auto& scene = e.start(2, true);
  ASSERT_GE(e.untilPlay(), 0);
  EXPECT_EQ(scene.howToPlayPop, nullptr);
  EXPECT_TRUE(e.env.main->adManager->isShownFooter());
}

TEST(MiniGameFlowTest, EachLevelFliesWithItsBackdrop) {
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    MiniGameEnv e;
    auto& scene = e.start(level);
    e.untilPlay();
    // Three seconds at 20 frames a second, long enough for several clouds on each level.
    e.frames(60);
    EXPECT_GT(clouds(scene), 0);
    EXPECT_TRUE(scene.backGround->bgBmp->bitmapData());
    EXPECT_TRUE(scene.backGround->townBmp->bitmapData());
    // Only levels 3 and 4 have stars, so on the lower levels the picture must stay empty.
    EXPECT_EQ(scene.backGround->starBmp->bitmapData() != nullptr, level >= 3);
    EXPECT_EQ(scene.backGround->bgBmp->width(), 640);
    e.shot("level-" + std::to_string(level));
  }
}

TEST(MiniGameFlowTest, BackKeyCancelKeepsTheClockRunningOkExits) {
  MiniGameEnv e;
  auto& scene = e.start();
  e.untilPlay();
  // The application routes the Back key to the started scene; booted directly, it is called.
  scene.onBackKey();
  auto pop = scene.gameEndConfirmPop;
  ASSERT_TRUE(pop);
  // A second Back press must neither stack another dialog nor replace the open one. The same
  // object has to remain, on top of the other children.
  scene.onBackKey();
  EXPECT_EQ(scene.gameEndConfirmPop, pop);
  EXPECT_EQ(scene.getChildIndex(pop.get()), scene.numChildren() - 1);
  // One second passes with the dialog open, and the clock counts it: asking to leave does not
  // pause the run.
  e.frames(20);
  EXPECT_EQ(scene.passedTime, 1);
  e.tapOn(pop->closeBtn);
  e.frames(15);
  EXPECT_EQ(scene.gameEndConfirmPop, nullptr);
  scene.onBackKey();
  pop = scene.gameEndConfirmPop;
  e.frames(10);
  // Read just before OK is tapped, so the increase belongs to the exit: progress is written out
  // before the application ends with code 0.
  const int flushes = e.env.store->flushes;
  e.tapOn(pop->okBtn);
  e.frames(1);
  EXPECT_GT(e.env.store->flushes, flushes);
  EXPECT_EQ(e.env.driver.exitCode(), std::optional<int>(0));
}

TEST(MiniGameFlowTest, SuspendFreezesTheClock) {
  MiniGameEnv e;
  auto& scene = e.start();
  e.untilPlay();
  e.frames(10);
  const int time = scene.passedTime, cnt = scene.passedCnt;
  const double y = scene.minigameFuwan->y();
  // The shell's suspension: the state saved, the frame rate down to 0.
  auto shori = std::make_shared<game::MainShori>();
  shori->init("ja", false);
  shori->deactivate(false);
  // A minute would be more than the whole run, yet clock, frame counter and height must stay as
  // they were.
  e.env.driver.advanceMs(60000);
  EXPECT_EQ(scene.passedTime, time);
  EXPECT_EQ(scene.passedCnt, cnt);
  EXPECT_EQ(scene.minigameFuwan->y(), y);
  shori->activate(false);
  e.frames(1);
  // Exactly one more count: the suspended minute is not caught up after the return.
  EXPECT_EQ(scene.passedCnt, cnt + 1);
}

TEST(MiniGameFlowTest, DeleteDetachesTheCachedPictures) {
  MiniGameEnv e;
  auto& scene = e.start(4);
  e.untilPlay();
  e.frames(30);
  ASSERT_GT(clouds(scene), 0);
  auto sky = scene.backGround->bgBmp->bitmapData();
  // Copying the slots keeps the clouds alive once the scene is gone, so their children can be
  // counted at the end.
  auto held = scene.enemyVec;
  // The scene is removed and deleted before the last reference goes. Deletion has to detach the
  // shared pictures, which belong to the cache and are used again by the next play.
  scene._remove();
  scene._delete();
  e.scene.reset();
  // The cache still holds drawable pictures for the next play.
  EXPECT_GT(sky->width(), 0);
  // The cache must hand out the very same picture, still with its size, rather than a new or
  // emptied one.
  EXPECT_EQ(e.env.main->bitmapDataMaster->getGameBmp("minigameBg4"), sky);
  for (auto& c : held)
    if (c) {
      EXPECT_EQ(c->numChildren(), 0);
    }
}

}  // namespace
