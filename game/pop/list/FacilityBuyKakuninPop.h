#pragma once
// The facility purchase confirmation (library symbol "FacilityBuyKakuninPop"): the facility as
// a silhouette, its price and the name hidden. Bits: 1 close, 2 buy.
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"
#include "runtime/display/Bitmap.h"

namespace game {

class MainScene;

class FacilityBuyKakuninPop : public BasePop {
 public:
  FacilityBuyKakuninPop();
  static std::shared_ptr<FacilityBuyKakuninPop> create();

  void _start(MainScene* mainScene, std::int32_t id, double cost);
  void play_loop() {}
  void _delete() override;

  std::int32_t targetId = 0;
  double targetCost = 0;
  // The facility's small picture from the shared cache, shown as a silhouette.
  std::shared_ptr<rt::Bitmap> facilityBitmap;

 private:
  MainScene* mainScene = nullptr;
};

// The presentation of a bought facility (library symbol "FacilityBuyEnshutsuPop"): the main
// character and a box, then the facility's big picture and name, then, after its close button
// (bit 1, answered with startCutIn), the story cut-in. It is never closed by a bit: it rests
// after the cut-in until the main screen is rebuilt.
class FacilityBuyEnshutsuPop : public BasePop {
 public:
  static constexpr std::int32_t ANIM_END = 0;
  static constexpr std::int32_t ANIM_OP = 1;
  static constexpr std::int32_t ANIM_RESULT_ANIM = 2;
  static constexpr std::int32_t ANIM_BUTTON_TAIKI = 3;
  static constexpr std::int32_t ANIM_CUTIN = 4;

  FacilityBuyEnshutsuPop();
  static std::shared_ptr<FacilityBuyEnshutsuPop> create();

  void _start(MainScene* mainScene, std::int32_t facilityId);
  void openEnd() override;
  void play_loop();
  void startCutIn();
  void _delete() override;

  std::int32_t dispFacilityId = 0;
  std::int32_t animStat = ANIM_END;
  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<rt::MovieClip> ensyutuMC;
  std::shared_ptr<rt::MovieClip> resultMC;
  std::shared_ptr<rt::MovieClip> storyCutIn;
  // The facility's big picture from the shared cache, in the result.
  std::shared_ptr<rt::Bitmap> facilityBitmap;

 private:
  MainScene* mainScene = nullptr;
};

}  // namespace game
