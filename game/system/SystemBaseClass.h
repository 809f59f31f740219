#pragma once
// The base of the long-lived non-visual services (the system layer, the data-file loader, the
// ad manager, the server client and its requests, the HTTP request, the device services): the
// framework's logging base plus the application object, the disposal protocol, the
// supported-platform mark and three short-hands on the save store for the services' own keys.
#include <string>

#include "game/corvalt/core/BaseClass.h"
#include "game/corvalt/core/IFDisposable.h"
#include "game/corvalt/core/IFLogger.h"
#include "runtime/value/Value.h"

namespace game {

class Main;

class SystemBaseClass : public corvalt::BaseClass, public corvalt::IFDisposable {
 public:
  // Takes the application object from Main::getInstance(); a service built before the
  // application has registered gets none and sets `main` itself later.
  explicit SystemBaseClass(std::string name, bool enableDebugLog = false,
                           std::shared_ptr<corvalt::IFLogger> logger = nullptr);
  ~SystemBaseClass() override = default;

  // dispose, then the base's exit. onActivate/onDeactivate are the base's (they set isActive).
  void exit() override;
  // Clears `main` and marks the service disposed. Services that hold more release it first and
  // return at once when already disposed, so a second dispose is harmless.
  void dispose() override;

  // The value stored under key in the save store's data in memory; defaultValue when the key is
  // absent or null (or when there is no store yet).
  rt::Value getFromDB(const std::string& key, const rt::Value& defaultValue = nullptr) const;
  // Sets the value in the store's data; written to disk only with flush (or the next flush).
  void setForDB(const std::string& key, rt::Value value, bool flush = false);
  void flushDB();

  // Not owned: the application outlives its services.
  Main* main;
  bool isDisposed = false;
  // Set false by a service whose facility the device lacks; its operations then do nothing.
  bool isSupportedPlatform = true;
};

}  // namespace game
