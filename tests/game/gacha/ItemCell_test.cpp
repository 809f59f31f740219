// The shared item cell: what each kind of call shows (badge, "new" and notice marks, picture and
// its placement), which pictures the cell owns and frees, and its tap bit.
#include <gtest/gtest.h>

#include <ostream>

#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/lib/BitmapDataMaster.h"
#include "runtime/assets/Library.h"
#include "runtime/render/BitmapData.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::KisekaeContainerElementMC;
using mainscenetest::MainSceneEnv;

// Fixture that puts one fresh cell on the main stage for each test. The cell sits at (320, 560),
// so taps can be aimed at it and its pictures are placed relative to that point.
struct CellTest : ::testing::Test {
  MainSceneEnv e;
  std::shared_ptr<KisekaeContainerElementMC> cell;
  CellTest() {
    game::registerGachaClips(rt::Library::instance());
    cell = KisekaeContainerElementMC::create();
    cell->setX(320);
    cell->setY(560);
    e.env.main->addChild(cell);
  }
  ~CellTest() override {
    // A test may release the cell itself; the check on main keeps the destructor from releasing it
    // a second time.
    if (cell->main) cell->_delete();
  }
  // Looks a picture up in the shared bitmap master. The same name and scale give the same object,
  // so comparing pointers tells whether the cell shows the shared picture or one of its own.
  std::shared_ptr<rt::BitmapData> cached(const std::string& name, double scale = 1) {
    return e.env.main->bitmapDataMaster->getGameBmp(name, scale);
  }
};

// One call to the cell and what it must show. The kind decides which stat list receives the player
// state; an "item" row has no such list, so its stat is not written anywhere.
struct Case {
  const char* name;
  const char* kind;
  int id;
  int category;
  int rank;
  bool useNew, useRank, useNotice;
  // Player state before the call: 0 not owned, 1 owned not looked at, 2 looked at.
  int stat;
  // Expected: the badge picture ("" none), marks, picture size and top-left corner.
  const char* badge;
  bool newMark, noticeMark;
  // Width and height are those of the bitmap itself, while x and y place the picture as shown.
  // MainCounterFitted has a bitmap 104 wide at x -48, so it is shown 96 wide, and its height 20
  // becomes 20 * 96 / 104, about 18.5.
  int width, height;
  double x, y;
  // Whether the cell must free the picture itself: true for the skin rows, even the empty slot,
  // and false for furniture and items.
  bool owned;
};

// A rank of 0 leaves the badge to the piece: skin 23 shows gachaRank2 when the call passes 2, and
// gachaRank3 when it passes 0. The notice mark shows for stat 0 and 1 and goes at 2, while the
// "new" mark needs stat 0.
const Case kCases[] = {
    {"HeadWithCapsuleRank", "skin", 23, 1, 2, true, true, false, 0, "gachaRank2", true, false, 100,
     100, -50, -50, true},
    {"HeadRecordRank", "skin", 23, 1, 0, true, true, false, 1, "gachaRank3", false, false, 100, 100,
     -50, -50, true},
    {"HeadNoticeWhenOwnedNotSeen", "skin", 24, 1, 0, false, false, true, 1, "", false, true, 100,
     100, -50, -50, true},
    {"HeadNoticeWhenNotOwned", "skin", 24, 1, 0, false, false, true, 0, "", false, true, 100, 100,
     -50, -50, true},
    {"HeadNoNoticeWhenSeen", "skin", 24, 1, 0, true, false, true, 2, "", false, false, 100, 100,
     -50, -50, true},
    {"BodyNewWhenNotOwned", "skin", 24, 2, 1, true, true, false, 0, "gachaRank1", true, false, 100,
     100, -50, -50, true},
    {"EmptySkinSlot", "skin", 0, 1, 3, true, true, true, 0, "", false, false, 0, 0, 0, 0, true},
    // Every piece of the room is shown fitted to the frame: the main counter's small picture
    // drawn larger, the wall's icon a little smaller.
    {"MainCounterFitted", "cafe", 9, 0, 0, true, true, false, 0, "gachaRank3", true, false, 104, 20,
     -48, -20.0 * 96 / 104 / 2, false},
    {"WallIconFitted", "cafe", 13, 0, 0, false, true, true, 1, "gachaRank1", false, true, 100, 100,
     -48, -48, false},
    {"FloorOwnedAndSeen", "cafe", 21, 0, 2, true, true, true, 2, "gachaRank2", false, false, 77, 77,
     -48, -48, false},
    {"ItemIgnoresEveryMark", "item", 10003, 0, 3, true, true, true, 0, "", false, false, 80, 80,
     -40, -40, false},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of the raw bytes of the struct, so it has to stay in the same namespace as Case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CellCaseTest : public CellTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CellCaseTest, ShowsWhatTheCallAsksFor) {
  const Case& c = GetParam();
  auto& sm = e.sm();
  // Held as a std::string so that the comparisons below compare text and not pointers.
  const std::string kind = c.kind;
  if (kind == "skin") {
    // Bound by reference so that the write lands in the status manager. Category 1 takes the head
    // list, anything else the body list, and at() throws if a row names an id outside the list.
    auto& stats = c.category == 1 ? sm.kisekaeSkinHeadStat : sm.kisekaeSkinBodyStat;
    stats.at(std::size_t(c.id)) = c.stat;
  } else if (kind == "cafe") {
    sm.kisekaeCafeStat.at(std::size_t(c.id)) = c.stat;
  }
  cell->changeElementBmp(c.id, c.category, kind == "skin" ? 1 : 0, c.rank, false, c.useNew,
                         c.useRank, c.useNotice, kind);
  EXPECT_EQ(cell->dispKisekaeId(), c.id);
  // Looks at the first character: an empty badge string means that the badge clip must be hidden.
  EXPECT_EQ(cell->rarerityMC->visible(), *c.badge != 0);
  if (*c.badge) {
    EXPECT_EQ(cell->rarerityBitmap->bitmapData(), cached(c.badge));
  }
  EXPECT_EQ(cell->newDisp(), c.newMark);
  EXPECT_EQ(cell->notice->visible(), c.noticeMark);
  auto picture = cell->elementBitmap->bitmapData();
  // The empty slot has no bitmap at all, which counts here as 0 by 0.
  EXPECT_EQ(picture ? picture->width() : 0, c.width);
  EXPECT_EQ(picture ? picture->height() : 0, c.height);
  EXPECT_DOUBLE_EQ(cell->elementBitmap->x(), c.x);
  EXPECT_DOUBLE_EQ(cell->elementBitmap->y(), c.y);
  // Shown centred: its top-left corner at minus half its shown size.
  if (picture) {
    EXPECT_DOUBLE_EQ(cell->elementBitmap->width(), -2 * c.x);
    EXPECT_DOUBLE_EQ(cell->elementBitmap->height(), -2 * c.y);
  }
  EXPECT_EQ(cell->isDisposeElementBmp, c.owned);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, CellCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellTest, TheNewMarkPlaysFromItsThirdFrame) {
  cell->changeElementBmp(23, 1);
  ASSERT_TRUE(cell->newDisp());
  // Read straight after the call with no frame run in between, so 3 is the frame the mark starts
  // on.
  EXPECT_EQ(cell->newAnim->currentFrame(), 3);
  EXPECT_TRUE(cell->newAnim->isPlaying());
}

