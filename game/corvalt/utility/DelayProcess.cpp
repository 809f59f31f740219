/*
 * Creates single steps and links them into chains.
 */
#include "game/corvalt/utility/DelayProcess.h"

#include <limits>

#include "game/corvalt/utility/Random.h"

namespace corvalt {

// Ids start at 1, so the 0 that newProcess() returns for an immediate call matches no entry.
DelayProcess::DelayProcess(std::uint32_t waitingFrame, Callback callback)
    : id(Random::rangeUint(1, std::numeric_limits<std::uint32_t>::max())),
      wait(waitingFrame == 0 ? 1 : waitingFrame),
      func(std::move(callback)) {}

std::shared_ptr<DelayProcess> DelayProcess::chain(std::uint32_t waitingFrame, Callback callback) {
  auto step = std::make_shared<DelayProcess>(waitingFrame, std::move(callback));
  // shared_from_this() needs this step to be owned by a shared_ptr already; otherwise it throws
  // std::bad_weak_ptr.
  step->prev = shared_from_this();
  next = step;
  return step;
}

}  // namespace corvalt
