// The draw result grid: grants in slot order, duplicate totals, the two layouts and trial mode,
// the ten-more price frame, the lights and the ticket-mark blink.
#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/gacha/GachaResult.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::GachaItemData;
using game::GachaResult;
using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

// The pointer is to const because that is the element type of the scene's prize slots. The
// category decides which table an id belongs to: id 24 can be a head, a body or a piece of
// furniture.
std::shared_ptr<const GachaItemData> prize(int id, const char* category, int rank) {
  return std::make_shared<GachaItemData>(id, category, rank);
}

// The grid sits directly on the main display object with no popup around it, so a test has to call
// _start, reloadItems and the animation loops itself.
struct GridTest : ::testing::Test {
  MainSceneEnv e;
  MainScene* scene = nullptr;
  std::shared_ptr<GachaResult> grid;
  GridTest() {
    game::registerGachaClips(rt::Library::instance());
    e.preset(Preset::AllOpen);
    scene = &e.start();
    e.pastOpening();
    grid = GachaResult::create();
    e.env.main->addChild(grid);
  }
  ~GridTest() override {
    if (grid->main) grid->_delete();
  }
  // Slots count from 1: prizes[0] lands in slot 1 and slot 0 stays null. Clearing first matters
  // when a test draws twice, since a one-prize list after a ten-draw must leave slots 2 to 10
  // null.
  void fill(const std::vector<std::shared_ptr<const GachaItemData>>& prizes) {
    scene->gachaPrizeIds.fill(nullptr);
    for (std::size_t i = 0; i < prizes.size(); ++i) scene->gachaPrizeIds[i + 1] = prizes[i];
  }
  // Ten furniture pieces of series 1001 that a new player owns none of.
  std::vector<std::shared_ptr<const GachaItemData>> tenNew() {
    std::vector<std::shared_ptr<const GachaItemData>> v;
    // Slot i gets id i + 8, so slot 1 holds 9 and slot 10 holds 18.
    for (int id = 9; id <= 18; ++id) v.push_back(prize(id, "cafe", 1));
    return v;
  }
  bool shown(int i) const { return grid->gachaItems[i]->visible(); }
};

TEST_F(GridTest, ATenDrawOfNewItemsGrantsAllAndOwesNoTickets) {
  auto prizes = tenNew();
  // These two replace furniture 9 and 10, which is why the ownership check further down starts at
  // id 11.
  prizes[0] = prize(23, "head", 3);
  prizes[1] = prize(24, "body", 2);
  fill(prizes);
  grid->_start(scene);
  grid->reloadItems(false);
  EXPECT_EQ(grid->totalDuplicateTicket, 0);
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(shown(i));
    EXPECT_TRUE(grid->gachaItems[i]->newDisp());
    EXPECT_FALSE(grid->tickets[i]->visible());
    // Slot 1 holds the one rank 3 prize. The rank 2 body in slot 2 stays unlit, so the light marks
    // rank 3 and not merely a rank above 1.
    EXPECT_EQ(grid->lights[i]->visible(), i == 1);
  }
  // The first argument selects the kind of skin: 1 for heads, 2 for bodies.
  EXPECT_TRUE(e.sm().hasKisekaeSkin(1, 23));
  EXPECT_TRUE(e.sm().hasKisekaeSkin(2, 24));
  for (int id = 11; id <= 18; ++id) EXPECT_TRUE(e.sm().hasKisekaeCafeItem(id));
  EXPECT_DOUBLE_EQ(grid->gachaItems[1]->x(), 170);
  EXPECT_DOUBLE_EQ(grid->gachaItems[1]->y(), 284);
  // A ten-draw offers another ten-draw and not a single one, and OK moves to x 470 to leave room
  // for that button.
  EXPECT_TRUE(grid->jewelGachaMoreJurenButton->visible());
  EXPECT_FALSE(grid->jewelGachaMoreOnceButton->visible());
  EXPECT_DOUBLE_EQ(grid->okButton->x(), 470);
  grid->setVisible(true);
  e.shot("gachaResult_ten");
}

