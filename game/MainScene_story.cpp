// The story's side of the main screen: the story player's slot with what the end of each story
// leads to, the ending card's slot, the stories of the entry chain and the ending after the
// last advertising area. The player calls back into the screen for the header hand-over.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/TutorialFukidashi.h"
#include "game/corvalt/core/Log.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/EndingPop.h"
#include "game/pop/StoryPop.h"
#include "game/pop/list/ListPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/SysUtil.h"

namespace game {

// Tested in this order once the replay case is out of the way; a tag no row names closes.
const std::vector<MainScene::StoryEnd> MainScene::STORY_ENDS = {
    {"story_start1", false, &MainScene::storyEndClose},
    {"main_tutorial", false, &MainScene::storyEndMainTutorial},
    {"uniform_story", false, &MainScene::storyEndUniform},
    {"miniGame_story", false, &MainScene::storyEndMiniGame},
    {"advertize_story", false, &MainScene::storyEndAdvertize},
    {"ending", false, &MainScene::storyEndEnding},
    {"gacha_story", false, &MainScene::storyEndGacha},
    {"story_start", true, &MainScene::storyEndReload},
};

void MainScene::showStory(const std::string& tag, bool isBackNumber, std::int32_t facility,
                          std::function<void()> closeCallBack) {
  openPop(
      SLOT_STORY, [isBackNumber] { return StoryPop::create(isBackNumber); },
      [this, tag, facility, cb = std::move(closeCallBack)](BasePop& pop) {
        auto& story = static_cast<StoryPop&>(pop);
        auto self = std::dynamic_pointer_cast<StoryPopCaller>(shared_from_this());
        // The opening story sets its own close callback; a chain's callback comes after.
        if (cb) story.setCallBackFunction(cb);
        story._start(self, tag, facility);
      });
}

void MainScene::showFacilityStoryPop(std::int32_t facility, bool isBackNumber) {
  showStory(ConstantTag::SCENARIO_STORY_START + std::to_string(facility), isBackNumber, facility);
}

void MainScene::showEndingStory() { showStory(ConstantTag::SCENARIO_ENDING); }

void MainScene::showGachaStory() { showStory(ConstantTag::SCENARIO_GACHA_TUTORIAL); }

void MainScene::showMiniGameStory() { showStory(ConstantTag::SCENARIO_MINIGAME_STORY); }

void MainScene::setListCloseStory() {
  // The delivery story is due first, then the capsule story.
  if (!sm || !listPop) return;
  void (MainScene::*story)() = nullptr;
  if (sm->needsShowMiniGameStory())
    story = &MainScene::showMiniGameStory;
  else if (sm->needsShowGachaTutorial())
    story = &MainScene::showGachaStory;
  if (!story) return;
  if (auto finger = part<rt::DisplayObject>(footerMC, "tutorialFinger")) finger->setVisible(false);
  std::weak_ptr<MainScene> weak = std::static_pointer_cast<MainScene>(shared_from_this());
  listPop->setCallBackFunction([weak, story] {
    auto self = weak.lock();
    if (!self) return;
    ((*self).*story)();
    if (self->tutorialFukidashi) self->tutorialFukidashi->open();
    self->tutorialFooter();
    self->tutorialHeader();
  });
}

void MainScene::stepStoryPop(BasePop& pop) { static_cast<StoryPop&>(pop).play_loop(); }

bool MainScene::onStoryPop(BasePop& pop, std::int32_t bits) {
  auto& story = static_cast<StoryPop&>(pop);
  if (bits & 1) {
    story.nextTalk();
  } else if (bits & 2) {
    if (main && main->soundMaster) main->soundMaster->playSE("se_button");
    story.kyoseiConverSationEnd();
    if (sm) sm->bgmUpdate();
  }
  story.buttonFlg = 0;
  if (!story.conversatinonEndFlg) return false;
  // Held: the end may reload the scene, which disposes of the slot.
  auto keep = pops[SLOT_STORY];
  const bool left = storyEndDispatch(story);
  story.conversatinonEndFlg = false;
  return left;
}

bool MainScene::storyEndDispatch(StoryPop& story) {
  if (story.isBackNumber()) return storyEndClose(story);
  const std::string& tag = story.playScenarioTag;
  for (const auto& end : STORY_ENDS) {
    const bool match = end.prefix ? tag.rfind(end.tag, 0) == 0 : tag == end.tag;
    if (match) return (this->*end.action)(story);
  }
  corvalt::Log::logWarning("MainScene", "The end of the story \"" + tag + "\" leads nowhere.");
  return storyEndClose(story);
}

bool MainScene::storyEndClose(StoryPop& story) {
  story.closeCommon();
  return false;
}

bool MainScene::storyEndMainTutorial(StoryPop& story) {
  if (sm) sm->setFinishedOpTutorial();
  story.pictureInvisible();
  // The story stays open beneath the dress-up benefits notice, whose close saves and reloads
  // the screen; the reload weighs the bonuses as on arrival from the title.
  showKisekaeBenefitsPop();
  return false;
}

bool MainScene::storyEndGacha(StoryPop&) {
  // The story stays open beneath the first draw until its opening has covered the screen.
  showGachaTrialPop();
  return false;
}

bool MainScene::storyEndUniform(StoryPop& story) {
  if (sm) sm->setFinishedUniformStory();
  return storyEndClose(story);
}

bool MainScene::storyEndAdvertize(StoryPop& story) {
  if (sm) sm->setFinishedAdvertizeStory();
  return storyEndClose(story);
}

bool MainScene::storyEndEnding(StoryPop&) {
  // The story stays open behind the card.
  showEndingPop();
  if (main && main->adManager) main->adManager->closeFooter();
  return false;
}

bool MainScene::storyEndReload(StoryPop&) {
  saveAndGo("MainScene");
  return true;
}

void MainScene::showEndingPop(std::function<void()> closeCallBack) {
  if (sm) sm->setIsFinishedEndingPop();
  if (main && main->pro) main->pro->isGurdInterStatial = true;
  std::weak_ptr<MainScene> weak = std::static_pointer_cast<MainScene>(shared_from_this());
  const bool opened = openPop(
      SLOT_ENDING, [] { return EndingPop::create(); },
      [weak, cb = std::move(closeCallBack)](BasePop& pop) {
        // The floor runs again when the card closes without a reload.
        pop.setCallBackFunction([weak, cb] {
          if (auto self = weak.lock()) self->_isAreaPlayLoop = true;
          if (cb) cb();
        });
        static_cast<EndingPop&>(pop)._start();
      });
  if (!opened) return;
  if (listPop && listPop->isOpen()) listPop->quickClose();
  _isAreaPlayLoop = false;
}

bool MainScene::onEndingPop(BasePop& pop, std::int32_t bits) {
  auto& card = static_cast<EndingPop&>(pop);
  if (bits & 1) {
    auto* story = dynamic_cast<StoryPop*>(pops[SLOT_STORY].get());
    if (story && !story->isBackNumber()) {
      saveAndGo("MainScene");
      return true;
    }
    card.closeCommon();
  } else if (bits & 2) {
    SysUtil::showSavedPicture(card, SysUtil::openShare(card.shareMassage, card.shareBitmapData));
  }
  return false;
}

void MainScene::readyOpeningStory() {
  if (!sm) return;
  // At most one story per start, the first due.
  if (sm->needsShowUniformTutorialStory())
    isReadyUniformTutorialStory = true;
  else if (sm->needsShowMiniGameStory())
    isReadyMiniGameTutorialStory = true;
  else if (sm->needsShowAdvertizeTutorialStory())
    isReadyAdvertizeTutorialStory = true;
  else if (sm->needsShowGachaTutorial())
    isReadyGachaTutorialStory = true;
  else if (sm->needsShowEnding())
    isReadyEndingPop = true;
}

bool MainScene::checkOpeningStory() {
  std::weak_ptr<MainScene> weak = std::static_pointer_cast<MainScene>(shared_from_this());
  auto next = [weak] {
    if (auto self = weak.lock()) self->checkOpeningPop();
  };
  const std::pair<bool*, const std::string*> stories[] = {
      {&isReadyUniformTutorialStory, &ConstantTag::SCENARIO_UNIFORM_TUTORIAL},
      {&isReadyMiniGameTutorialStory, &ConstantTag::SCENARIO_MINIGAME_STORY},
      {&isReadyAdvertizeTutorialStory, &ConstantTag::SCENARIO_ADVERTIZE_TUTORIAL},
      {&isReadyGachaTutorialStory, &ConstantTag::SCENARIO_GACHA_TUTORIAL}};
  for (const auto& [ready, tag] : stories) {
    if (!*ready) continue;
    *ready = false;
    showStory(*tag, false, 0, next);
    return true;
  }
  if (isReadyEndingPop) {
    isReadyEndingPop = false;
    showEndingPop(next);
    return true;
  }
  return false;
}

bool MainScene::storyShowHowToPlay(const std::string& tag) {
  showHowToPlayPop(tag, true);
  return pops[SLOT_HOW_TO_PLAY] != nullptr;
}

void MainScene::storyHeaderStart() {
  auto* story = dynamic_cast<StoryPop*>(pops[SLOT_STORY].get());
  if (!story || !story->listHeader || !headerTop || headerTop->parent() != this) return;
  story->listHeader->addChild(headerTop);
}

void MainScene::storyHeaderEnd() { putHeaderTopBack(); }

}  // namespace game
