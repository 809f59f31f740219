// The item-get notice: its texts by item and reward tag, its sounds, and the main screen's one
// slot for it (a second reward while one is held, the close that also takes the idle bonus).
#include <gtest/gtest.h>

#include <algorithm>

#include "game/MainScene.h"
#include "game/clips/challenge/registerBonusClips.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/lib/SoundMaster.h"
#include "game/pop/ItemGetPop.h"
#include "game/system/MySoundManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::ItemGetPop;
using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

// The constructor registers the clips before a test body creates a notice, and it gives main a
// SoundMaster, because played reads through main->soundMaster. The member e is built first, so
// e.env.main already exists when the constructor body runs.
struct ItemGetTest : ::testing::Test {
  MainSceneEnv e;
  ItemGetTest() {
    game::registerGachaClips(rt::Library::instance());
    game::registerBonusClips(rt::Library::instance());
    e.env.main->soundMaster = std::make_shared<game::SoundMaster>(e.env.main.get());
  }
  // The list belongs to the current SoundMaster, so a test that swaps in a new one sees only what
  // was recorded since the swap.
  bool played(const std::string& name) {
    const auto& se = e.env.main->soundMaster->sm->cachedSE();
    return std::find(se.begin(), se.end(), name) != se.end();
  }
  // name is a field directly under mc_dialog. The looked-up field is dereferenced at once, so it
  // must exist.
  static std::string text(ItemGetPop& pop, const char* name) {
    return pop.get<rt::TextField>(std::string("mc_dialog.") + name)->text();
  }
};

// One _start call and the texts it must give. Coins (10001 and 10009) take their amount from
// valueNumber, the counted items from valueInt, and a row leaves the other value at 0.
struct Case {
  int item;
  int tag;
  int valueInt;
  double valueNumber;
  const char* message;
  const char* amount;
};

