/*
 * Measures time since a past epoch moment, with negative results cut to 0.
 */
#include "game/corvalt/utility/TimeUtil.h"

#include "runtime/stage/RunLoop.h"

namespace corvalt {

double TimeUtil::getElapsedTime(double prevTime) {
  if (prevTime < 0) return 0;
  const double elapsed = rt::nowEpochMs() - prevTime;
  return elapsed < 0 ? 0 : elapsed;
}

}  // namespace corvalt