// A counter is a bare bar and a floor tile a bare square: only the name says what was won.
TEST_F(GridTest, EachPrizeIsNamedUnderItsCellInBothLayouts) {
  auto& master = *e.env.main->dataTables->kisekaeMaster;
  auto prizes = tenNew();
  prizes[0] = prize(23, "head", 3);
  prizes[1] = prize(24, "body", 2);
  prizes[2] = prize(9, "cafe", 3);
  prizes[3] = prize(20, "cafe", 1);
  fill(prizes);
  grid->_start(scene);
  grid->reloadItems(false);
  // The ASSERT inside leaves the lambda, not the test, so the remaining slots are still checked.
  // The check for an empty name keeps a blank table entry from passing by matching a blank text
  // field.
  auto expectNamed = [&](int slot, const std::string& name) {
    SCOPED_TRACE(slot);
    const auto& cell = grid->gachaItems[slot];
    const auto& text = grid->names[slot];
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->visible());
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(text->text(), name);
    // Centred under its own cell, above the next row.
    EXPECT_NEAR(text->x() + text->width() / 2, cell->x(), 1);
    EXPECT_GE(text->y(), cell->y() + 58);
    // Rows are 140 apart and a cell reaches 58 from its centre, which leaves a band of 24 for the
    // name. For cell 1 at y 284 that is 342 to 366.
    EXPECT_LE(text->y() + text->height(), cell->y() + 140 - 58);
  };
  expectNamed(1, master.getHeadData(23)->name());
  expectNamed(2, master.getBodyData(24)->name());
  // Written out instead of read from the table, so a wrong entry for id 9 cannot agree with
  // itself.
  expectNamed(3, "緑なカウンター");
  for (int i = 4; i <= 10; ++i) expectNamed(i, master.getCafeData(prizes[i - 1]->id())->name());
  grid->setVisible(true);
  e.shot("gachaResult_names");

  // A single draw: the one name goes with its cell, and the other names are gone.
  fill({prize(9, "cafe", 3)});
  grid->reloadItems(true);
  expectNamed(1, "緑なカウンター");
  for (int i = 2; i <= 10; ++i) EXPECT_FALSE(grid->names[i]->visible()) << i;
  EXPECT_DOUBLE_EQ(grid->gachaItems[1]->x(), 320);
}

// Slots 1 and 5 both hold id 9. Grants run in slot order, so slot 1 is already owned when slot 5
// is looked at; testing ownership for the whole draw before granting would mark both as new.
TEST_F(GridTest, AnItemTwiceInOneDrawIsNewOnceThenADuplicate) {
  auto prizes = tenNew();
  prizes[4] = prize(9, "cafe", 1);
  fill(prizes);
  grid->_start(scene);
  grid->reloadItems(false);
  EXPECT_TRUE(grid->gachaItems[1]->newDisp());
  EXPECT_FALSE(grid->gachaItems[5]->newDisp());
  EXPECT_TRUE(grid->tickets[5]->visible());
  // The duplicate's mark is visible but fully transparent until startTicketAnim lets it blink.
  EXPECT_DOUBLE_EQ(grid->tickets[5]->alpha(), 0);
  EXPECT_EQ(grid->totalDuplicateTicket, 1);
}

TEST_F(GridTest, DuplicateTicketsByRank) {
  for (auto [rank, tickets] : {std::pair{1, 1}, {2, 5}, {3, 25}, {0, 0}, {4, 0}}) {
    SCOPED_TRACE(rank);
    // Owning item 30 beforehand makes the draw a duplicate in every pass. The total is set afresh
    // by each reload: after rank 1 gives 1, rank 2 must give 5, not 6. Ranks outside 1 to 3 give
    // nothing.
    e.sm().addKisekaeCafeItem(30);
    fill({prize(30, "cafe", rank)});
    grid->_start(scene);
    grid->reloadItems(false);
    EXPECT_EQ(grid->totalDuplicateTicket, tickets);
  }
}

TEST_F(GridTest, ASingleTicketDrawOfAnOwnedSrStandsAloneWithItsOk) {
  e.sm().addKisekaeSkinHead(23);
  // A ten-draw first, so the reload has to move cell 1 back to the centre.
  fill(tenNew());
  grid->_start(scene);
  grid->reloadItems(false);
  fill({prize(23, "head", 3)});
  // True stands for a draw paid with a ticket. It offers no further draw, so both buttons for more
  // are hidden and OK is centred at x 320.
  grid->reloadItems(true);
  EXPECT_TRUE(shown(1));
  for (int i = 2; i <= 10; ++i) EXPECT_FALSE(shown(i));
  EXPECT_DOUBLE_EQ(grid->gachaItems[1]->x(), 320);
  EXPECT_DOUBLE_EQ(grid->gachaItems[1]->y(), 448);
  EXPECT_DOUBLE_EQ(grid->lights[1]->x(), 320);
  EXPECT_DOUBLE_EQ(grid->tickets[1]->y(), 448);
  // Being a duplicate does not cost a rank 3 prize its light; light and ticket mark show together.
  EXPECT_TRUE(grid->lights[1]->visible());
  EXPECT_TRUE(grid->tickets[1]->visible());
  EXPECT_EQ(grid->totalDuplicateTicket, 25);
  EXPECT_FALSE(grid->jewelGachaMoreOnceButton->visible());
  EXPECT_FALSE(grid->jewelGachaMoreJurenButton->visible());
  EXPECT_DOUBLE_EQ(grid->okButton->x(), 320);

  // A single jewel draw offers one more and keeps OK at the side.
  fill({prize(24, "head", 2)});
  grid->reloadItems(false);
  EXPECT_TRUE(grid->jewelGachaMoreOnceButton->visible());
  EXPECT_DOUBLE_EQ(grid->okButton->x(), 470);
  grid->setVisible(true);
  e.shot("gachaResult_single");
}

