// The staged draw: the machine's mode and look, the taps it waits for, the reveals with their new
// marks taken from the host's grid, the skip, and the end callback.
#include <gtest/gtest.h>

#include <set>

#include "game/MainScene.h"
#include "game/clips/gacha/GachaPerformance.h"
#include "game/clips/gacha/GachaResult.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/lib/BitmapDataMaster.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/stage/Random.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::GachaItemData;
using game::GachaPerformance;
using game::GachaResult;
using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

// Rank 3 is SR, 2 is R and 1 is N.
std::shared_ptr<const GachaItemData> prize(int id, const char* category, int rank) {
  return std::make_shared<GachaItemData>(id, category, rank);
}

TEST(GachaPerformanceModeTest, ModeByBestPrizeAndRoll) {
  struct Row {
    bool sr, r, trial;
    int roll, mode;
  };
  // An SR prize gives mode 3 from a roll of 10 and mode 2 below it, whether or not there is an R
  // as well. With an R as the best prize, mode 2 needs at least 30. The trial flag overrides
  // everything with mode 1.
  const Row rows[] = {
      {true, false, false, 10, 3},   {true, false, false, 100, 3}, {true, false, false, 9, 2},
      {true, true, false, 1, 2},     {false, true, false, 30, 2},  {false, true, false, 29, 1},
      {false, false, false, 100, 1}, {true, true, true, 100, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.sr << row.r << row.trial << " " << row.roll);
    EXPECT_EQ(GachaPerformance::chooseMode(row.sr, row.r, row.trial, row.roll), row.mode);
  }
}

// Holds a running scene, a result grid inside a host dialog and the performance on the main clip.
// The end callback counts its calls and starts the grid's ticket animation, so a test can see both
// that the draw ended and that the grid was told.
struct PerfTest : ::testing::Test {
  MainSceneEnv e;
  MainScene* scene = nullptr;
  std::shared_ptr<GachaResult> grid;
  std::shared_ptr<GachaPerformance> perf;
  int ends = 0;
  PerfTest() {
    game::registerGachaClips(rt::Library::instance());
    // A fixed seed keeps the rolls, and with them the modes, the same from run to run.
    rt::seedRandom(7);
    e.preset(Preset::AllOpen);
    scene = &e.start();
    e.pastOpening();
    // A host dialog in the gacha screen's slot, holding the grid where the screen holds it.
    auto host = e.openTestPop(MainScene::SLOT_GACHA_SELECT);
    grid = GachaResult::create();
    grid->setName("gachaResult");
    host->mc->addChild(grid);
    perf = GachaPerformance::create();
    e.env.main->addChild(perf);
    perf->_start(scene, [this] {
      ++ends;
      grid->startTicketAnim();
    });
  }
  // Either clip is deleted just while its main is still set, and the performance goes before the
  // grid that its end callback uses.
  ~PerfTest() override {
    if (perf->main) perf->_delete();
    if (grid->main) grid->_delete();
  }
  // Loads a set of prizes and starts the staging. Prizes sit in slots 1 to 10, so list index i
  // goes to slot i + 1 and slot 0 stays null. Clearing first keeps a short draw from inheriting
  // prizes of a longer one. The grid is reloaded before the performance is initialized because the
  // new marks are taken from it.
  void draw(const std::vector<std::shared_ptr<const GachaItemData>>& prizes, int type = 2) {
    scene->gachaPrizeIds.fill(nullptr);
    for (std::size_t i = 0; i < prizes.size(); ++i) scene->gachaPrizeIds[i + 1] = prizes[i];
    grid->_start(scene);
    grid->reloadItems(false);
    perf->initialize(type);
    perf->setVisible(true);
  }
  // Ten cafe prizes of rank 1 with ids 9 to 18. A slot from 1 to 10 puts prize 21 there with the
  // given rank; 0 leaves the list plain.
  std::vector<std::shared_ptr<const GachaItemData>> ten(int srSlot = 0, int rank = 3) {
    std::vector<std::shared_ptr<const GachaItemData>> v;
    for (int id = 9; id <= 18; ++id) v.push_back(prize(id, "cafe", 1));
    if (srSlot) v[std::size_t(srSlot - 1)] = prize(21, "cafe", rank);
    return v;
  }
  // Advances the stage by one frame and then runs the performance's own loop by hand.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      e.frames(1);
      perf->play_loop();
    }
  }
  // Frames until the state is reached (at most 100).
  int until(int state) {
    // The state is compared before stepping, so the result is 0 if it already holds, and -1 means
    // it wasn't reached.
    for (int n = 0; n < 100; ++n) {
      if (perf->animStat == state) return n;
      step();
    }
    return -1;
  }
  bool shown(const char* path) { return perf->find<rt::DisplayObject>(path)->visible(); }
  int frameOf(const char* path) { return perf->find<rt::MovieClip>(path)->currentFrame(); }
};

