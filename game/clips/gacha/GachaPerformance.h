#pragma once
// The staged capsule draw, placed above its host's result grid (the gacha screen and the
// tutorial draw): the machine scene waits for a tap, turns and drops the capsules, then each
// prize is revealed with its picture, name, rank bar and a new mark, one tap each, with a skip.
// It reads the prizes from the main screen's prize slots and the new marks from the host's
// result grid, changes no game state, and at its end hides itself and calls the host back.
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

namespace game {

class Main;
class MainScene;
class KisekaeContainerElementMC;

class GachaPerformance : public rt::MovieClip {
 public:
  enum Step : std::int32_t {
    ANIM_END = 0,
    STEP_OP = 1,
    STEP_TAP_TAIKI_1 = 2,
    STEP_BACK_ANIM = 3,
    STEP_GACHA_ITEM_DISP = 4,
    STEP_TAP_TAIKI_2 = 5,
  };

  GachaPerformance();
  static std::shared_ptr<GachaPerformance> create();

  void _start(MainScene* mainScene, std::function<void()> endPerformanceCallBack,
              bool isTrial = false);
  // gachaType: the series type (1 puts the machine's lid and body on their second frame).
  void initialize(std::int32_t gachaType);
  void play_loop();
  void tapAction();
  void skipPerformance();
  void _delete();

  // The machine scene's mode for the draw's best prize outside slot 10 and a roll r of 1..100:
  // 1 plain, 2 with the baby, 3 the rare cast. The tutorial draw is always 1.
  static std::int32_t chooseMode(bool isSR, bool isR, bool isTrial, std::int32_t r);

  Main* main;
  MainScene* mainScene = nullptr;
  std::function<void()> endPerformanceCallBack;
  bool isTrial = false;
  std::int32_t gachaType = 0;
  bool isJuren = false;
  std::int32_t performanceCnt = 0;
  std::int32_t performanceCntMax = 1;
  std::int32_t delayCnt = 0;
  std::int32_t animStat = ANIM_END;
  // The mode of the last initialize.
  std::int32_t mode = 1;

  std::shared_ptr<rt::MovieClip> skipButton;
  std::shared_ptr<rt::MovieClip> tapDummy;
  std::shared_ptr<rt::MovieClip> gachaAnim1;
  std::shared_ptr<rt::MovieClip> gachaAnim2;
  std::shared_ptr<KisekaeContainerElementMC> gachaItem;
  std::shared_ptr<rt::MovieClip> rankBar;
  std::shared_ptr<rt::Bitmap> rankBarBitmap;

 private:
  void resetDisp(bool isSR, bool isR);
  void nextGachaItemDisp();
  void updateGachaAnim2(std::int32_t slot);
  void endPerformance();
  void playSE(const char* name);
  void stopSE(const char* name);
  template <class T = rt::MovieClip>
  std::shared_ptr<T> part(const char* path) const {
    return find<T>(path);
  }
};

}  // namespace game
