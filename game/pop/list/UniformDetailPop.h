#pragma once
// A uniform's preview (library symbol "UniformDetailPop"): the five friends wearing it, each in
// the items the uniform gives their own type, with its name and description. Bit 1 closes it.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/pop/BasePop.h"

namespace game {

class CharacterBase;

class UniformDetailPop : public BasePop {
 public:
  UniformDetailPop();
  static std::shared_ptr<UniformDetailPop> create();

  // 0 leaves the popup closed.
  void _start(std::int32_t uniformId);
  // The friends are not stepped: they stand still in their idle pose.
  void play_loop() {}
  void _delete() override;

  // Slots 1 to 5 (slot 0 spare): staff types 2 to 6.
  std::vector<std::shared_ptr<CharacterBase>> friends;
  std::int32_t dispUniformId = 0;
};

}  // namespace game