// The local pointers keep the replaced bitmaps alive, so their disposed state can still be read
// after the cell has dropped them. They also keep an address from being reused, which would spoil
// the comparison of first and second.
TEST_F(CellTest, AReplacedSkinIconIsFreedACachedPictureNever) {
  cell->changeElementBmp(23, 1);
  auto first = cell->elementBitmap->bitmapData();
  // Asking for the same skin again still builds a new icon and frees the old one.
  cell->changeElementBmp(23, 1);
  auto second = cell->elementBitmap->bitmapData();
  EXPECT_TRUE(first->disposed());
  EXPECT_NE(first, second);

  cell->changeElementBmp(9, 0, 0, 0, false, true, true, false, "cafe");
  EXPECT_TRUE(second->disposed());
  auto counter = cell->elementBitmap->bitmapData();
  EXPECT_EQ(counter, cached("interior009", 0.2));

  cell->changeElementBmp(10003, 0, 0, 0, false, false, false, false, "item");
  // The counter picture belongs to the shared cache, so freeing it on replacement would blank it
  // for other users.
  EXPECT_FALSE(counter->disposed());
  auto jewel = cell->elementBitmap->bitmapData();

  // Back to a skin: drawn at scale 1 whatever the furniture's scale was.
  cell->changeElementBmp(24, 2);
  EXPECT_FALSE(jewel->disposed());
  EXPECT_EQ(cell->elementBitmap->width(), 100);
}

TEST_F(CellTest, ReleasingFreesItsOwnIconButNotTheSharedPictures) {
  cell->changeElementBmp(23, 1);
  auto icon = cell->elementBitmap->bitmapData();
  cell->_delete();
  EXPECT_TRUE(icon->disposed());
  // Release empties the cell but leaves it attached to its parent; taking it off the stage is up
  // to the caller.
  EXPECT_EQ(cell->numChildren(), 0);
  EXPECT_EQ(cell->parent(), e.env.main.get());

  // A second cell, since the first is already released. It covers both kinds of shared picture,
  // the furniture and the rank badge.
  auto other = KisekaeContainerElementMC::create();
  e.env.main->addChild(other);
  other->changeElementBmp(21, 0, 0, 0, false, true, true, false, "cafe");
  other->_delete();
  EXPECT_FALSE(cached("interior021", 0.6)->disposed());
  EXPECT_FALSE(cached("gachaRank3")->disposed());
}

TEST_F(CellTest, ATapRaisesBitOneOnlyWhileTapsAreOn) {
  cell->setTouchEvent();
  cell->changeElementBmp(23, 1, 1, 0, true, false, false, true);
  // A tap on the picture itself reaches the cell.
  e.tapOn(cell->elementMC);
  EXPECT_EQ(cell->buttonFlg, 1);
  // Cleared by hand, so that the 0 expected below can only mean that the second tap raised
  // nothing.
  cell->buttonFlg = 0;

  // The fifth argument switches taps off again, and id 0 empties the cell at the same time.
  cell->changeElementBmp(0, 1, 1, 0, false);
  e.tapOn(cell);
  EXPECT_EQ(cell->buttonFlg, 0);
}

TEST_F(CellTest, ResetNoticeHidesTheMark) {
  cell->changeElementBmp(13, 0, 0, 0, true, false, true, true, "cafe");
  ASSERT_TRUE(cell->notice->visible());
  cell->resetNotice();
  EXPECT_FALSE(cell->notice->visible());
}

}  // namespace