TEST_F(GridTest, TrialModeShowsOnlyOkBelowTheGrid) {
  fill(tenNew());
  // The second argument turns on trial mode. It outranks the draw itself: the same ten prizes
  // would otherwise bring up the ten-more button and put OK at x 470.
  grid->_start(scene, true);
  grid->reloadItems(false);
  EXPECT_DOUBLE_EQ(grid->okButton->x(), 320);
  EXPECT_DOUBLE_EQ(grid->okButton->y(), 846);
  EXPECT_TRUE(grid->okButton->visible());
  EXPECT_FALSE(grid->jewelGachaMoreOnceButton->visible());
  EXPECT_FALSE(grid->kisekaeSkinButton->visible());
  EXPECT_FALSE(grid->kisekaeCafeButton->visible());
  EXPECT_FALSE(grid->duplicateComment->visible());
  EXPECT_FALSE(grid->jewelGachaMoreJurenButton->visible());
}

// The label comes from a static function, so no scene or fixture is needed. An empty list counts
// like a multiCount of 0, and counts of 2 and above share the last frame.
TEST(GachaResultPriceTest, TheTenMoreFrameFollowsTheSeriesCount) {
  auto list = [](int count) {
    game::GachaInfo info;
    info.multiCount = count;
    return std::vector<game::GachaInfo>{info};
  };
  EXPECT_EQ(GachaResult::tenMorePriceLabel({}), "gacha_10");
  EXPECT_EQ(GachaResult::tenMorePriceLabel(list(0)), "gacha_10");
  EXPECT_EQ(GachaResult::tenMorePriceLabel(list(1)), "gacha_10_2");
  EXPECT_EQ(GachaResult::tenMorePriceLabel(list(2)), "gacha_10_3");
  EXPECT_EQ(GachaResult::tenMorePriceLabel(list(7)), "gacha_10_3");
}

TEST_F(GridTest, LightsTurnAndTicketMarksBlinkOnlyAfterTheStart) {
  // Owning a rank 3 item gives slot 1 both a light and a ticket mark, so one prize exercises both
  // loops.
  e.sm().addKisekaeCafeItem(9);
  fill({prize(9, "cafe", 3)});
  grid->_start(scene);
  grid->reloadItems(false);
  auto& mark = *grid->tickets[1];
  auto step = [&](int n) {
    for (int i = 0; i < n; ++i) {
      grid->lightLoop();
      grid->ticketLoop();
    }
  };
  step(30);
  EXPECT_DOUBLE_EQ(mark.alpha(), 0);
  // A light turns 2 degrees per call, so 30 calls make 60. The mark went through as many calls and
  // stayed clear, because its blink had not been started.
  EXPECT_NEAR(grid->lights[1]->rotation(), 60, 1e-9);
  grid->startTicketAnim();
  // One blink cycle takes 60 steps: 10 to fade in at 0.1 each, 20 held opaque, 10 to fade out and
  // 20 held clear. The state is then 1 again and the next step gives 0.1.
  step(5);
  EXPECT_NEAR(mark.alpha(), 0.5, 1e-9);
  step(5);
  EXPECT_DOUBLE_EQ(mark.alpha(), 1);
  step(20);
  EXPECT_DOUBLE_EQ(mark.alpha(), 1);
  step(10);
  // Ten subtractions of 0.1 from 1 leave a tiny remainder that this comparison rejects, so the
  // fade has to end on 0 itself.
  EXPECT_DOUBLE_EQ(mark.alpha(), 0);
  step(20);
  EXPECT_EQ(grid->ticketAnimStat, 1);
  step(1);
  EXPECT_NEAR(mark.alpha(), 0.1, 1e-9);
  // A reload stops the blink and straightens the lights.
  grid->reloadItems(false);
  EXPECT_EQ(grid->ticketAnimStat, 0);
  EXPECT_DOUBLE_EQ(grid->lights[1]->rotation(), 0);
}

}  // namespace
