// The series detail from the gacha screen's detail button: its three tabs by tapping them, the
// lineup rows in rank order with their owned marks and category names, and a series the data
// files and the library know nothing of.
#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/gacha/GachaItem.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/lib/Pro.h"
#include "game/master/KisekaeDataMaster.h"
#include "game/pop/GachaDetailPop.h"
#include "game/pop/GachaSelectPop.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::GachaDetailPop;
using game::GachaItem;
using game::GachaSelectPop;
using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

// Starts the main scene with two gacha series in the list: 1001 at index 0, which has data, and
// 4242 at index 1, which has none. The list and the clips are set up before the scene starts. The
// fixture keeps the select screen in a member because the detail dialog is opened from it.
struct DetailTest : ::testing::Test {
  MainSceneEnv e;
  MainScene* scene = nullptr;
  std::shared_ptr<GachaSelectPop> screen;
  DetailTest() {
    game::registerGachaClips(rt::Library::instance());
    e.preset(Preset::AllOpen);
    for (int id : {1001, 4242}) {
      game::GachaInfo info;
      info.id = id;
      // The markup in this name lets a test tell plain text from parsed HTML in the title.
      info.name = id == 1001 ? "森のカプセル" : "<b>ない</b>";
      e.sm().gachaList.push_back(info);
    }
    scene = &e.start();
    e.pastOpening();
  }
  // Opens the detail the way the screen does and returns it, or null if its slot stayed empty, so
  // callers assert on the result. The dialog is fetched one frame after the press, and eight more
  // frames then let it settle.
  std::shared_ptr<GachaDetailPop> open(int seriesIndex) {
    scene->showGachaSelectPop();
    screen = std::static_pointer_cast<GachaSelectPop>(scene->pop(MainScene::SLOT_GACHA_SELECT));
    screen->_currentSeriesIndex = seriesIndex;
    e.frames(10);
    // Setting the flag stands for pressing the detail button; the screen acts on it in the next
    // frame.
    screen->buttonFlg = 16;
    e.frames(1);
    auto pop = std::static_pointer_cast<GachaDetailPop>(scene->pop(MainScene::SLOT_GACHA_DETAIL));
    e.frames(8);
    return pop;
  }
};

TEST_F(DetailTest, OpensOnTheDescriptionAndTapsThroughTheTabs) {
  auto pop = open(0);
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->seriesId(), 1001);
  EXPECT_EQ(pop->mc->find<rt::TextField>("titleText")->text(), "森のカプセル");
  struct Look {
    int tab;
    bool line, heading, scrollBar;
  };
  // Compares the whole dialog with one expected state. Tabs, containers and masks are indexed by
  // tab number from 1. The selected tab shows frame 1 and the others frame 2, and exactly the
  // selected tab's container is visible.
  auto check = [&](const Look& l) {
    EXPECT_EQ(pop->selectedTab(), l.tab);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(pop->tabs[i]->currentFrame(), i == l.tab ? 1 : 2) << i;
      EXPECT_EQ(pop->containers[i]->visible(), i == l.tab) << i;
    }
    EXPECT_EQ(pop->line->visible(), l.line);
    EXPECT_EQ(pop->emissionDisp->visible(), l.heading);
    EXPECT_EQ(pop->scrollBar->visible(), l.scrollBar);
    EXPECT_EQ(pop->scrollHandler->visible(), l.scrollBar);
    // The upper fade has to follow the open tab's window, sitting one pixel above its mask.
    EXPECT_DOUBLE_EQ(pop->bokashiTop->y(), pop->masks[std::size_t(l.tab)]->y() - 1);
  };
  check({1, true, false, false});
  ASSERT_TRUE(pop->detailBitmap->bitmapData());
  // The description picture stands whole in the middle of its tab's window.
  const rt::Rectangle picture = pop->detailBitmap->getBounds(nullptr);
  const rt::Rectangle window = pop->masks[1]->getBounds(nullptr);
  EXPECT_GE(picture.x, window.x);
  EXPECT_LE(picture.right(), window.right());
  EXPECT_NEAR(picture.x + picture.width / 2, window.x + window.width / 2, 1);
  e.shot("gachaDetailPop-description");
  // Tab 3 comes twice in a row: tapping the tab that is already open must leave everything as it
  // was. The last row returns to the state the dialog opened with.
  const Look looks[] = {{2, false, true, false},
                        {3, true, false, true},
                        {3, true, false, true},
                        {1, true, false, false}};
  for (const auto& l : looks) {
    SCOPED_TRACE(l.tab);
    e.tapOn(pop->tabs[std::size_t(l.tab)]);
    e.frames(1);
    check(l);
    // The tap has been used up, so it can't trigger again in a later frame.
    EXPECT_EQ(pop->buttonNo, 0);
    if (l.tab == 2) {
      EXPECT_EQ(pop->emissionDisp->currentFrame(), 2);
      e.shot("gachaDetailPop-lineup");
    }
    if (l.tab == 3) e.shot("gachaDetailPop-notes");
  }
  // Closing takes some frames. Just the detail's slot empties; the select screen below it stays
  // open.
  e.tapOn(pop->mc->find<rt::DisplayObject>("closeButton"));
  e.frames(12);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_GACHA_DETAIL));
  EXPECT_TRUE(scene->pop(MainScene::SLOT_GACHA_SELECT));
}

