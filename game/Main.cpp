#include "game/Main.h"

#include "game/lib/Pro.h"
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/system/BaseSharedObject.h"

namespace game {
namespace {
Main* instance_ = nullptr;
}  // namespace

Main::Main() { instance_ = this; }

Main::~Main() {
  if (instance_ == this) instance_ = nullptr;
}

Main* Main::getInstance() { return instance_; }

}  // namespace game
