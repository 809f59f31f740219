#pragma once
// Builds the overlays' parts the way the asset library fills a bound clip: before the class's
// constructor body runs.
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"

namespace parts {

inline std::shared_ptr<rt::MovieClip> clip(std::string name, int frames = 1,
                                           std::vector<rt::FrameLabel> labels = {}) {
  auto t = std::make_shared<rt::Timeline>();
  t->totalFrames = frames;
  t->labels = std::move(labels);
  auto c = rt::make<rt::MovieClip>(t);
  c->setName(std::move(name));
  return c;
}

inline std::shared_ptr<rt::Sprite> button(std::string name) {
  auto b = rt::make<rt::Sprite>();
  b->setName(std::move(name));
  b->graphics().beginFill(0xFFFFFF);
  b->graphics().drawRect(0, 0, 100, 40);
  return b;
}

// Fills the next clip made with the given build step, then makes T.
template <class T, class... A>
std::shared_ptr<T> makeWith(rt::MovieClip::Builder build, A&&... args) {
  rt::MovieClip::setPendingBuilder(std::move(build));
  return rt::make<T>(std::forward<A>(args)...);
}

inline void release(rt::DisplayObject& o) {
  o.dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::MOUSE_UP));
}

}  // namespace parts