TEST_F(DetailTest, TheLineupListsSRThenRThenNWithWhatThePlayerOwns) {
  auto& master = *e.env.main->dataTables->kisekaeMaster;
  // Fills the master's three rank pools for this series. Joining them SR, R, N gives the order the
  // dialog's rows are held to.
  master.createGachaData(1001);
  std::vector<std::shared_ptr<const game::GachaItemData>> expected;
  for (const auto* pool : {&master.gachaData_SR, &master.gachaData_R, &master.gachaData_N})
    expected.insert(expected.end(), pool->begin(), pool->end());
  // More than three items guarantee that first and last differ and that unowned rows lie between
  // them.
  ASSERT_GT(expected.size(), 3u);
  // Own the first row's item and one of the last.
  auto own = [&](const game::GachaItemData& item) {
    // Ownership is stored per category, so the item goes into the list its category names.
    if (item.category() == "head") e.sm().addKisekaeSkinHead(item.id());
    if (item.category() == "body") e.sm().addKisekaeSkinBody(item.id());
    if (item.category() == "cafe") e.sm().addKisekaeCafeItem(item.id());
  };
  // The items are granted before the dialog opens, so its rows are built with them already owned.
  own(*expected.front());
  own(*expected.back());
  auto pop = open(0);
  ASSERT_EQ(pop->gachaItems.size(), expected.size());
  const auto shadow = e.env.main->pro->shadowColorTransform;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& row = *pop->gachaItems[k];
    EXPECT_EQ(row.dispId(), expected[k]->id());
    // Rows are stacked 144 apart, so the third one, k = 2, stands at 288.
    EXPECT_DOUBLE_EQ(row.y(), 144.0 * double(k));
    const bool owned = k == 0 || k + 1 == expected.size();
    EXPECT_EQ(row.owned(), owned);
    EXPECT_EQ(row.getFrame->visible(), owned);
    // The mark is present in both cases; an unowned row shows it darkened by the shadow transform.
    // The check therefore compares two truth values.
    EXPECT_EQ(row.getMark->colorTransform() == shadow, !owned);
    EXPECT_TRUE(row.rankBarBitmap->bitmapData());
    EXPECT_FALSE(row.nameText->text().empty());
    const auto& cat = expected[k]->category();
    if (cat == "head") {
      EXPECT_EQ(row.categoryText->text(), "ぼうし");
    } else if (cat == "body") {
      EXPECT_EQ(row.categoryText->text(), "ようふく");
    } else {
      // For a cafe item the category text needs a second lookup: the master gives its category
      // number, and that number gives the name.
      const auto data = master.getCafeData(expected[k]->id());
      EXPECT_EQ(row.categoryText->text(), GachaItem::cafeCategoryName(data->categoryNo()));
    }
  }
  // Numbers on both sides of the named range, 0 and -1 below and 9 above, fall back to dashes.
  const struct {
    int no;
    const char* name;
  } names[] = {{0, "---"}, {1, "メイン家具"}, {6, "いす"}, {8, "柵"}, {9, "---"}, {-1, "---"}};
  for (const auto& n : names) EXPECT_EQ(GachaItem::cafeCategoryName(n.no), n.name) << n.no;
}

// Series 4242 has neither a picture nor prizes, yet the dialog must open and its tabs must work.
TEST_F(DetailTest, ASeriesWithoutPrizesOrPictureShowsItsHeadingOnlyAndItsNameAsText) {
  auto pop = open(1);
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->seriesId(), 4242);
  // The tags show up literally, so the name is set as text and not as HTML.
  EXPECT_EQ(pop->mc->find<rt::TextField>("titleText")->text(), "<b>ない</b>");
  EXPECT_FALSE(pop->detailBitmap->bitmapData());
  EXPECT_TRUE(pop->gachaItems.empty());
  e.tapOn(pop->tabs[2]);
  e.frames(1);
  // The heading is still shown on the lineup tab, and the loop makes sure that no prize row stands
  // under it.
  EXPECT_TRUE(pop->emissionDisp->visible());
  for (int i = 0; i < pop->containers[2]->numChildren(); ++i)
    EXPECT_FALSE(std::dynamic_pointer_cast<GachaItem>(pop->containers[2]->getChildAt(i)));
}

}  // namespace