// An SR prize that counted would give mode 2 or 3 on any roll, so mode 1 proves that the tenth
// slot is left out of the choice.
TEST_F(PerfTest, APrizeInSlotTenNeverSetsTheMode) {
  draw(ten(10, 3));
  EXPECT_EQ(perf->mode, 1);
  EXPECT_TRUE(perf->isJuren);
  EXPECT_EQ(perf->performanceCntMax, 10);
  for (int i = 1; i <= 10; ++i)
    EXPECT_TRUE(shown(("gachaAnim1.backAnim.capsules.mc" + std::to_string(i)).c_str()));
  EXPECT_TRUE(shown("gachaAnim1.tapAnim.fuwan"));
  EXPECT_FALSE(shown("gachaAnim1.tapAnim.pupuru"));
  EXPECT_EQ(frameOf("gachaAnim1.haikei"), 1);
}

TEST_F(PerfTest, TheModeShowsItsCastAndBackground) {
  // Many seeds, so both outcomes of an SR draw are seen; R draws never reach the rare cast.
  std::set<int> seen;
  // Seeding inside the loop gives the rounds different rolls. With an SR in slot 4 the modes seen
  // are exactly 2 and 3; the same slot with an R must not reach 3.
  for (int seed = 0; seed < 60; ++seed) {
    rt::seedRandom(std::uint64_t(seed));
    draw(ten(4, 3));
    seen.insert(perf->mode);
    const bool rare = perf->mode == 3;
    EXPECT_EQ(shown("gachaAnim1.backAnim.rareFuwan"), rare);
    EXPECT_EQ(shown("gachaAnim1.backAnim.char5"), rare);
    EXPECT_EQ(shown("gachaAnim1.tapAnim.charGroup"), rare);
    EXPECT_EQ(shown("gachaAnim1.backAnim.pupuru"), !rare);
    EXPECT_EQ(frameOf("gachaAnim1.haikei"), rare ? 2 : 1);
    EXPECT_EQ(frameOf("gachaAnim1.backAnim.shadow"), rare ? 2 : 1);
    draw(ten(4, 2));
    EXPECT_NE(perf->mode, 3);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3}));
}

TEST_F(PerfTest, TheMachineTypeSetsLidAndBody) {
  // Machine type 1 uses frame 2 for the lid and the body, the other two use frame 1. A single draw
  // also leaves just the first capsule visible.
  for (auto [type, frame] : {std::pair{1, 2}, {2, 1}, {3, 1}}) {
    draw({prize(9, "cafe", 1)}, type);
    EXPECT_EQ(frameOf("gachaAnim1.backAnim.huta"), frame);
    EXPECT_EQ(frameOf("gachaAnim1.backAnim.gacha.body"), frame);
    EXPECT_TRUE(shown("gachaAnim1.backAnim.capsules.mc1"));
    EXPECT_FALSE(shown("gachaAnim1.backAnim.capsules.mc2"));
  }
}

