// The dress-up chooser from the footer, the discard confirmation's two answers over a dress-up,
// and the benefits notice whose close saves and enters the main screen again.
#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/lib/Pro.h"
#include "game/pop/KisekaeBenefitsPop.h"
#include "game/pop/KisekaeCloseKakuninPop.h"
#include "game/pop/KisekaeModeSelectPop.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::KisekaeCloseKakuninPop;
using game::KisekaeModeSelectPop;
using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

// Starts the main screen with everything open, past its opening, so that dialogs can be shown
// straight away. The clips are registered before the scene starts.
struct KisekaeDialogsTest : ::testing::Test {
  MainSceneEnv e;
  MainScene* scene = nullptr;
  KisekaeDialogsTest() {
    game::registerGachaClips(rt::Library::instance());
    e.preset(Preset::AllOpen);
    e.env.registerScene("MainScene");
    scene = &e.start();
    e.pastOpening();
  }
  // Gives null both for an empty slot and for one holding another type of dialog, so callers
  // assert the result before using it.
  template <class P>
  std::shared_ptr<P> popAt(MainScene::Slot slot) {
    return std::dynamic_pointer_cast<P>(scene->pop(slot));
  }
  // Puts the finger down at the centre of the target's stage bounds and leaves it there: x 100
  // with width 40 presses at 120. The caller has to lift it again with pointerUp.
  void press(const std::shared_ptr<rt::DisplayObject>& target) {
    auto b = target->getBounds(e.env.main->stage());
    e.env.driver.pointerDown(b.x + b.width / 2, b.y + b.height / 2);
  }
};

TEST_F(KisekaeDialogsTest, TheChooserOpensFromTheFooterAndItsBackgroundLeavesOnceOpen) {
  e.tap("footerMC.kisekaeModeSelectButton");
  e.frames(1);
  auto chooser = popAt<KisekaeModeSelectPop>(MainScene::SLOT_KISEKAE_MODE_SELECT);
  ASSERT_TRUE(chooser);
  // During the opening the background starts no close.
  e.tapOn(chooser->haikei);
  e.frames(1);
  // The tap came one frame after the opening, so it must have been ignored and not kept for later.
  EXPECT_TRUE(chooser->isOpen());
  // Lets the opening finish; from here the same tap does close the chooser.
  e.frames(4);
  e.shot("kisekaeModeSelectPop");
  e.tapOn(chooser->haikei);
  e.frames(6);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_KISEKAE_MODE_SELECT));
}

// The first row records where the choices stand and the later rows are measured against it. Footer
// adjustment and no-ads mode add up: 80 from adjY plus 80 without ads gives 160.
TEST_F(KisekaeDialogsTest, TheChoicesFollowTheFooterDown) {
  const struct {
    std::int32_t adjY;
    bool noAds;
    double shift;
  } rows[] = {{0, false, 0}, {80, false, 80}, {80, true, 160}};
  std::vector<double> placed;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shift);
    e.env.main->adjY = row.adjY;
    // Nothing in the loop turns no-ads mode off again, so the row that needs it has to come last.
    if (row.noAds) e.ads().enableNoAdsMode();
    scene->showKisekaeModeSelectPop();
    auto chooser = popAt<KisekaeModeSelectPop>(MainScene::SLOT_KISEKAE_MODE_SELECT);
    ASSERT_TRUE(chooser);
    const std::vector<double> ys{chooser->icon1->y(), chooser->icon2->y(), chooser->hitArea1->y(),
                                 chooser->hitArea2->y()};
    if (placed.empty()) placed = ys;
    for (std::size_t k = 0; k < ys.size(); ++k) EXPECT_DOUBLE_EQ(ys[k] - placed[k], row.shift) << k;
    // Frees the slot, so that the next round builds a new chooser that lays itself out with the
    // new values.
    chooser->quickClose();
    e.frames(1);
  }
}

