#pragma once
// The save store as the rest of the game sees it: a map of keys to values, `data`, and `flush`,
// which persists it. The one implementation is MySqlLite (an SQLite table behind the map).
#include <functional>
#include <memory>
#include <string>

#include "runtime/value/Value.h"

namespace game {

class BaseSharedObject {
 public:
  BaseSharedObject() = default;
  virtual ~BaseSharedObject();
  BaseSharedObject(const BaseSharedObject&) = delete;
  BaseSharedObject& operator=(const BaseSharedObject&) = delete;

  // The live values. A key never stored reads as absent; null means "delete at the next flush".
  rt::Object data;

  // Persists what changed; true only when the changes reached the file.
  virtual bool flush();

  // The legacy device transfer (carried out by the SQLite store).
  using SendSaveDataCallback =
      std::function<void(int okFlag, const std::string& key, const std::string& code)>;
  virtual void sendSaveData(SendSaveDataCallback /*callback*/) {}
  virtual void sendSaveCan(const std::string& /*key*/, const std::string& /*code*/,
                           std::function<void(int okFlag)> /*callback*/) {}

  // Refreshes the backup copy of the save file when something was written since the last one.
  virtual void backupEXE();

  static std::shared_ptr<BaseSharedObject> getLocal(const std::string& /*appPrefix*/) {
    return nullptr;
  }
  static std::shared_ptr<BaseSharedObject> getInstance() { return nullptr; }
};

}  // namespace game