TEST_F(PerfTest, ATenDrawTakesElevenTapsAndNewMarksFollowTheGrid) {
  auto prizes = ten();
  // Index 6 is slot 7, which is why that slot alone shows no new mark in the loop below.
  prizes[6] = prize(9, "cafe", 1);  // the first prize again: a duplicate
  draw(prizes);
  // Taps before the opening delay are ignored.
  perf->tapAction();
  EXPECT_EQ(perf->animStat, GachaPerformance::STEP_OP);
  // The opening takes 11 steps before the machine starts waiting for a tap.
  EXPECT_EQ(until(GachaPerformance::STEP_TAP_TAIKI_1), 11);
  EXPECT_TRUE(perf->tapDummy->visible());
  e.shot("gachaPerformance_machine");
  // Counts the taps that have an effect: one for the machine and one for each of ten reveals, 11
  // in all.
  int taps = 0;
  perf->tapAction();
  ++taps;
  // The first accepted tap swaps the tap hint for the skip button.
  EXPECT_TRUE(perf->skipButton->visible());
  EXPECT_FALSE(perf->tapDummy->visible());
  ASSERT_GE(until(GachaPerformance::STEP_GACHA_ITEM_DISP), 0);
  // A round starts with the reveal of its slot playing and ends with the tap that moves on. From
  // the second slot on, that tap leads straight to the next reveal, without the machine in
  // between. The tap in the last round ends the performance.
  for (int slot = 1; slot <= 10; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(perf->performanceCnt, slot);
    EXPECT_FALSE(perf->gachaAnim1->visible());
    EXPECT_EQ(shown("gachaAnim2.newMark"), slot != 7);
    // A tap while the reveal plays does nothing.
    perf->tapAction();
    EXPECT_EQ(perf->performanceCnt, slot);
    ASSERT_GE(until(GachaPerformance::STEP_TAP_TAIKI_2), 0);
    if (slot == 1) e.shot("gachaPerformance_reveal");
    perf->tapAction();
    ++taps;
  }
  EXPECT_EQ(taps, 11);
  EXPECT_EQ(perf->animStat, GachaPerformance::ANIM_END);
  EXPECT_FALSE(perf->visible());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(grid->ticketAnimStat, 1);
}

TEST_F(PerfTest, TheRevealShowsTheNameRankAndLookOfEachKind) {
  // The head item is owned before the draw, so its reveal must show no new mark.
  e.sm().addKisekaeSkinHead(23);
  draw({prize(23, "head", 3)});
  until(GachaPerformance::STEP_TAP_TAIKI_1);
  perf->tapAction();
  until(GachaPerformance::STEP_GACHA_ITEM_DISP);
  // The same cell serves both draws in this test, so the second part also checks that the frame
  // and the scale of the first are replaced.
  auto& cell = *perf->gachaItem;
  EXPECT_EQ(perf->find<rt::TextField>("gachaAnim2.nameMC.nameText")->text(), "花かんむり");
  EXPECT_FALSE(shown("gachaAnim2.newMark"));
  EXPECT_TRUE(cell.wakuMC->visible());
  // A head item is shown in its frame at 1.1, a cafe item without one at 1.4. The background frame
  // follows the rank: 3 for this prize, 2 for the one below.
  EXPECT_DOUBLE_EQ(cell.scaleX(), 1.1);
  EXPECT_FALSE(cell.rarerityMC->visible());
  EXPECT_EQ(frameOf("gachaAnim2.haikei"), 3);
  EXPECT_EQ(perf->rankBarBitmap->bitmapData(),
            e.env.main->bitmapDataMaster->getGameBmp("gachaRankBar3"));
  // The tap after the only reveal ends it.
  until(GachaPerformance::STEP_TAP_TAIKI_2);
  perf->tapAction();
  EXPECT_EQ(ends, 1);

  draw({prize(14, "cafe", 2)});
  until(GachaPerformance::STEP_TAP_TAIKI_1);
  perf->tapAction();
  until(GachaPerformance::STEP_GACHA_ITEM_DISP);
  EXPECT_EQ(perf->find<rt::TextField>("gachaAnim2.nameMC.nameText")->text(), "葉っぱの壁紙");
  EXPECT_TRUE(shown("gachaAnim2.newMark"));
  EXPECT_FALSE(cell.wakuMC->visible());
  EXPECT_DOUBLE_EQ(cell.scaleX(), 1.4);
  EXPECT_EQ(frameOf("gachaAnim2.haikei"), 2);
}

