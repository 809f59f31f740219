// The toffil binary, headless, against toffil-server in process, on a save past the tutorials:
// the player opens the dress-up chooser from the footer, dresses the main character with a head
// skin and decides, and in another run refurnishes the cafe's main counter; each choice is in
// the save afterwards.
#include <gtest/gtest.h>

#include <string>

#include "game/lib/ConstantTag.h"
#include "game/manager/StatusManager.h"
#include "tests/app/AppRun.h"

namespace {

using game::ConstantTag;

// The title's house ad at 3 s and Start at 3.5 s; on the main screen the day's login bonus,
// its item notice and tomorrow's notice closed at 8.5, 9.2 and 10 s (the footer's dress-up
// button follows at 11 s).
constexpr const char* kToChooser = R"({"atMs": 3000, "type": "tap", "x": 550, "y": 310},
    {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
    {"atMs": 8500, "type": "tap", "x": 260, "y": 810},
    {"atMs": 9200, "type": "tap", "x": 320, "y": 700},
    {"atMs": 10000, "type": "tap", "x": 320, "y": 700},)";

struct DressUpRun : toffil_test::AppRun {
  DressUpRun() : AppRun("toffil_dressup_", "dressup-run-key") {}

  // A first run logs in and agrees the terms; the save is then past the tutorials.
  void loginPastTutorials() {
    const auto login = script("login.json", R"([
        {"atMs": 3000, "type": "tap", "x": 550, "y": 310},
        {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
        {"atMs": 6000, "type": "tap", "x": 440, "y": 700}])");
    ASSERT_EQ(toffil("--seed 5 --frames 660 --input " + login.string()), 0) << log();
    editSave([](game::StatusManager& sm) {
      pastTutorials(sm);
      // What a new game owns: the three starter heads and the eight starter pieces; then a
      // second main counter to change to (森のカウンター).
      for (std::int32_t i : {19, 20, 21}) sm.addKisekaeSkinHead(i);
      for (std::int32_t c = 1; c <= ConstantTag::KISEKAE_CAFE_CATEGORY_MAX; ++c)
        sm.addKisekaeCafeItem(c);
      sm.addKisekaeCafeItem(10);
    });
  }
  // The chooser's choice n (1 the character, 2 the cafe), which follows the footer down.
  static std::string chooser(int atMs, int n) {
    return tapOn(atMs, "KisekaeModeSelectPop", "mc_dialog.hitArea" + std::to_string(n), kAdjY);
  }
  // Runs to the chooser, then the taps after it; the picture at 13.5 s is kept as shot.
  void dressUp(const std::string& shot, const std::string& taps) {
    const auto run =
        script(shot + ".json", std::string("[") + kToChooser +
                                   tapFooter(11000, "kisekaeModeSelectButton") + taps + "]");
    const auto png = dir / (shot + ".png");
    ASSERT_EQ(toffil("--seed 5 --frames 480 --input " + run.string() + " --at-frame 405 " +
                     "--screenshot " + png.string()),
              0)
        << log();
    keep(png, "DressUpRun-" + shot);
  }
};

TEST_F(DressUpRun, TheCharacterWearsTheTappedSkinAfterTheDecision) {
  loginPastTutorials();
  std::int32_t first = 0;
  editSave([&](game::StatusManager& sm) {
    for (std::int32_t i = 1; i <= ConstantTag::KISEKAE_SKIN_HEAD_MAX && first == 0; ++i)
      if (sm.hasKisekaeSkin(ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD, i)) first = i;
    EXPECT_EQ(sm.kisekaeSkinHeadSelectedList[1], 0);
  });
  ASSERT_GT(first, 0);
  // The chooser's character choice at 12 s, the first head skin of the grid at 13 s, the
  // decision at 14 s; the picture is taken at 13.5 s with the skin in its slot.
  dressUp("skin", chooser(12000, 1) + R"(
      {"atMs": 13000, "type": "tap", "x": 88, "y": 560},
      {"atMs": 14000, "type": "tap", "x": 460, "y": 980})");
  editSave([&](game::StatusManager& sm) {
    EXPECT_EQ(sm.kisekaeSkinHeadSelectedList[1], first);
    EXPECT_EQ(sm.kisekaeSkinHeadSelectedList[2], 0);
    EXPECT_EQ(sm.kisekaeSkinHeadStat[std::size_t(first)], ConstantTag::KISEKAE_STEP_NOTED);
  });
}

TEST_F(DressUpRun, TheCafeTakesTheTappedCounterAfterTheDecision) {
  loginPastTutorials();
  editSave([&](game::StatusManager& sm) {
    EXPECT_EQ(sm.getCafeSelectedId(ConstantTag::KISEKAE_CAFE_CATEGORY_COUNTER_MAIN), 1);
  });
  // The chooser's cafe choice at 12 s, the second main counter (after the starter) at 13 s,
  // the decision at 14 s; the picture at 13.5 s shows the preview with the new counter.
  dressUp("cafe", chooser(12000, 2) + R"(
      {"atMs": 13000, "type": "tap", "x": 204, "y": 780},
      {"atMs": 14000, "type": "tap", "x": 560, "y": 1010})");
  editSave([&](game::StatusManager& sm) {
    EXPECT_EQ(sm.getCafeSelectedId(ConstantTag::KISEKAE_CAFE_CATEGORY_COUNTER_MAIN), 10);
    EXPECT_EQ(sm.kisekaeCafeStat[10], ConstantTag::KISEKAE_STEP_NOTED);
  });
}

}  // namespace
