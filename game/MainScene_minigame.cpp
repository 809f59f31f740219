// The main screen's side of the delivery run: its start dialog and row, the notice that a level
// has opened, and the end of the delivery story.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/common/MyUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/MiniGameReleasePop.h"
#include "game/pop/MiniGameStartPop.h"
#include "game/pop/StoryPop.h"
#include "game/system/SceneController.h"

namespace game {

void MainScene::showMiniGameStartPop() {
  openPop(
      SLOT_MINI_GAME_START, [] { return MiniGameStartPop::create(); },
      [](BasePop& pop) { static_cast<MiniGameStartPop&>(pop)._start(); });
}

void MainScene::showMiniGameReleasePop(std::int32_t level) {
  openPop(
      SLOT_MINI_GAME_RELEASE, [] { return MiniGameReleasePop::create(); },
      [level](BasePop& pop) { static_cast<MiniGameReleasePop&>(pop)._start(level); });
}

void MainScene::stepMiniGameStartPop(BasePop& pop) {
  static_cast<MiniGameStartPop&>(pop).play_loop();
}

bool MainScene::onMiniGameStartPop(BasePop& base, std::int32_t bits) {
  auto& pop = static_cast<MiniGameStartPop&>(base);
  auto se = [this](const char* name) {
    if (main && main->soundMaster) main->soundMaster->playSE(name);
  };
  if (bits & 1) {
    pop.closeCommon();
  } else if (bits & 2) {
    // The dialog offers Start only for an open level; the level is checked once more.
    if (!sm || !sm->isUnlockedMiniGameLevel(pop.dispLevel())) return false;
    se("se_button");
    sm->setMiniGameSelectLevel(pop.dispLevel());
    sm->dataSave();
    if (main && main->sceneController) main->sceneController->toScene("MiniGameScene");
    return true;
  } else if (bits & 4) {
    showHowToPlayPop(ConstantTag::BMP_HOW_TO_PLAY_MINIGAME);
  } else if (bits & 8) {
    pop.nextLevel();
  } else if (bits & 16) {
    pop.prevLevel();
  } else if ((bits & 32) && main && main->DEBUG_MODE && sm) {
    // The skip plays and pays a run without playing: a debugging aid only.
    se("se_money");
    sm->balanceMiniGameSkip(pop.dispLevel());
    pop.closeCommon();
    if (auto button = part(footerMC, "miniGameButton")) {
      if (auto notice = part<rt::DisplayObject>(button, "notice")) notice->setVisible(false);
      if (auto image = part<rt::DisplayObject>(button, "image")) MyUtil::meidoChange(*image, -0.5);
    }
    sm->updateExistsCanReceiveChallengePrize();
    checkChallengeButtonNotice();
  }
  return false;
}

bool MainScene::onMiniGameReleasePop(BasePop& pop, std::int32_t bits) {
  if (bits & 1) pop.closeCommon();
  return false;
}

bool MainScene::storyEndMiniGame(StoryPop& story) {
  if (sm) sm->setFinishedMinigameStory();
  showMiniGameReleasePop(ConstantTag::MINIGAME_LEVEL_EASY);
  story.quickClose();
  return false;
}

}  // namespace game
