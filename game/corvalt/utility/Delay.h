#pragma once
// Calls functions after a number of passes, alone or as chains of steps. A pass is one call of
// playLoop(); a standalone runner also makes one pass per frame by itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/corvalt/core/BaseClass.h"
#include "game/corvalt/core/IFDisposable.h"
#include "game/corvalt/utility/DelayProcess.h"
#include "game/corvalt/utility/FrameSubscription.h"

namespace corvalt {

class Delay : public BaseClass, public IFDisposable {
 public:
  static constexpr const char* VERSION = "1.0.0";

  explicit Delay(bool standalone = true, bool debugLog = false);

  // Ends the frame subscription and drops every entry: pending calls never run.
  void dispose() override;
  // 0 frames: the callback runs now and the result is 0. Otherwise the entry's id.
  // Throws std::logic_error after dispose().
  virtual std::uint32_t newProcess(std::uint32_t waitFrame, std::function<void()> callback);
  // Enters the given (last) step and every step before it; returns their ids, last step first.
  virtual std::vector<std::uint32_t> pushProcess(const std::shared_ptr<DelayProcess>& process);
  // Takes out the first present entry of each id; its callback never runs and its successor
  // starts counting on its own.
  virtual void removeProcesses(const std::vector<std::uint32_t>& ids);
  virtual void playLoop();

 private:
  void append(const std::shared_ptr<DelayProcess>& p);
  void freeSuccessor(DelayProcess& p);
  void sweep();

  FrameSubscription frame_;
  std::vector<std::shared_ptr<DelayProcess>> processes_;
  // Passes under way (a callback may start another); entries leave the list when it is 0.
  int passDepth_ = 0;
  bool disposed_ = false;
};

}  // namespace corvalt