TEST_F(PerfTest, SkipFromTheMachineRevealsThenSkipEndsTheRest) {
  draw(ten());
  until(GachaPerformance::STEP_TAP_TAIKI_1);
  perf->tapAction();
  // Two steps put the performance inside the machine's animation, before the first reveal.
  step(2);
  // Skipping here jumps to the first reveal and not to the end, so the player still sees one
  // prize.
  perf->skipPerformance();
  EXPECT_EQ(perf->animStat, GachaPerformance::STEP_GACHA_ITEM_DISP);
  EXPECT_EQ(perf->performanceCnt, 1);
  EXPECT_TRUE(perf->gachaAnim2->visible());
  // The skip button is still pressing: a second skip is ignored.
  ASSERT_TRUE(perf->skipButton->isPlaying());
  perf->skipPerformance();
  EXPECT_EQ(ends, 0);
  // Six steps let the button's press animation run out. The next skip is then accepted and ends
  // the draw with nine reveals left.
  step(6);
  ASSERT_FALSE(perf->skipButton->isPlaying());
  perf->skipPerformance();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(perf->animStat, GachaPerformance::ANIM_END);
  EXPECT_FALSE(perf->visible());
  EXPECT_EQ(grid->ticketAnimStat, 1);
}

TEST_F(PerfTest, TheTutorialDrawAlwaysPlaysThePlainMachine) {
  // Starts the performance again as a trial, without an end callback. The SR in slot 1 would
  // otherwise give mode 2 or 3, whatever the roll.
  perf->_start(scene, nullptr, true);
  draw(ten(1, 3), 1);
  EXPECT_EQ(perf->mode, 1);
  EXPECT_EQ(frameOf("gachaAnim1.backAnim.huta"), 2);
}

// The light's rays turn behind the revealed prize; the NEW! mark beside it stays off them at
// every angle, as the name and the rank bar below do.
TEST_F(PerfTest, TheRevealsNewMarkStaysClearOfTheTurningRays) {
  draw({prize(14, "cafe", 2)});
  until(GachaPerformance::STEP_TAP_TAIKI_1);
  perf->tapAction();
  until(GachaPerformance::STEP_TAP_TAIKI_2);
  ASSERT_TRUE(shown("gachaAnim2.newMark"));
  auto ray = perf->find<rt::Sprite>("gachaAnim2.lightAnim._in");
  ASSERT_TRUE(ray);
  // A light without any drawing would pass all the checks below without testing anything.
  ASSERT_FALSE(ray->graphics().commands().empty());
  // Just the ray is turned in the loop, so the mark's bounds are taken once.
  const rt::Rectangle mark = perf->find<rt::DisplayObject>("gachaAnim2.newMark")->getBounds(nullptr);
  // Steps of 3 degrees give 120 angles, and at each of them the mark's box is sampled on a grid of
  // 2.
  for (int degrees = 0; degrees < 360; degrees += 3) {
    ray->setRotation(degrees);
    // The ray's painted shape is known in its own coordinates, so the sample points are carried
    // into them by the inverse matrix. It depends on the rotation and has to be computed again
    // after each turn.
    const rt::Matrix toRay = ray->concatenatedMatrix().inverted();
    for (double y = mark.y; y <= mark.bottom(); y += 2)
      for (double x = mark.x; x <= mark.right(); x += 2) {
        const rt::Point p = toRay.transformPoint({x, y});
        ASSERT_FALSE(ray->graphics().paints(p.x, p.y, 0.05))
            << "a ray under the mark at " << x << ", " << y << " turned " << degrees;
      }
  }
}

}  // namespace