TEST_F(ItemGetTest, MessageAmountAndIconByItemAndTag) {
  // Coin amounts move up one unit letter per thousand and are padded to six characters before the
  // letter: 2000 gives "  2.00B", 1234567 gives "  1.23C", while 999 stays "999.00A". The doubling
  // text needs both item 10009 and tag 10: 10001 with tag 10, or 10009 with tag 4, reads as an
  // ordinary gain.
  const Case cases[] = {
      {10001, 0, 0, 0, "コインを手に入れました！", "  0.00A"},
      {10001, 10, 0, 1234567, "コインを手に入れました！", "  1.23C"},
      {10009, 10, 0, 2000, "コインが2倍になりました！", "  2.00B"},
      {10009, 4, 0, 999, "コインを手に入れました！", "999.00A"},
      {10002, 0, 5, 0, "ハッピーコインを手に入れました！", "×5"},
      {10010, 6, 450, 0, "ハッピーコインを手に入れました！", "×450"},
      {10003, 0, 150, 0, "ダイヤを手に入れました！", "×150"},
      {10011, 7, 50, 0, "ダイヤを手に入れました！", "×50"},
      {10011, 100, 30, 0, "ダイヤを受け取りました。", "×30"},
      {10003, 100, 30, 0, "ダイヤを受け取りました。", "×30"},
      {10006, 1, 5, 0, "ノーマルチケットが回復しました！", "×5"},
      {10007, 2, 2, 0, "金のチケットを手に入れました！", "×2"},
      {10008, 3, 1, 0, "虹のチケットを手に入れました！", "×1"},
      {10005, 0, 1, 0, "カプセルチケットを手に入れました！", "×1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " tag " + std::to_string(c.tag));
    auto pop = ItemGetPop::create();
    e.env.main->addChild(pop);
    pop->_start(c.tag, c.item, c.valueInt, c.valueNumber);
    EXPECT_EQ(pop->rewardTag(), c.tag);
    EXPECT_EQ(pop->itemTag(), c.item);
    EXPECT_EQ(text(*pop, "dialogText"), c.message);
    EXPECT_EQ(text(*pop, "itemPrmText"), c.amount);
    // The colour exists only in the markup, so the plain text compared above cannot show it.
    const std::string html = pop->get<rt::TextField>("mc_dialog.itemPrmText")->htmlText();
    // Only coins carry the pink unit.
    EXPECT_EQ(html.find("#F74865") != std::string::npos, c.item == 10001 || c.item == 10009);
    EXPECT_EQ(pop->element->dispKisekaeId(), c.item);
    EXPECT_TRUE(pop->element->elementBitmap && pop->element->elementBitmap->bitmapData());
    EXPECT_FALSE(pop->element->newDisp());
    // Each notice is deleted and taken off main before the next case, so the cases do not pile up
    // on the screen.
    pop->_delete();
    e.env.main->removeChild(pop.get());
  }
}

TEST_F(ItemGetTest, OpeningSoundsFollowTheFlagAndTheDoubling) {
  struct Sound {
    int item, tag;
    bool isSE, happy, money;
  };
  const Sound cases[] = {
      {10009, 10, false, false, true},  // doubled idle bonus: the coins' own sound only
      {10001, 0, false, false, false},  // idle bonus taken: the caller's sound only
      {10011, 7, true, true, false},
      {10009, 4, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " tag " + std::to_string(c.tag));
    // A new SoundMaster per case keeps the sounds apart. Otherwise the first case's se_money would
    // still be found in the second, which expects none.
    e.env.main->soundMaster = std::make_shared<game::SoundMaster>(e.env.main.get());
    auto pop = ItemGetPop::create();
    e.env.main->addChild(pop);
    // The amount 1 goes in both as the integer and as the number, so one call serves coins and
    // counted items alike.
    pop->_start(c.tag, c.item, 1, 1, c.isSE);
    EXPECT_EQ(played("se_happy"), c.happy);
    EXPECT_EQ(played("se_money"), c.money);
    // The notice opens without the base's button sound.
    EXPECT_FALSE(played("se_button"));
    pop->_delete();
    e.env.main->removeChild(pop.get());
  }
}

TEST_F(ItemGetTest, TheMainScreenHoldsOneNoticeAndDeletesItAfterItsClose) {
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  scene.showItemGetPop(0, 10007, 1);
  // This pointer is kept for two reasons: comparing it with the slot shows that the second call
  // replaced nothing, and it keeps the notice alive so that its parent and visibility can be read
  // after the slot is emptied.
  auto pop = std::static_pointer_cast<ItemGetPop>(scene.pop(MainScene::SLOT_ITEM_GET));
  ASSERT_TRUE(pop);
  // A second reward while the notice is held shows no second notice.
  scene.showItemGetPop(7, 10011, 50);
  EXPECT_EQ(scene.pop(MainScene::SLOT_ITEM_GET), pop);
  EXPECT_EQ(pop->itemTag(), 10007);
  // Taps only once the opening has ended.
  e.tapOn(pop->closeButton);
  EXPECT_TRUE(pop->isOpen());
  e.frames(8);
  e.shot("itemGetPop");
  e.tapOn(pop->closeButton);
  EXPECT_TRUE(pop->isOpen());  // closing
  e.frames(8);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_ITEM_GET));
  EXPECT_EQ(pop->parent(), nullptr);
  EXPECT_FALSE(pop->visible());
}

TEST_F(ItemGetTest, ClosingOverTheHiddenIdleBonusClosesBothAtOnceWithOneCancel) {
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  auto houchi = e.openTestPop(MainScene::SLOT_HOUCHI_BONUS);
  int houchiClosed = 0, noticeClosed = 0;
  houchi->setCallBackFunction([&] { ++houchiClosed; });
  e.frames(8);
  // The idle bonus is only made invisible. It stays open in its slot, which is the state the
  // notice must find when it closes.
  houchi->setVisible(false);
  scene.showItemGetPop(10, 10009, 0, 5000, false);
  auto pop = scene.pop(MainScene::SLOT_ITEM_GET);
  pop->setCallBackFunction([&] { ++noticeClosed; });
  e.frames(8);
  // Swapped after both pops have opened, so that the count of se_cancel below covers the closing
  // alone.
  e.env.main->soundMaster = std::make_shared<game::SoundMaster>(e.env.main.get());
  pop->buttonFlg = 1;
  // A single frame must close both, unlike the lone notice in the test above, which is still open
  // right after its close button is tapped.
  e.frames(1);
  EXPECT_EQ(houchiClosed, 1);
  EXPECT_EQ(noticeClosed, 1);
  EXPECT_FALSE(houchi->isOpen());
  EXPECT_FALSE(pop->isOpen());
  const auto& se = e.env.main->soundMaster->sm->cachedSE();
  EXPECT_EQ(std::count(se.begin(), se.end(), "se_cancel"), 1);
  // The slots are checked one frame after the pops report that they are closed.
  e.frames(1);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_ITEM_GET));
  EXPECT_FALSE(scene.pop(MainScene::SLOT_HOUCHI_BONUS));
}

}  // namespace
