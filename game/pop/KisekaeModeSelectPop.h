#pragma once
// The dress-up chooser (library symbol "KisekaeModeSelectPop"): the character dress-up or the
// cafe dress-up, or a tap on the background to leave. Bits: 1 leave, 2 character, 4 cafe.
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class MainScene;

class KisekaeModeSelectPop : public BasePop {
 public:
  KisekaeModeSelectPop();
  static std::shared_ptr<KisekaeModeSelectPop> create();

  void _start(MainScene* mainSceneTemp);
  void play_loop() {}
  void onCloseButton() { buttonFlg |= 1; }
  void onKisekaeSkin() { buttonFlg |= 2; }
  void onKisekaeCafe() { buttonFlg |= 4; }
  void _delete() override;

  MainScene* mainScene = nullptr;
  std::shared_ptr<rt::MovieClip> haikei, hitArea1, hitArea2, icon1, icon2;
};

}  // namespace game
