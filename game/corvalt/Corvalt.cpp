/*
 * Hands out one process-wide root that makes its fade runner, delay runner and log viewer on
 * request and keeps them in its own fields. The accessors share one pattern: test the pointer,
 * make the object if it is null, return a reference to the field, so later calls get the same
 * object. INFO() uses none of that state: it joins the modules' VERSION constants into one text
 * and traces it.
 */
#include "game/corvalt/Corvalt.h"

#include <string>

#include "game/corvalt/pop/BaseVideoLoading.h"
#include "game/corvalt/pop/ConnectingPop.h"
#include "game/corvalt/pop/DefaultVideoLoading.h"
#include "game/corvalt/pop/ErrorPop.h"
#include "game/corvalt/utility/ArrayUtil.h"
#include "game/corvalt/utility/BitmapUtil.h"
#include "game/corvalt/utility/CSVUtil.h"
#include "game/corvalt/utility/Capture.h"
#include "game/corvalt/utility/Color.h"
#include "game/corvalt/utility/Device.h"
#include "game/corvalt/utility/DrawUtil.h"
#include "game/corvalt/utility/Easing.h"
#include "game/corvalt/utility/FileUtil.h"
#include "game/corvalt/utility/K3.h"
#include "game/corvalt/utility/MathF.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Queue.h"
#include "game/corvalt/utility/Random.h"
#include "game/corvalt/utility/Str.h"
#include "game/corvalt/utility/TimeUtil.h"
#include "game/corvalt/utility/TypeWriter.h"
#include "game/corvalt/utility/Ver.h"
#include "runtime/app/Trace.h"

namespace corvalt {

// The function-local static is built when control first gets here, and C++ guarantees a single
// construction even if threads race to it.
Corvalt& Corvalt::shared() {
  static Corvalt root;
  return root;
}

// The null tests keep this from going through the accessors, which would create a service just to
// dispose it.
void Corvalt::dispose() {
  if (fade_) fade_->dispose();
  if (delay_) delay_->dispose();
  if (logViewer_) logViewer_->dispose();
}

const std::shared_ptr<Fade>& Corvalt::fade() {
  if (!fade_) fade_ = std::make_shared<Fade>(true, false);
  return fade_;
}

const std::shared_ptr<Delay>& Corvalt::delay() {
  if (!delay_) delay_ = std::make_shared<Delay>(true, false);
  return delay_;
}

const std::shared_ptr<LogViewer>& Corvalt::logViewer() {
  if (!logViewer_) logViewer_ = std::make_shared<LogViewer>();
  return logViewer_;
}

void Corvalt::INFO() {
  struct Module {
    const char* name;
    const char* version;
  };
  const Module utility[] = {
      {"Str", Str::VERSION},
      {"K3", K3::VERSION},
      {"MathF", MathF::VERSION},
      {"Color", Color::VERSION},
      {"Random", Random::VERSION},
      {"Queue", Queue<>::VERSION},
      {"Easing", Easing::VERSION},
      {"Fade", Fade::VERSION},
      {"Delay", Delay::VERSION},
      {"Capture", Capture::VERSION},
      {"Ver", Ver::VERSION},
      {"Device", Device::VERSION},
      {"ArrayUtil", ArrayUtil::VERSION},
      {"TimeUtil", TimeUtil::VERSION},
      {"BitmapUtil", BitmapUtil::VERSION},
      {"McUtil", McUtil::VERSION},
      {"DrawUtil", DrawUtil::VERSION},
      {"CSVUtil", CSVUtil::VERSION},
      {"FileUtil", FileUtil::VERSION},
      {"TypeWriter", TypeWriter::VERSION},
  };
  const Module pop[] = {{"BaseVideoLoading", BaseVideoLoading::VERSION},
                        {"DefaultVideoLoading", DefaultVideoLoading::VERSION},
                        {"ConnectingPop", ConnectingPop::VERSION},
                        {"ErrorPop", ErrorPop::VERSION}};
  const std::string bar(20, '=');
  std::string text;
  auto line = [&](const std::string& l) { text += l + "\n"; };
  // A generic lambda, because the two tables are arrays of different lengths and so of different
  // types; taking the list by reference keeps the length the loop needs. A module "Str" at version
  // "1.0" gives the line "  Str : 1.0".
  auto modules = [&](const char* head, const auto& list) {
    line(head);
    for (const auto& m : list) line(std::string("  ") + m.name + " : " + m.version);
  };
  line("");
  line(bar);
  line(std::string(" Corvalt: ") + VERSION);
  line(bar);
  line("");
  modules("[Utility]", utility);
  line("");
  modules("[Pop]", pop);
  line("");
  line("[Debug]");
  line(std::string("  LogViewer : ") + LogViewer::VERSION);
  rt::trace(text);
}

}  // namespace corvalt
