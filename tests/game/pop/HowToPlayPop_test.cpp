// The how-to-play page viewer: page counts by set, arrows and close button as the pages turn,
// the tutorial's close that shows only from the last page on, and the one silent close.
#include <gtest/gtest.h>

#include "game/lib/BitmapDataMaster.h"
#include "game/lib/SoundMaster.h"
#include "game/pop/HowToPlayPop.h"
#include "game/system/MySoundManager.h"
#include "runtime/assets/Library.h"
#include "tests/support/ShellEnv.h"

namespace {

using game::HowToPlayPop;

// Drives the how-to-play viewer directly through its page and close methods, and checks the page
// number, the visible buttons and the cancel sound. The fixture keeps one viewer at a time on the
// shell's main object, and each table row opens a fresh one, so no page or button state carries
// over between rows. The sound and bitmap masters are set up before any viewer opens.
class HowToPlayPopTest : public ::testing::Test {
 protected:
  HowToPlayPopTest() {
    rt::Library::instance().bind<HowToPlayPop>("HowToPlayPop");
    env.main->bitmapDataMaster = std::make_shared<game::BitmapDataMaster>(env.main.get());
    env.main->soundMaster = std::make_shared<game::SoundMaster>(env.main.get());
  }
  ~HowToPlayPopTest() override {
    // The viewer is deleted while the sound master still exists; the reset follows.
    if (pop) pop->_delete();
    env.main->soundMaster.reset();
  }
  HowToPlayPop& open(const std::string& tag, bool tutorial) {
    if (pop) {
      pop->_delete();
      env.main->removeChild(pop.get());
    }
    pop = HowToPlayPop::create();
    env.main->addChild(pop);
    pop->_start(tag, tutorial);
    env.driver.advanceFrames(10);
    return *pop;
  }
  // next, prev, close shown.
  std::string arrows() const {
    // Hidden buttons leave a dash, so positions stay fixed: "N-C" is next and close without prev.
    // The std::string wrapper is needed because two char pointers cannot be added.
    return std::string(pop->nextButton->visible() ? "N" : "-") +
           (pop->prevButton->visible() ? "P" : "-") + (pop->closeButton->visible() ? "C" : "-");
  }

  toffil_test::ShellEnv env{20};
  std::shared_ptr<HowToPlayPop> pop;
};

TEST_F(HowToPlayPopTest, PagesArrowsAndTheClose) {
  struct Case {
    const char* tag;
    bool tutorial;
    int pages;
    const char* first;
    const char* last;
    // Differs from first only for multi-page tutorials: close is hidden at opening, but once the
    // last page has been reached it stays, so "N--" becomes "N-C".
    const char* backToFirst;
  };
  const Case cases[] = {
      {"how_to_play_main", false, 2, "N-C", "-PC", "N-C"},
      {"how_to_play_main", true, 2, "N--", "-PC", "N-C"},
      {"how_to_play_cooking", false, 4, "N-C", "-PC", "N-C"},
      {"how_to_play_cooking", true, 4, "N--", "-PC", "N-C"},
      {"how_to_play_miniGame", true, 3, "N--", "-PC", "N-C"},
      {"how_to_play_unit", false, 2, "N-C", "-PC", "N-C"},
      {"no_such_pages", false, 1, "--C", "--C", "--C"},
      {"no_such_pages", true, 1, "--C", "--C", "--C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.tutorial ? " tutorial" : ""));
    auto& p = open(c.tag, c.tutorial);
    EXPECT_EQ(p.maxPage, c.pages);
    EXPECT_EQ(p.page, 1);
    EXPECT_EQ(arrows(), c.first);
    // Deliberately overshoots: with 2 pages, the first of 4 calls reaches page 2 and the other 3
    // must leave it there.
    for (int i = 0; i < c.pages + 2; ++i) p.nextPage();
    EXPECT_EQ(p.page, c.pages);
    EXPECT_EQ(arrows(), c.last);
    for (int i = 0; i < c.pages + 2; ++i) p.prevPage();
    EXPECT_EQ(p.page, 1);
    EXPECT_EQ(arrows(), c.backToFirst);
  }
}

TEST_F(HowToPlayPopTest, OnlyTheFirstDeliverysPagesCloseSilently) {
  struct Case {
    const char* tag;
    bool tutorial;
    bool sound;
  };
  const Case cases[] = {{"how_to_play_miniGame", true, false},
                        {"how_to_play_miniGame", false, true},
                        {"how_to_play_main", true, true},
                        {"how_to_play_cooking", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.tutorial ? " tutorial" : ""));
    auto& p = open(c.tag, c.tutorial);
    // Silences the previous row's cancel sound, which could otherwise still be playing and count
    // for this one.
    env.main->soundMaster->stopSEAll();
    p.closeCommon();
    auto se = env.main->soundMaster->sm->se("se_cancel");
    // A missing sound entry counts as silence.
    EXPECT_EQ(se && se->isPlay(), c.sound);
  }
}

}  // namespace
