/*
 * Creates contexts through factories installed by extension id, and carries their calls and later
 * status reports. The registry and the lookups share one map. For an id that is not installed,
 * create gives null while getExtensionDirectory throws. After dispose, calls throw and statuses
 * still waiting in the run loop are dropped.
 */
#include "runtime/ext/ExtensionContext.h"

#include <map>

#include "runtime/stage/RunLoop.h"
#include "runtime/value/Errors.h"

namespace rt {
namespace {

struct Installed {
  ExtensionRegistry::Factory factory;
  std::string directory;
};

// Built on first use, so it is ready even for an install made during static initialisation.
std::map<std::string, Installed>& installed() {
  static std::map<std::string, Installed> m;
  return m;
}

}  // namespace

std::shared_ptr<ExtensionContext> ExtensionContext::create(const std::string& extensionId,
                                                           const std::string& contextType) {
  auto it = installed().find(extensionId);
  if (it == installed().end() || !it->second.factory) return nullptr;
  auto ctx = it->second.factory(contextType);
  if (ctx) {
    // Set only after the factory returns, so a context's constructor still sees both strings
    // empty.
    ctx->id_ = extensionId;
    ctx->type_ = contextType;
  }
  return ctx;
}

std::string ExtensionContext::getExtensionDirectory(const std::string& extensionId) {
  auto it = installed().find(extensionId);
  if (it == installed().end() || it->second.directory.empty())
    throw ArgumentError("The extension " + extensionId + " is not installed.");
  return it->second.directory;
}

Value ExtensionContext::callWith(const std::string& name, const Array& args) {
  if (disposed_) throw Error("The extension context " + id_ + " is disposed.");
  return invoke(name, args);
}

Value ExtensionContext::invoke(const std::string&, const Array&) { return Value(); }

void ExtensionContext::dispose() {
  if (disposed_) return;
  // Set before the hook, so a dispose called from inside onDispose returns at once and the hook
  // runs only once.
  disposed_ = true;
  onDispose();
}

void ExtensionContext::raiseStatus(const std::string& code, const std::string& level) {
  // A waiting status does not keep the context alive. The context must be owned by a shared_ptr,
  // or this pointer is empty and nothing is raised.
  std::weak_ptr<ExtensionContext> weak = weak_from_this();
  RunLoop::current().post([weak, code, level] {
    auto self = weak.lock();
    if (!self || self->disposed_) return;
    self->dispatchEvent(std::make_shared<StatusEvent>(code, level));
  });
}

void ExtensionRegistry::install(const std::string& extensionId, Factory factory,
                                std::string directory) {
  // Installing an id again replaces its factory and directory.
  installed()[extensionId] = Installed{std::move(factory), std::move(directory)};
}

void ExtensionRegistry::uninstall(const std::string& extensionId) {
  installed().erase(extensionId);
}

void ExtensionRegistry::clear() { installed().clear(); }

}  // namespace rt
