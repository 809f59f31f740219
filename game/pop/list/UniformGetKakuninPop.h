#pragma once
// The uniform unlock confirmation (library symbol "UniformGetKakuninPop"), which turns into its
// own result view after the unlock. Bits: 1 close, 2 buy, 4 OK (result view only). The main
// screen re-checks the happy coins and unlocks on bit 2, then calls startGetEnshutsu.
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class MainScene;
class UniformMC;

class UniformGetKakuninPop : public BasePop {
 public:
  UniformGetKakuninPop();
  static std::shared_ptr<UniformGetKakuninPop> create();

  void _start(MainScene* mainScene, std::int32_t id, std::int32_t cost);
  void play_loop() {}
  void startGetEnshutsu();
  void _delete() override;

  std::int32_t targetId = 0;
  std::int32_t targetCost = 0;
  std::shared_ptr<UniformMC> uniformMC;

 private:
  void setText(const char* path, const std::string& text);
  void showPart(const char* path, bool on);
  std::string bonusPercent() const;

  MainScene* mainScene = nullptr;
};

}  // namespace game
