#pragma once
// The backdrop of a delivery run (library symbol "MiniGameBackGround"): the sky, the town and
// the stars of the level, drawn back to front; the result dialog shows the sky alone. The
// pictures come from the shared bitmap cache and are detached, never destroyed, when it goes.
#include <cstdint>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

namespace game {

class MiniGameBackGround : public rt::MovieClip {
 public:
  MiniGameBackGround();

  // Level 0 draws nothing; the result form draws the sky alone.
  void changeBmp(std::int32_t level, bool isResultBg);
  void _delete();

  std::shared_ptr<rt::Bitmap> bgBmp;
  std::shared_ptr<rt::Bitmap> townBmp;
  std::shared_ptr<rt::Bitmap> starBmp;
};

}  // namespace game
