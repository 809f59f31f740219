#pragma once
// The base of the framework's display objects: a timeline clip with the same log contract as
// BaseClass. Its log name is the display object's own name, so renaming the clip renames its
// log lines.
#include <memory>
#include <string>

#include "game/corvalt/core/IFLogger.h"
#include "runtime/display/MovieClip.h"

namespace corvalt {

class BaseClipClass : public rt::MovieClip {
 public:
  explicit BaseClipClass(const std::string& name, bool enableDebugLog = false,
                         std::shared_ptr<IFLogger> logger = nullptr);

  virtual void exit();
  virtual void onActivate();
  virtual void onDeactivate();
  virtual void setLogger(std::shared_ptr<IFLogger> logger);
  virtual void setDebugLogEnabled();
  virtual void setDebugLogDisabled();

 protected:
  virtual void logDebug(const std::string& text);
  virtual void logInfo(const std::string& text);
  virtual void logWarning(const std::string& text);
  virtual void logError(const std::string& text);

  bool isActive = true;
  bool isEnabledDebugLog;
  std::shared_ptr<IFLogger> logger;
};

}  // namespace corvalt