// Runs four rounds, staying and leaving for both the skin and the cafe dress-up, with the chooser
// open underneath as in play.
TEST_F(KisekaeDialogsTest, TheDiscardConfirmationStaysOrLeavesWithoutKeeping) {
  for (auto target : {MainScene::SLOT_KISEKAE_SKIN, MainScene::SLOT_KISEKAE_CAFE}) {
    for (bool leave : {false, true}) {
      SCOPED_TRACE(std::to_string(target) + (leave ? " leave" : " stay"));
      scene->showKisekaeModeSelectPop();
      if (target == MainScene::SLOT_KISEKAE_SKIN)
        scene->showKisekaeSkinPop();
      else
        scene->showKisekaeCafePop();
      // Kept in a local because the dress-up is still inspected after its slot has been emptied.
      auto dressUp = scene->pop(target);
      ASSERT_TRUE(dressUp);
      e.frames(8);
      // Closed by hand so that a banner seen later can only have been brought back by the answer.
      e.ads().closeFooter();
      // The slot passed in tells the confirmation which dress-up the answer applies to.
      scene->showKisekaeCloseKakuninPop(target);
      auto confirm = popAt<KisekaeCloseKakuninPop>(MainScene::SLOT_KISEKAE_CLOSE_KAKUNIN);
      ASSERT_TRUE(confirm);
      e.frames(8);
      if (leave && target == MainScene::SLOT_KISEKAE_CAFE) e.shot("kisekaeCloseKakuninPop");
      // The answer is taken on the press, before the finger lifts.
      press(leave ? confirm->okButton : confirm->closeButton);
      e.env.driver.advanceMs(2);
      e.frames(1);
      // Staying brings the chooser back to or keeps it in the open state; leaving closes it. An
      // empty slot counts as closed.
      EXPECT_EQ(bool(scene->pop(MainScene::SLOT_KISEKAE_MODE_SELECT)) &&
                    scene->pop(MainScene::SLOT_KISEKAE_MODE_SELECT)->isOpen(),
                !leave);
      // Leaving the cafe dress-up brings the banner back; leaving the skin one does not.
      EXPECT_EQ(e.ads().isShownFooter(), leave && target == MainScene::SLOT_KISEKAE_CAFE);
      // Ends the press begun above, so the next round does not start with a finger down.
      e.env.driver.pointerUp(0, 0);
      e.frames(14);
      EXPECT_FALSE(scene->pop(MainScene::SLOT_KISEKAE_CLOSE_KAKUNIN));
      // Left without its decision bit: the dress-up closed, nothing written.
      EXPECT_EQ(bool(scene->pop(target)), !leave);
      EXPECT_EQ(dressUp->buttonFlg, 0);
      // Leave the slots empty for the next round.
      if (dressUp->isOpen()) dressUp->quickClose();
      if (auto c = scene->pop(MainScene::SLOT_KISEKAE_MODE_SELECT)) c->quickClose();
      e.frames(2);
    }
  }
}

TEST_F(KisekaeDialogsTest, TheBenefitsNoticeSavesAndEntersTheMainScreenOnClose) {
  scene->showKisekaeBenefitsPop();
  // The flag is set as soon as the notice is shown, before it is closed.
  EXPECT_EQ(e.env.main->pro->titleSceneToMainScene, 1);
  auto notice = scene->pop(MainScene::SLOT_KISEKAE_BENEFITS);
  ASSERT_TRUE(notice);
  e.frames(8);
  e.shot("kisekaeBenefitsPop");
  e.tapOn(notice->find<rt::DisplayObject>("mc_dialog.closeButton"));
  // Closing takes a number of frames to reach the main screen; the limit of 200 keeps a failure
  // from running on, and the next check reports it.
  e.env.framesUntil([&] { return e.env.sc->getStartClass() == "MainScene"; }, 200);
  EXPECT_EQ(e.env.sc->getStartClass(), "MainScene");
  // Read from the store and not from the status manager, so it shows that the save took place.
  EXPECT_TRUE(e.env.store->data.get("isFinishedOpTutorial"));
}

}  // namespace

namespace {

// Stands outside the fixture because it needs the first-run preset, where the opening tutorial is
// not finished yet.
TEST(KisekaeBenefitsFromTheStory, TheOpeningTutorialsEndOpensTheNoticeOverTheStory) {
  MainSceneEnv e;
  game::registerGachaClips(rt::Library::instance());
  e.preset(Preset::FirstRun);
  e.env.registerScene("MainScene");
  auto& scene = e.start();
  e.pastOpening();
  scene.showStory("main_tutorial");
  auto story = scene.pop(MainScene::SLOT_STORY);
  ASSERT_TRUE(story);
  e.frames(12);
  // Stands in for the button that ends the story; the scene reacts to the bit over the following
  // frames.
  story->buttonFlg = 2;
  e.env.framesUntil([&] { return bool(scene.pop(MainScene::SLOT_KISEKAE_BENEFITS)); }, 100);
  ASSERT_TRUE(scene.pop(MainScene::SLOT_KISEKAE_BENEFITS));
  EXPECT_TRUE(e.sm().isFinishedOpTutorial);
  // The story is not closed by the notice, which lies on top of it.
  EXPECT_TRUE(story->isOpen());
  EXPECT_EQ(e.env.main->pro->titleSceneToMainScene, 1);
}

}  // namespace
