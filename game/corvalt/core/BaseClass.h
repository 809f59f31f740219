#pragma once
// The base of the framework's plain objects and of every system service: a log name, an active
// flag, a debug switch and an optional log sink.
#include <memory>
#include <string>

#include "game/corvalt/core/IFLogger.h"

namespace corvalt {

class BaseClass {
 public:
  explicit BaseClass(std::string name, bool enableDebugLog = false,
                     std::shared_ptr<IFLogger> logger = nullptr);
  virtual ~BaseClass() = default;
  BaseClass(const BaseClass&) = delete;
  BaseClass& operator=(const BaseClass&) = delete;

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

  std::string name;
  bool isActive = true;
  bool isEnabledDebugLog;
  std::shared_ptr<IFLogger> logger;
};

}  // namespace corvalt
