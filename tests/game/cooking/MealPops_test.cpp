// The new-meal presentation, the meal list and the leave confirmation.
#include <gtest/gtest.h>

#include "game/Tables.h"
#include "game/clips/MealMC.h"
#include "game/clips/select/ExistMealElement.h"
#include "game/pop/CookingConfirmGoToMainPop.h"
#include "game/pop/CookingExistMealPop.h"
#include "game/pop/CookingNewEnshutsuPop.h"
#include "tests/game/cooking/CookingEnv.h"

namespace {

using game::CookingNewEnshutsuPop;

// Checks three cooking popups by calling their methods and reading their parts. The presentation
// takes meal ids off the front of a queue the test owns and steps through them with nextDisp(),
// the list shows six meals per facility page, and the confirmation shows the combo it is started
// with. Only the presentation has to be stepped frame by frame; the others are read right after
// _start().
struct PresentationTest : ::testing::Test {
  cookingtest::CookingEnv e;
  std::shared_ptr<CookingNewEnshutsuPop> pop;
  std::vector<std::int32_t> queue;
  void open(std::vector<std::int32_t> meals) {
    // The popup gets the address of this queue and removes ids from it, so the queue is a member
    // that outlives the call.
    queue = std::move(meals);
    pop = CookingNewEnshutsuPop::create();
    e.env.main->addChild(pop);
    pop->_start(nullptr, &queue);
  }
  // Steps frames (the popup's own loop as the owner calls it) until the buttons show.
  int untilButtons() {
    // Gives the number of frames waited, so a result above zero also proves that the buttons were
    // not there at once.
    return e.env.framesUntil([&] {
      pop->play_loop();
      return pop->stat_ == 3;
    });
  }
  std::string buttons() {
    // The names come in a fixed order with a space after each, so one string comparison covers
    // shown and hidden buttons alike.
    std::string s;
    if (pop->nextButton->visible()) s += "next ";
    if (pop->closeButton->visible()) s += "close ";
    if (pop->shareButton->visible()) s += "share ";
    return s;
  }
  void TearDown() override {
    if (pop) pop->_delete();
  }
};

TEST_F(PresentationTest, ThreeMealsStepWithNextAndEndWithClose) {
  open({3, 1, 5});
  EXPECT_EQ(pop->dispId, 3);
  EXPECT_EQ(queue, (std::vector<std::int32_t>{1, 5}));
  EXPECT_EQ(buttons(), "");
  ASSERT_GT(untilButtons(), 0);
  EXPECT_EQ(buttons(), "next share ");
  // The next meal starts with the buttons hidden again, so each step needs its own wait.
  pop->nextDisp();
  EXPECT_EQ(buttons(), "");
  EXPECT_EQ(pop->dispId, 1);
  ASSERT_GT(untilButtons(), 0);
  EXPECT_EQ(buttons(), "next share ");
  pop->nextDisp();
  EXPECT_EQ(pop->dispId, 5);
  ASSERT_GT(untilButtons(), 0);
  EXPECT_EQ(buttons(), "close share ");
  EXPECT_TRUE(queue.empty());
}

TEST_F(PresentationTest, OneMealShowsItsTextsAndCloseWithoutNext) {
  open({2});
  auto& t = *e.env.main->dataTables;
  EXPECT_EQ(pop->mealNameText->text(), t.getMealName(2));
  EXPECT_EQ(pop->fuwanIcon->currentFrame(), t.getMealFaceNo(2));
  EXPECT_EQ(pop->mealSpecText->text().find("/秒"), std::string::npos);
  // Half a second after the presentation ends the buttons come.
  ASSERT_GT(untilButtons(), 0);
  EXPECT_EQ(buttons(), "close share ");
}

struct MealListTest : ::testing::Test {
  cookingtest::CookingEnv e;
  std::shared_ptr<game::CookingExistMealPop> pop;
  void open(int unlocked, int facility) {
    // The stages are unlocked before the popup starts, as their number is the last page the arrows
    // may reach.
    e.unlockStages(unlocked);
    pop = game::CookingExistMealPop::create();
    e.env.main->addChild(pop);
    pop->_start(facility);
  }
  void TearDown() override {
    if (pop) pop->_delete();
  }
};

TEST_F(MealListTest, ArrowsByPageAndLimit) {
  struct Case {
    int unlocked, facility;
    bool right, left;
  };
  for (const Case c : {Case{1, 1, false, false}, Case{5, 3, true, true}, Case{5, 5, false, true}}) {
    if (pop) pop->_delete();
    open(c.unlocked, c.facility);
    EXPECT_TRUE(pop->isOpen());
    EXPECT_EQ(pop->rightButton->visible(), c.right) << c.unlocked << "/" << c.facility;
    EXPECT_EQ(pop->leftButton->visible(), c.left) << c.unlocked << "/" << c.facility;
    // Six meals to a page: facility 3 starts at 6 * 2 + 1 = 13, facility 5 at 25.
    EXPECT_EQ(pop->cells[1]->mealId, 6 * (c.facility - 1) + 1);
  }
  // The popup of the last case is still open on page 5 of 5. One page back, the sixth cell holds
  // meal 6 * 3 + 6 = 24.
  pop->nextLPage();
  EXPECT_EQ(pop->page, 5) << "the limit holds";
  pop->prevPage();
  EXPECT_EQ(pop->page, 4);
  EXPECT_EQ(pop->cells[6]->mealId, 24);
  EXPECT_NE(pop->titleText->text().find(" メニュー"), std::string::npos);
}

TEST_F(MealListTest, FacilityZeroDoesNotOpenAndCellsShowLockState) {
  open(1, 0);
  EXPECT_FALSE(pop->isOpen());
  e.sm().changeMealUnlock(2);
  e.sm().addMealStock(2);
  // The same popup can be started again after the refused start, and now reads the changed state.
  pop->_start(1);
  EXPECT_EQ(pop->cells[1]->nameText->text(), "？？？");
  EXPECT_EQ(pop->cells[1]->numText->text(), "0");
  EXPECT_EQ(pop->cells[2]->nameText->text(), e.env.main->dataTables->getMealName(2));
  EXPECT_EQ(pop->cells[2]->numText->text(), std::to_string(e.sm().getMealStock(2)));
  // A locked meal is tinted by a colour offset, while an unlocked one keeps its own colours.
  EXPECT_NE(pop->cells[1]->meal->colorTransform().redOffset, 0);
  EXPECT_EQ(pop->cells[2]->meal->colorTransform().redOffset, 0);
  // Cells fill rows left to right, two columns.
  EXPECT_DOUBLE_EQ(pop->cells[2]->x(), 270);
  EXPECT_DOUBLE_EQ(pop->cells[3]->y(), 260);
}

TEST(LeaveConfirmTest, ShowsTheCombo) {
  cookingtest::CookingEnv e;
  auto pop = game::CookingConfirmGoToMainPop::create();
  e.env.main->addChild(pop);
  pop->_start(9);
  EXPECT_EQ(pop->comboText->text(), "9コンボ");
  EXPECT_TRUE(pop->isOpen());
  // There is no fixture here, so the test deletes the popup itself.
  pop->_delete();
}

}  // namespace
