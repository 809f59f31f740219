#pragma once
// The uniform unlock confirmation (library symbol "UniformGetKakuninPop"), which turns into its
// own result view after the unlock. Bits: 1 close, 2 buy, 4 OK (result view only). The main
// screen re-checks the happy coins and unlocks on bit 2, then calls startGetEnshutsu.
#include <cstdint>
#include <memory>

#include "game/pop/list/GetKakuninPop.h"

namespace game {

class UniformData;
class UniformMC;

class UniformGetKakuninPop : public GetKakuninPop {
 public:
  UniformGetKakuninPop();
  static std::shared_ptr<UniformGetKakuninPop> create();

  void _start(MainScene* mainScene, std::int32_t id, std::int32_t cost);
  void startGetEnshutsu();
  void _delete() override;

  std::int32_t targetId = 0;
  std::int32_t targetCost = 0;
  std::shared_ptr<UniformMC> uniformMC;

 private:
  std::shared_ptr<const UniformData> data() const;
};

}  // namespace game
