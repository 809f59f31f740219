#pragma once
// Native-extension contexts. The desktop has no native extensions, so create()
// gives null and the game's facades take their desktop paths. Tests install a
// context for an id (ExtensionRegistry) to drive the phone paths of the facades.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "runtime/events/Event.h"
#include "runtime/value/Value.h"

namespace rt {

// What a native side reports later: a code naming the outcome and a level with its detail.
class StatusEvent : public Event {
 public:
  static constexpr const char* STATUS = "status";
  StatusEvent(std::string code, std::string level)
      : Event(STATUS), code_(std::move(code)), level_(std::move(level)) {}
  const std::string& code() const { return code_; }
  const std::string& level() const { return level_; }

 private:
  std::string code_;
  std::string level_;
};

class ExtensionContext : public EventDispatcher,
                         public std::enable_shared_from_this<ExtensionContext> {
 public:
  // The context of an installed extension; null when none is installed for the id.
  static std::shared_ptr<ExtensionContext> create(const std::string& extensionId,
                                                  const std::string& contextType = "");
  // The folder an installed extension ships in; throws rt::ArgumentError when the id
  // has no installed extension (always so on the desktop).
  static std::string getExtensionDirectory(const std::string& extensionId);

  ~ExtensionContext() override = default;

  const std::string& extensionId() const { return id_; }
  const std::string& contextType() const { return type_; }

  // Calls a native function by its full name; the answer comes back at once.
  // Throws rt::Error once the context is disposed.
  template <class... A>
  Value call(const std::string& name, A&&... args) {
    return callWith(name, Array{Value(std::forward<A>(args))...});
  }
  Value callWith(const std::string& name, const Array& args);

  void dispose();
  bool isDisposed() const { return disposed_; }

  // Raises STATUS as a native side does (a test's fake calls it): on the game's thread,
  // with the async completions of the next tick. Nothing arrives after dispose.
  void raiseStatus(const std::string& code, const std::string& level);

 protected:
  ExtensionContext() = default;
  // The native function; the base knows none and answers undefined.
  virtual Value invoke(const std::string& name, const Array& args);
  virtual void onDispose() {}

 private:
  friend class ExtensionRegistry;
  std::string id_;
  std::string type_;
  bool disposed_ = false;
};

// Extensions "installed" for tests. Nothing is installed in the shipped program.
class ExtensionRegistry {
 public:
  using Factory = std::function<std::shared_ptr<ExtensionContext>(const std::string& contextType)>;
  static void install(const std::string& extensionId, Factory factory, std::string directory = "");
  static void uninstall(const std::string& extensionId);
  static void clear();
};

}  // namespace rt
