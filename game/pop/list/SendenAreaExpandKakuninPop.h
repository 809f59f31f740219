#pragma once
// The advertising-area confirmation (library symbol "SendenAreaExpandKakuninPop"), which turns
// into its own result view after the purchase. Bits: 1 close, 2 buy, 4 OK (result view only).
// The main screen makes the purchase on bit 2 and then calls startGetEnshutsu.
#include <array>
#include <cstdint>
#include <memory>

#include "game/pop/list/GetKakuninPop.h"
#include "runtime/display/Bitmap.h"

namespace game {

class Customer;

class SendenAreaExpandKakuninPop : public GetKakuninPop {
 public:
  SendenAreaExpandKakuninPop();
  static std::shared_ptr<SendenAreaExpandKakuninPop> create();

  void _start(MainScene* mainScene, std::int32_t level, double cost);
  void startGetEnshutsu();
  void _delete() override;

  std::int32_t targetLevel = 1;
  double targetCost = 0;
  // The two customer types the area brings, still figures (slot 0 spare).
  std::array<std::shared_ptr<Customer>, 3> customers{};
  // The area's picture, from the shared cache, at the origin of the picture holder.
  std::shared_ptr<rt::Bitmap> areaBitmap;

 private:
  double bonusRate() const;
};

}  // namespace game
