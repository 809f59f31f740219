// The login stamp card and the next-day preview: the stamps by day, the sequence that shows the
// close button only after the stamp has landed, the 7-to-1 wrap and the preview's texts.
#include <gtest/gtest.h>

#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/pop/LogInBonusPop.h"
#include "game/pop/LogInNextBonusPop.h"
#include "runtime/display/TextField.h"
#include "tests/game/bonus/BonusEnv.h"

namespace {

using game::LogInBonusPop;
using game::LogInNextBonusPop;

TEST(LogInBonusDays, TheNextDayWrapsFromSevenToOne) {
  // 6 to 7 is the last plain step and 7 to 1 is the wrap, so an off-by-one at the end of the week
  // shows in one of the two.
  const std::pair<int, int> rows[] = {{1, 2}, {2, 3}, {6, 7}, {7, 1}};
  for (auto [day, next] : rows) EXPECT_EQ(LogInBonusPop::nextDayOf(day), next) << day;
}

struct LogInBonusTest : ::testing::Test {
  bonustest::BonusEnv b;
  // Puts a started card on main without going through the main screen. The calling test deletes
  // the card, and a test that opens several also removes each from main.
  std::shared_ptr<LogInBonusPop> card(int day) {
    auto pop = LogInBonusPop::create();
    b.e.env.main->addChild(pop);
    pop->_start(day);
    return pop;
  }
};

TEST_F(LogInBonusTest, StampsBeforeTheDayArePressedAndLaterOnesHidden) {
  // Day 1 has no pressed stamp, day 7 has no hidden one, and day 4 has both: stamps 1 to 3 rest at
  // animEnd, stamp 4 is visible but not yet there, and 5 to 7 are hidden.
  for (int day : {1, 4, 7}) {
    SCOPED_TRACE(day);
    auto pop = card(day);
    for (int n = 1; n <= 7; ++n) {
      // stamps is indexed by day number, from 1 to 7.
      auto& stamp = pop->stamps[static_cast<std::size_t>(n)];
      ASSERT_TRUE(stamp) << n;
      EXPECT_EQ(stamp->visible(), n <= day) << n;
      EXPECT_EQ(stamp->currentFrameLabel() == "animEnd", n < day) << n;
    }
    EXPECT_EQ(pop->nextDay, LogInBonusPop::nextDayOf(day));
    pop->_delete();
    b.e.env.main->removeChild(pop.get());
  }
}

// The card shows the whole week: every day's cell names its day and prize, and a pressed stamp
// sits beside its cell's writing, not over it.
TEST_F(LogInBonusTest, EveryDaysCellNamesItsDayAndPrizeBesideItsStamp) {
  // The empty entry at index 0 lets prizes[n] be the prize of day n.
  const char* prizes[] = {
      "",           "金のチケット×1", "ダイヤ×150", "カプセルチケット×1", "金のチケット×2",
      "ダイヤ×150", "虹のチケット×1", "ダイヤ×700"};
  // Day 7 is the one day on which all seven stamps are visible, so each can be measured against
  // its cell.
  auto pop = card(7);
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    const std::string cell = "mc_dialog.bonusDisp.cell" + std::to_string(n);
    auto day = pop->get<rt::TextField>(cell + ".dayText");
    auto prize = pop->get<rt::TextField>(cell + ".itemNameText");
    EXPECT_TRUE(pop->get<rt::DisplayObject>(cell)->visible());
    EXPECT_EQ(day->text(), std::to_string(n) + "日目");
    std::string oneLine = prize->text();
    // A prize may be broken over lines to fit its cell, so the breaks are dropped before
    // comparing. Removing single bytes cannot damage the Japanese text, since no byte of a
    // multi-byte UTF-8 character equals a line break.
    std::erase_if(oneLine, [](char c) { return c == '\r' || c == '\n'; });
    EXPECT_EQ(oneLine, prizes[n]);
    // Neither text runs out of its field, and the stamp covers neither.
    EXPECT_LE(prize->textWidth(), prize->width() - 4);
    EXPECT_LE(prize->textHeight(), prize->height() - 4);
    auto& stamp = *pop->stamps[static_cast<std::size_t>(n)];
    ASSERT_EQ(stamp.currentFrameLabel(), n < 7 ? "animEnd" : "");
    // Stamp 7 is today's and has not been pressed yet. It is moved to its final frame so that its
    // resting shape is measured, as with the other six.
    if (n == 7) stamp.gotoAndStop("animEnd");
    const auto* card = pop->bonusDisp.get();
    // Both rectangles are taken in the coordinates of bonusDisp. Bounds from different parents
    // could not be compared.
    const auto mark = stamp.getBounds(card);
    for (const auto& text : {day, prize}) {
      const auto box = text->getBounds(card);
      // The two are apart if one lies wholly to the side of, above or below the other. The text's
      // lower edge comes from its written height, not from the field's box: with box.y 10 and a
      // text height of 30 it is 42, so a stamp starting at 42 passes, and one at 41 passes only if
      // it is clear sideways.
      const bool apart = mark.x >= box.x + box.width || box.x >= mark.x + mark.width ||
                         mark.y >= box.y + 2 + text->textHeight() || box.y >= mark.y + mark.height;
      EXPECT_TRUE(apart) << text->name() << " under the stamp: text " << box.x << "," << box.y
                         << " " << box.width << "x" << 2 + text->textHeight() << ", stamp "
                         << mark.x << "," << mark.y << " " << mark.width << "x" << mark.height;
    }
  }
  pop->_delete();
}

