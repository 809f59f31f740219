// The main menu and its small dialogs: every button's bit and what the main screen does with
// it, the sound settings applied and saved, the balance sheet, the episode rows and the
// how-to-play topics.
#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/clips/story/StorySelect.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/ConstantTag.h"
#include "game/manager/StatusManager.h"
#include "game/pop/HowToPlayPop.h"
#include "game/pop/MenuPop.h"
#include "game/pop/SettingPop.h"
#include "game/pop/StoryPop.h"
#include "game/pop/menu/EpisodePop.h"
#include "runtime/app/NavigateToURL.h"
#include "tests/game/menu/MenuEnv.h"

namespace {

using game::MainScene;
using menutest::MenuEnv;

class MenuTest : public MenuEnv {
 protected:
  // Stages 1 to last, one step at a time: locked, buyable, unlocked.
  void unlockStages(int last) {
    for (int n = 1; n <= last; ++n) {
      e.sm().changeStageStat(n, game::ConstantTag::STEP_STAGE_BUYABLE);
      e.sm().changeStageStat(n, game::ConstantTag::STEP_STAGE_KAIHO);
    }
  }
};

TEST_F(MenuTest, EveryButtonOpensItsDialogAboveTheMenuWhichStaysOpen) {
  struct Row {
    const char* button;
    MainScene::Slot slot;
  };
  for (const Row& row : {Row{"settingButton", MainScene::SLOT_SETTING},
                         Row{"episodeButton", MainScene::SLOT_EPISODE},
                         Row{"jewelAmountButton", MainScene::SLOT_JEWEL_AMOUNT},
                         Row{"inquiryButton", MainScene::SLOT_INQUIRY},
                         Row{"howtoplayButton", MainScene::SLOT_HOW_TO_PLAY_LIST},
                         Row{"dataIkouButton", MainScene::SLOT_HIKITUGI_GOTO_TITLE_CONFIRM},
                         Row{"regalButton", MainScene::SLOT_REGAL}}) {
    SCOPED_TRACE(row.button);
    // From the second round on the menu is already open; tapping the header button again leaves
    // that menu in its slot.
    openMenu();
    tapIn(MainScene::SLOT_MENU, row.button);
    ASSERT_NE(pop(row.slot), nullptr);
    EXPECT_TRUE(pop(MainScene::SLOT_MENU)->isOpen());
    // Drawn above the menu.
    EXPECT_GT(scene().getChildIndex(pop(row.slot)),
              scene().getChildIndex(pop(MainScene::SLOT_MENU)));
    untilStill();
    // The slot empties after the closing animation, not at the call, so the null check waits for
    // untilStill().
    pop(row.slot)->closeCommon();
    untilStill();
    EXPECT_EQ(pop(row.slot), nullptr);
  }
  // A second tap on the header button makes no second menu.
  auto* menu = pop(MainScene::SLOT_MENU);
  openMenu();
  EXPECT_EQ(pop(MainScene::SLOT_MENU), menu);
  tapIn(MainScene::SLOT_MENU, "closeButton");
  untilStill();
  EXPECT_EQ(pop(MainScene::SLOT_MENU), nullptr);
}

TEST_F(MenuTest, PagesOutsideTheGameOpenInTheBrowser) {
  openMenu();
  // The list of opened addresses is shared by the process, so what an earlier test left there has
  // to go before the count.
  rt::clearOpenedUrls();
  tapIn(MainScene::SLOT_MENU, "snsButton");
  tapIn(MainScene::SLOT_MENU, "reviewButton");
  ASSERT_EQ(rt::openedUrls().size(), 2u);
  EXPECT_EQ(rt::openedUrls()[0], e.env.main->officialPageUrl);
  EXPECT_EQ(rt::openedUrls()[1], srv->baseUrl() + "/api_v1/review.php?app_id=225");
}

TEST_F(MenuTest, TwoBitsInOneFrameOnlyTheLowerActs) {
  openMenu();
  // Sets both bits by hand, since one tap gives one bit. 8 stands for the balance sheet and 512
  // for the how-to-play list; the lower is served and the whole field is cleared, so the 512 is
  // dropped rather than served a frame later.
  pop(MainScene::SLOT_MENU)->buttonFlg = 512 | 8;
  e.frames(1);
  EXPECT_NE(pop(MainScene::SLOT_JEWEL_AMOUNT), nullptr);
  EXPECT_EQ(pop(MainScene::SLOT_HOW_TO_PLAY_LIST), nullptr);
  EXPECT_EQ(pop(MainScene::SLOT_MENU)->buttonFlg, 0);
}

TEST_F(MenuTest, TracksWrapAndSwitchesFlipFromAnyStoredValue) {
  auto& sm = e.sm();
  // Stored values outside 0 and 1 are taken by sign: -3 plays the music, 5 mutes the effects.
  // Track 3 is the last one, so the next button has to wrap.
  sm.bgmNo = 3;
  sm.soundNgBGM = -3;
  sm.soundNgSE = 5;
  openMenu();
  tapIn(MainScene::SLOT_MENU, "settingButton");
  untilStill();
  auto& setting = popAs<game::SettingPop>(MainScene::SLOT_SETTING);
  EXPECT_EQ(setting.soundOnOffButtonBGM->currentFrame(), 1);  // at or below 0: on
  EXPECT_EQ(setting.soundOnOffButtonSE->currentFrame(), 2);
  tapIn(MainScene::SLOT_SETTING, "soundNextButton");
  EXPECT_EQ(sm.bgmNo, 1);
  EXPECT_EQ(text(MainScene::SLOT_SETTING, "bgmNameText"), "1.にぎやかカフェ");
  EXPECT_EQ(setting.cdImage->currentFrame(), 1);
  tapIn(MainScene::SLOT_SETTING, "soundPrevButton");
  EXPECT_EQ(sm.bgmNo, 3);
  EXPECT_EQ(text(MainScene::SLOT_SETTING, "bgmNameText"), "3.まったりカフェ");
  EXPECT_EQ(setting.cdImage->currentFrame(), 3);
  tapIn(MainScene::SLOT_SETTING, "soundOnOffButtonBGM");
  tapIn(MainScene::SLOT_SETTING, "soundOnOffButtonSE");
  // A flip writes a plain 0 or 1 whatever was stored: -3 counts as on and becomes 1, 5 counts as
  // off and becomes 0.
  EXPECT_EQ(sm.soundNgBGM, 1);
  EXPECT_EQ(sm.soundNgSE, 0);
  EXPECT_EQ(setting.soundOnOffButtonBGM->currentFrame(), 2);
  EXPECT_EQ(setting.soundOnOffButtonSE->currentFrame(), 1);
  e.shot("settingPop");
  // Closing saves: the next frame's save check writes the state.
  tapIn(MainScene::SLOT_SETTING, "closeButton", 3);
  // This has to stop the test on failure, as the lines after it read through the same pointer.
  ASSERT_NE(e.env.store->data.get("bgmNo"), nullptr);
  EXPECT_EQ(e.env.store->data.get("bgmNo")->toInt32(), 3);
  EXPECT_EQ(e.env.store->data.get("soundNgBGM")->toInt32(), 1);
}

TEST_F(MenuTest, BalanceSheetShowsTheServersJewelsAndTheTickets) {
  auto& sm = e.sm();
  sm.addCapsuleTicket(1234);
  sm.addPaidAdSkipTicketMax(5);
  sm.updateLastPaidAdSkipTicketGetAt();
  sm.addPaidAdSkipTicketStock(3);
  openMenu();
  tapIn(MainScene::SLOT_MENU, "jewelAmountButton");
  // The jewel figures are compared with the account the server sent, not with the local save, and
  // pass through the same formatter, so the test does not depend on the balance a new account
  // starts with.
  const auto info = e.env.main->serverAccess->userInfo();
  EXPECT_EQ(text(MainScene::SLOT_JEWEL_AMOUNT, "freeJewelAmountText"),
            corvalt::Str::numberFormat(info.diaFree));
  EXPECT_EQ(text(MainScene::SLOT_JEWEL_AMOUNT, "paidJewelAmountText"),
            corvalt::Str::numberFormat(info.dia));
  EXPECT_EQ(text(MainScene::SLOT_JEWEL_AMOUNT, "capsuleTicketAmountText"), "1,234");
  EXPECT_EQ(text(MainScene::SLOT_JEWEL_AMOUNT, "paidAdSkipTicketAmountText"), "3 / 5");
  // The two figures say which is which: the tickets left, and the day's allowance.
  EXPECT_EQ(text(MainScene::SLOT_JEWEL_AMOUNT, "paidAdSkipTicketAmountLegend"),
            "のこり / 1日の枚数");
  untilStill();
  e.shot("jewelAmountPop");
  tapIn(MainScene::SLOT_JEWEL_AMOUNT, "closeButton");
  untilStill();
  EXPECT_EQ(pop(MainScene::SLOT_JEWEL_AMOUNT), nullptr);
}

TEST_F(MenuTest, EpisodeRowsFollowTheStoriesReached) {
  unlockStages(5);
  openMenu();
  tapIn(MainScene::SLOT_MENU, "episodeButton");
  untilStill();
  auto& list = popAs<game::EpisodePop>(MainScene::SLOT_EPISODE);
  auto& sm = e.sm();
  for (int n = 1; n <= 19; ++n) {
    SCOPED_TRACE(n);
    // Rows 1 to 18 follow the stage of their number. Row 19, the ending, has no such stage and
    // follows isUnlockedAdvertizeArea(18) instead.
    const bool reached = n <= 18 ? sm.isUnlockedStage(n) : sm.isUnlockedAdvertizeArea(18);
    EXPECT_EQ(list.rows[n]->isAvailable(), reached);
    EXPECT_EQ(list.rows[n]->mouseEnabled(), reached);
  }
  // Fixed expectations beside the loop, which would also pass if the rows and the state were wrong
  // in the same way.
  EXPECT_TRUE(list.rows[5]->isAvailable());
  EXPECT_FALSE(list.rows[6]->isAvailable());
  EXPECT_FALSE(list.rows[19]->isAvailable());
  EXPECT_EQ(list.rows[19]->find<rt::TextField>("nameText")->text(), "エンディング");
  EXPECT_EQ(list.rows[5]->find<rt::TextField>("nameText")->text(), "ストーリー5");
  e.shot("episodePop");
  // Two rows tapped in one frame: the lower-numbered one counts.
  list.rows[7]->buttonFlg = 1;
  list.rows[7]->buttonNo = 7;
  list.rows[3]->buttonFlg = 1;
  list.rows[3]->buttonNo = 3;
  // Runs the list's own loop without a frame of the scene, which would take the choice and reset
  // it before the checks below could read it.
  list.play_loop();
  EXPECT_EQ(list.buttonFlg, 2);
  EXPECT_EQ(list.buttonNo, 3);
  // The losing row's flag is cleared too; left standing, it could bring up story 7 on a later
  // pass.
  EXPECT_EQ(list.rows[7]->buttonFlg, 0);
}

TEST_F(MenuTest, RowsReplayTheirStoriesAboveTheList) {
  unlockStages(5);
  openMenu();
  tapIn(MainScene::SLOT_MENU, "episodeButton");
  untilStill();
  struct Row {
    int no;
    const char* scenario;
  };
  for (const Row& row : {Row{5, "story_start5"}, Row{19, "ending"}}) {
    SCOPED_TRACE(row.no);
    auto& list = popAs<game::EpisodePop>(MainScene::SLOT_EPISODE);
    // The choice is written into the list directly: with five stages unlocked row 19 does not
    // answer to the mouse, and the main screen plays what the list reports without asking again
    // whether it was reached.
    list.buttonFlg = 2;
    list.buttonNo = row.no;
    e.frames(1);
    auto& story = popAs<game::StoryPop>(MainScene::SLOT_STORY);
    EXPECT_TRUE(story.isBackNumber());
    EXPECT_EQ(story.playScenarioTag, row.scenario);
    EXPECT_EQ(list.buttonNo, 0);
    // A second choice while the player is up opens no other.
    list.buttonFlg = 2;
    list.buttonNo = 1;
    e.frames(1);
    // The same address means that the first player is still in the slot and was not replaced.
    EXPECT_EQ(&popAs<game::StoryPop>(MainScene::SLOT_STORY), &story);
    EXPECT_TRUE(pop(MainScene::SLOT_EPISODE)->isOpen());
    story.quickClose();
    e.frames(2);
    // The slot has to be free before the next round, as a choice made while a player is up is
    // ignored.
    ASSERT_EQ(pop(MainScene::SLOT_STORY), nullptr);
  }
}

TEST_F(MenuTest, TopicsOpenTheirPagesAndStayOpen) {
  struct Row {
    const char* button;
    const std::string& tag;
  };
  openMenu();
  tapIn(MainScene::SLOT_MENU, "howtoplayButton");
  untilStill();
  for (const Row& row : {Row{"howtoplayButton", game::ConstantTag::BMP_HOW_TO_PLAY_MAIN},
                         Row{"howtocookingButton", game::ConstantTag::BMP_HOW_TO_PLAY_COOKING},
                         Row{"howtominigameButton", game::ConstantTag::BMP_HOW_TO_PLAY_MINIGAME},
                         Row{"howtotaniButton", game::ConstantTag::BMP_HOW_TO_PLAY_UNIT}}) {
    SCOPED_TRACE(row.button);
    tapIn(MainScene::SLOT_HOW_TO_PLAY_LIST, row.button);
    auto& pages = popAs<game::HowToPlayPop>(MainScene::SLOT_HOW_TO_PLAY);
    // The page total depends on the topic's tag, so a button wired to another topic shows up here
    // when the two page counts differ.
    EXPECT_EQ(pages.maxPage, game::HowToPlayPop::pageCount(row.tag));
    EXPECT_EQ(pages.page, 1);
    untilStill();
    // A topic of one page has nothing to turn to, so paging is tried where a second page exists:
    // forward to 2, then back to 1.
    if (pages.maxPage > 1) {
      tapIn(MainScene::SLOT_HOW_TO_PLAY, "nextButton");
      EXPECT_EQ(pages.page, 2);
      tapIn(MainScene::SLOT_HOW_TO_PLAY, "prevButton");
      EXPECT_EQ(pages.page, 1);
    }
    // Flag 1 asks the page viewer to close; the topic list below it must outlive it for the next
    // round's tap.
    pages.buttonFlg = 1;
    e.frames(1);
    untilStill();
    EXPECT_EQ(pop(MainScene::SLOT_HOW_TO_PLAY), nullptr);
    EXPECT_TRUE(pop(MainScene::SLOT_HOW_TO_PLAY_LIST)->isOpen());
  }
}

}  // namespace
