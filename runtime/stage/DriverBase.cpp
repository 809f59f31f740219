/*
 * Builds a run's shared parts in order: the loop comes first, so it is already RunLoop::current()
 * when the stage is constructed.
 */
#include "runtime/stage/DriverBase.h"

#include "runtime/app/NativeApplication.h"
#include "runtime/display/FrameStep.h"

namespace rt {

void DriverBase::start(std::shared_ptr<Clock> clock, double fps, double stageWidth,
                       double stageHeight) {
  loop_ = std::make_unique<RunLoop>(std::move(clock), fps);
  stage_ = make<Stage>(stageWidth, stageHeight);
  NativeApplication::nativeApplication().reset();
  FrameStep::instance().install(*loop_);
}

}  // namespace rt
