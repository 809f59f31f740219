// The jewel-draw confirmation: prices by draw and series count, and the balance at its edges.
#include <gtest/gtest.h>

#include "game/clips/kisekae/registerGachaClips.h"
#include "game/lib/ConstantTag.h"
#include "game/pop/JewelUseKakuninPop.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::JewelUseKakuninPop;
using mainscenetest::MainSceneEnv;

// Lists three gacha entries with the same id and name that differ in multiCount alone, so the list
// index passed to open() picks the series count: 0, 1 and 2 give 0, 1 and 5.
struct JewelTest : ::testing::Test {
  MainSceneEnv e;
  JewelTest() {
    game::registerGachaClips(rt::Library::instance());
    for (int count : {0, 1, 5}) {
      game::GachaInfo info;
      info.id = 1001;
      info.name = "森のカプセル";
      info.multiCount = count;
      e.sm().gachaList.push_back(info);
    }
  }
  // Sets the balance before the dialog starts, because the texts and buttons are worked out from
  // it. The last _start argument is true just for the ten-draw tag.
  std::shared_ptr<JewelUseKakuninPop> open(int jewels, int tag, int index = 0) {
    e.setUserInfo({jewels, 0});
    auto pop = JewelUseKakuninPop::create();
    e.env.main->addChild(pop);
    pop->_start(tag, index, tag == game::ConstantTag::DIALOG_TAG_JEWEL_GACHA_PLAY_JUREN);
    return pop;
  }
  static std::string text(const std::shared_ptr<JewelUseKakuninPop>& pop, const char* name) {
    return pop->mc->find<rt::TextField>(name)->text();
  }
};

TEST_F(JewelTest, TenDrawPricesFollowTheSeriesCount) {
  // Prices in list order: series count 0 costs 1000, 1 costs 1500 and 5 costs 2000.
  const int prices[] = {1000, 1500, 2000};
  for (int i = 0; i < 3; ++i) {
    auto pop = open(5000, 20, i);
    EXPECT_EQ(pop->targetJewelCost, prices[i]);
    EXPECT_EQ(text(pop, "jewelCostText"), std::to_string(prices[i]) + "個");
    EXPECT_TRUE(pop->isJuren);
    EXPECT_EQ(pop->targetSeriesId, 1001);
  }
  // Tag 10 is the single draw, at 200 jewels.
  EXPECT_EQ(open(5000, 10)->targetJewelCost, 200);
}

TEST_F(JewelTest, TheBalanceAtItsEdges) {
  struct Row {
    int jewels;
    const char* before;
    const char* after;
    bool use;
  };
  // Against the price of 200: 200 leaves exactly 0 and may still be used; 100200 leaves 100000, so
  // both numbers pass the display limit of 99,999; 120 gives -80, and the shop button replaces the
  // use button.
  for (const Row& row : {Row{200, "200", "0", true}, Row{100200, "99,999+", "99,999+", true},
                         Row{120, "120", "-80", false}}) {
    SCOPED_TRACE(row.jewels);
    auto pop = open(row.jewels, 10);
    EXPECT_EQ(text(pop, "beforeJewelNumText"), row.before);
    EXPECT_EQ(text(pop, "afterJewelNumText"), row.after);
    EXPECT_EQ(pop->useButton->visible(), row.use);
    EXPECT_EQ(pop->shopButton->visible(), !row.use);
    EXPECT_EQ(pop->find<rt::DisplayObject>("mc_dialog.warning")->visible(), !row.use);
  }
  // The picture is taken of the last row, the one that is short of jewels.
  e.frames(6);
  e.shot("jewelUseKakuninPop_short");
}

}  // namespace
