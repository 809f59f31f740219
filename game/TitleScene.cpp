#include "game/TitleScene.h"

#include "game/Main.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MainShori.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/assets/Library.h"

namespace game {

TitleScene::TitleScene() { verText = find<rt::TextField>("verText"); }

std::shared_ptr<TitleScene> TitleScene::create() {
  return rt::Library::instance().create<TitleScene>("TitleScene");
}

void TitleScene::_start() {
  BaseScene::_start();
  if (verText) verText->setText("Ver:" + MainShori::vNo);
  // No idle or resume interstitial on the title; the house full-screen ad shows at the first
  // title after start and after each reboot.
  if (AdManager* ads = main ? main->adManager.get() : nullptr) {
    ads->setHouchiOn(false);
    ads->setChudanFukkiOn(false);
    if (ads->zengamenCnt == 0) ads->showJishaZengamen();
  }
}

void TitleScene::play_loop() {
  if (!gameEndConfirmPop) return;
  if (!gameEndConfirmPop->isOpen()) {
    deleteGameEndConfirmPop();
    return;
  }
  gameEndConfirmPop->play_loop();
  const auto flg = gameEndConfirmPop->buttonFlg;
  gameEndConfirmPop->buttonFlg = 0;
  if (flg & 1) {
    gameEndConfirmPop->closeCommon();
  } else if (flg & 2) {
    // The exit path suspends first, so play time and the last launch are kept.
    if (main && main->mainShori)
      main->mainShori->exit();
    else
      rt::NativeApplication::nativeApplication().exit(0);
  }
}

void TitleScene::_remove() { leaveQuietly(); }

void TitleScene::_delete() {
  deleteGameEndConfirmPop();
  BaseScene::_delete();
}

void TitleScene::onBackKey() {
  if (gameEndConfirmPop) return;
  gameEndConfirmPop = GameEndConfirmPop::create();
  addChild(gameEndConfirmPop);
  gameEndConfirmPop->_start();
}

void TitleScene::deleteGameEndConfirmPop() {
  if (!gameEndConfirmPop) return;
  auto pop = std::move(gameEndConfirmPop);
  gameEndConfirmPop.reset();
  pop->_delete();
  if (pop->parent()) pop->parent()->removeChild(pop.get());
}

}  // namespace game
