#pragma once
// The framework's root: one shared fade runner, delay runner and log viewer for the process,
// each made on first use, and the version banner of every module.
#include <memory>

#include "game/corvalt/core/IFDisposable.h"
#include "game/corvalt/debug/LogViewer.h"
#include "game/corvalt/utility/Delay.h"
#include "game/corvalt/utility/Fade.h"

namespace corvalt {

class Corvalt : public IFDisposable {
 public:
  static constexpr const char* VERSION = "1.4.1";

  // The one root, made on the first call.
  static Corvalt& shared();
  // Writes the version banner (one trace call of 35 lines).
  static void INFO();

  // Disposes each service made so far; the root keeps handing out the disposed objects.
  void dispose() override;
  // Standalone runners without debug lines.
  virtual const std::shared_ptr<Fade>& fade();
  virtual const std::shared_ptr<Delay>& delay();
  // A viewer with its defaults and no parent, so it is never shown.
  virtual const std::shared_ptr<LogViewer>& logViewer();

 private:
  Corvalt() = default;
  std::shared_ptr<Fade> fade_;
  std::shared_ptr<Delay> delay_;
  std::shared_ptr<LogViewer> logViewer_;
};

}  // namespace corvalt