TEST_F(LogInBonusTest, TheCloseButtonShowsOnlyAfterTheStampHasLanded) {
  auto pop = card(3);
  b.e.env.main->soundMaster = nullptr;
  auto step = [&] {
    b.e.frames(1);
    pop->play_loop();
  };
  // One counter serves both loops: up to 80 frames to reach the stamp and 160 in total, so a stuck
  // sequence ends in a failed check instead of an endless loop.
  int frames = 0;
  while (pop->animStat != LogInBonusPop::ANIM_STAMP && frames < 80) {
    step();
    ++frames;
    // The state is read again after the step, because that step may just have started the stamp.
    // The second loop checks the button from there on.
    if (pop->animStat != LogInBonusPop::ANIM_STAMP) {
      EXPECT_FALSE(pop->closeButton->visible());
    }
  }
  ASSERT_EQ(pop->animStat, LogInBonusPop::ANIM_STAMP);
  while (pop->animStat == LogInBonusPop::ANIM_STAMP && frames < 160) {
    // Checked before stepping, since the step that ends ANIM_STAMP also shows the button.
    EXPECT_FALSE(pop->closeButton->visible());
    step();
    ++frames;
  }
  EXPECT_EQ(pop->animStat, LogInBonusPop::ANIM_TAIKI);
  EXPECT_TRUE(pop->closeButton->visible());
  EXPECT_EQ(pop->stamps[3]->currentFrameLabel(), "animEnd");
  pop->disEnabledDisp();
  EXPECT_FALSE(pop->closeButton->visible());
  EXPECT_EQ(pop->animStat, LogInBonusPop::ANIM_END);
  pop->_delete();
}

TEST_F(LogInBonusTest, ThePreviewNamesTheDayItsItemAndAmount) {
  struct Row {
    int day;
    const char* title;
    const char* name;
    int item;
  };
  // The argument is the day to be previewed itself, not the day before it. The jewel prizes use
  // two items: 150 comes with 10003 and 700 with 10011.
  const Row rows[] = {{2, "2日目のプレゼント", "ダイヤ×150", 10003},
                      {1, "1日目のプレゼント", "金のチケット×1", 10007},
                      {7, "7日目のプレゼント", "ダイヤ×700", 10011},
                      {3, "3日目のプレゼント", "カプセルチケット×1", 10005}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.day);
    auto pop = LogInNextBonusPop::create();
    b.e.env.main->addChild(pop);
    pop->_start(r.day);
    EXPECT_EQ(pop->get<rt::TextField>("mc_dialog.dialogText")->text(), r.title);
    EXPECT_EQ(pop->get<rt::TextField>("mc_dialog.itemNameText")->text(), r.name);
    EXPECT_NE(pop->get<rt::TextField>("mc_dialog.itemNameText")->htmlText().find("#1DBFFF"),
              std::string::npos);
    EXPECT_EQ(pop->element->dispKisekaeId(), r.item);
    EXPECT_FALSE(pop->element->wakuMC->visible());
    pop->_delete();
    b.e.env.main->removeChild(pop.get());
  }
}

}  // namespace
