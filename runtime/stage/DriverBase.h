#pragma once
// What the headless and the window driver share: the run loop, the stage and the root
// object on it, set up the same way.
#include <memory>
#include <utility>

#include "runtime/display/Stage.h"
#include "runtime/stage/Clock.h"
#include "runtime/stage/RunLoop.h"

namespace rt {

class DriverBase {
 public:
  DriverBase(const DriverBase&) = delete;
  DriverBase& operator=(const DriverBase&) = delete;

  RunLoop& loop() { return *loop_; }
  Stage& stage() { return *stage_; }
  const std::shared_ptr<Stage>& stagePtr() const { return stage_; }

  // Makes the root object and puts it on the stage (its constructor runs before it is there:
  // code that needs the stage waits for ADDED_TO_STAGE or uses Stage::current()).
  template <class Root, class... A>
  std::shared_ptr<Root> boot(A&&... args) {
    auto root = makeUnstarted<Root>(std::forward<A>(args)...);
    root_ = root;
    stage_->addChild(root);
    return root;
  }

 protected:
  DriverBase() = default;
  ~DriverBase() = default;

  // Makes the loop on clock (it becomes the current one) and the stage, gives the
  // application a fresh start (active, no exit asked) and puts the frame step on the loop.
  void start(std::shared_ptr<Clock> clock, double fps, double stageWidth, double stageHeight);

  std::unique_ptr<RunLoop> loop_;
  std::shared_ptr<Stage> stage_;
  std::shared_ptr<DisplayObject> root_;
};

}  // namespace rt
