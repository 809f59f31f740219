#include "game/TitleScene.h"

#include "game/Main.h"
#include "game/lib/ConstantTag.h"
#include "game/pop/SharePop.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/system/MainShori.h"
#include "game/system/MyClickManager.h"
#include "game/system/SysUtil.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

TitleScene::TitleScene() {
  verText = find<rt::TextField>("verText");
  shareButton = find<rt::DisplayObjectContainer>("shareButton");
}

std::shared_ptr<TitleScene> TitleScene::create() {
  return rt::Library::instance().create<TitleScene>("TitleScene");
}

void TitleScene::_start() {
  BaseScene::_start();
  if (shareButton && main && main->myClickManager)
    main->myClickManager->addEventListener(shareButton,
                                           [this](rt::MouseEvent&) { buttonFlg |= 8; });
  if (verText) verText->setText("Ver:" + MainShori::vNo);
}

void TitleScene::play_loop() {
  const auto bits = buttonFlg;
  buttonFlg = 0;
  if ((bits & 8) && !sharePop) {
    sharePop = SharePop::create();
    addChild(sharePop);
    sharePop->_start(ConstantTag::SHARE_TAG_TITLE);
  }
  pollSharePop();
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

void TitleScene::pollSharePop() {
  if (!sharePop) return;
  if (!sharePop->isOpen()) {
    auto pop = std::move(sharePop);
    sharePop.reset();
    pop->_delete();
    if (pop->parent()) pop->parent()->removeChild(pop.get());
    return;
  }
  sharePop->play_loop();
  const auto flg = sharePop->buttonFlg;
  sharePop->buttonFlg = 0;
  if (flg & 1) {
    sharePop->closeCommon();
  } else if (flg & 2) {
    // The dialog stays open: the player may share again or close.
    SysUtil::openShare(sharePop->shareTextValue(), sharePop->shareBitmapData);
  }
}

void TitleScene::_delete() {
  if (sharePop) {
    sharePop->_delete();
    sharePop.reset();
  }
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
