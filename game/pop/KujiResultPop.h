#pragma once
// The lottery's result (library symbol "KujiResultPop"), full screen with no open or close
// animation: the drum drops in and rolls, a fade cover hides the switch, and the three prizes
// are revealed with their pictures, "N等" texts and a turning light behind a first prize. It
// grants nothing. Bits: 1 close (shown only once revealed), 2 skip (no-ads mode only).
#include <array>
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"
#include "runtime/display/Bitmap.h"

namespace game {

class MainScene;

class KujiResultPop : public BasePop {
 public:
  static constexpr std::int32_t ELEMENT_NUM = 3;
  // 0 drop, 1 pause, 2 roll, 3 fade, 4 shown.
  enum Anim : std::int32_t { ANIM_DROP = 0, ANIM_PAUSE, ANIM_ROLL, ANIM_FADE, ANIM_SHOWN };

  KujiResultPop();
  static std::shared_ptr<KujiResultPop> create();

  // kujiPrizeVecTemp: slots 1..3 the prize ranks 1..4; gachaType 1 normal, 2 lucky.
  void _start(MainScene* mainSceneTemp, const std::array<std::int32_t, 4>& kujiPrizeVecTemp,
              std::int32_t gachaType);
  void openCommon(bool isSE = true) override;
  void closeCommon(bool isSE = true) override;
  void play_loop();
  void skipAnimation();
  void rectanStart();
  void rectanStop();
  void _delete() override;

  MainScene* mainScene = nullptr;
  std::shared_ptr<rt::MovieClip> closeButton, skipButton, adDummy, animationMC;
  std::shared_ptr<rt::MovieClip> garapon, fade, logo, kirakira;
  std::array<std::shared_ptr<rt::MovieClip>, ELEMENT_NUM + 1> balls, lights, elements;
  std::array<std::shared_ptr<rt::Bitmap>, ELEMENT_NUM + 1> elementBitmap;
  std::int32_t animStat = ANIM_DROP;
  std::int32_t fadeStep = 0;
  std::int32_t delayCnt = 0;
  std::int32_t garaponDefY = 0;

 private:
  void stopSE(const char* name);
  void reveal();
};

}  // namespace game
