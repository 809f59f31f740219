// The new-menu notice: spots by count, the typed sentence, landings 7 frames apart with their
// sounds, the close button 4 frames after the last, and closing itself with nothing to show.
#include <gtest/gtest.h>

#include "game/clips/MealNoticeElement.h"
#include "game/lib/SoundMaster.h"
#include "game/pop/MealNoticePop.h"
#include "game/system/MySound.h"
#include "game/system/MySoundManager.h"
#include "tests/game/cooking/CookingEnv.h"

namespace {

using game::MealNoticePop;

// Opens the notice for meals unlocked a moment before and steps it by hand, since the popup's own
// loop does not run from the driver here. The cases check the layout, the run from typing through
// the landings to the close button, the pop-in curve of a single element, and the empty notice
// that waits for its callback. The popup and the environment are shared through the fixture, and
// the popup must be deleted before the environment goes.
struct NoticeTest : ::testing::Test {
  cookingtest::CookingEnv e{20};
  std::shared_ptr<MealNoticePop> pop;
  // Unlocks (not yet seen) the given meals, then opens the notice on stage 1.
  void open(const std::vector<int>& meals) {
    for (int m : meals) e.sm().changeMealUnlock(m);
    pop = MealNoticePop::create();
    e.env.main->addChild(pop);
    pop->_start(1);
  }
  bool playing(const std::string& name) {
    // An unknown sound gives a null entry, which counts as not playing.
    auto se = e.env.main->soundMaster->sm->se(name);
    return se && se->isPlay();
  }
  void frame() {
    e.env.driver.advanceFrames(1);
    pop->play_loop();
  }
  void TearDown() override {
    if (pop) pop->_delete();
  }
};

TEST_F(NoticeTest, SpotsByCount) {
  struct Case {
    std::vector<int> meals;
    std::vector<std::pair<double, double>> spots;
  };
  const std::vector<Case> cases = {
      {{3}, {{0, 0}}},
      {{1, 2, 3, 4, 5}, {{-112, -66}, {112, -66}, {-180, 92}, {0, 92}, {180, 92}}},
      {{1, 2, 3, 4, 5, 6}, {{-180, -66}, {0, -66}, {180, -66}, {-180, 92}, {0, 92}, {180, 92}}},
  };
  for (const auto& c : cases) {
    if (pop) pop->_delete();
    // The state is built anew for each case: meal 3 of the first case is already marked seen, and
    // the second case has to announce it again.
    e.env.buildState();
    open(c.meals);
    ASSERT_EQ(pop->dispNum, static_cast<int>(c.meals.size()));
    for (size_t k = 1; k <= c.meals.size(); ++k) {
      EXPECT_DOUBLE_EQ(pop->elements[k]->x(), c.spots[k - 1].first) << k;
      EXPECT_DOUBLE_EQ(pop->elements[k]->y(), c.spots[k - 1].second) << k;
    }
    // Marked seen at once.
    for (int m : c.meals) EXPECT_FALSE(e.sm().isNecessaryNoticeMeal(m));
  }
}

TEST_F(NoticeTest, TypesThenLandsOneByOneThenShowsClose) {
  open({2, 4});
  EXPECT_EQ(pop->typeText, "新しいメニューが2種類追加されました！");
  // The condition itself calls play_loop(), so waiting is what steps the popup; a negative result
  // means state 3 was not reached.
  ASSERT_GE(e.env.framesUntil([&] {
    pop->play_loop();
    return pop->animStat == 3;
  }),
            0);
  EXPECT_EQ(pop->dialogText->text(), pop->typeText);
  std::vector<int> landedAt;
  for (int f = 1; f <= 20 && pop->animStat == 3; ++f) {
    // The sound is named after the landing number as it was before the step, so the number is kept
    // here.
    const int before = pop->landingNo;
    frame();
    if (pop->landingNo != before) {
      landedAt.push_back(f);
      EXPECT_TRUE(playing("se_peta_" + std::to_string(before)));
    }
  }
  EXPECT_EQ(landedAt, (std::vector<int>{7, 14}));
  EXPECT_DOUBLE_EQ(pop->elements[1]->alpha(), 1);
  EXPECT_FALSE(pop->closeButton->visible());
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_TRUE(pop->closeButton->visible());
  EXPECT_EQ(pop->animStat, 5);
}

TEST_F(NoticeTest, PopInScaleAndTransparency) {
  auto el = game::MealNoticeElement::create();
  el->changeDisp(1);
  EXPECT_DOUBLE_EQ(el->alpha(), 0);
  el->startAnim();
  // With p = 1 - (1 - i/5)², the alpha is p and the scale is 1.2 - 0.2p. Step 1 gives p = 1 - 0.64
  // = 0.36 and a scale of 1.2 - 0.072 = 1.128.
  const std::vector<double> scales = {1.128, 1.072, 1.032, 1.008, 1.0};
  const std::vector<double> alphas = {0.36, 0.64, 0.84, 0.96, 1.0};
  for (int i = 0; i < 5; ++i) {
    el->play_loop();
    EXPECT_NEAR(el->scaleX(), scales[i], 1e-9);
    EXPECT_NEAR(el->alpha(), alphas[i], 1e-9);
  }
  EXPECT_EQ(el->animStat, 1);
  // The fifth step reaches the end values but keeps state 1; the state changes one call later.
  el->play_loop();
  EXPECT_EQ(el->animStat, 2);
  el->_delete();
}

TEST_F(NoticeTest, NothingToAnnounceClosesOnceTheCallbackIsSet) {
  open({});
  EXPECT_EQ(pop->dispNum, 0);
  for (int i = 0; i < 12; ++i) frame();
  EXPECT_TRUE(pop->isOpen()) << "no callback yet: the owner has not taken it over";
  int continued = 0;
  pop->setCallBackFunction([&] { ++continued; });
  // More frames run than the close needs, so a callback fired twice would show in the count.
  for (int i = 0; i < 12; ++i) frame();
  EXPECT_FALSE(pop->isOpen());
  EXPECT_EQ(continued, 1);
}

}  // namespace
