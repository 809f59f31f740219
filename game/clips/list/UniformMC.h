#pragma once
// A uniform's picture (library symbol "UniformMC"), in the list's uniform rows and the unlock
// confirmation: a paid uniform is one full picture; a point uniform is the base figure wearing
// the uniform's head and body items of the main character. Takes no taps.
#include <cstdint>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

namespace game {

class Main;

class UniformMC : public rt::MovieClip {
 public:
  UniformMC();
  static std::shared_ptr<UniformMC> create();

  // Shows the uniform; nothing when it is already shown.
  void changeBmp(std::int32_t uniformId = 0);
  std::int32_t dispId() const { return dispId_; }
  void _delete();

  // The pictures of the figure, the head item and the body item (the cache's pixel data).
  std::shared_ptr<rt::Bitmap> model, kisekaeHead, kisekaeBody;

 private:
  Main* main;
  std::int32_t dispId_ = -1;
};

}  // namespace game
