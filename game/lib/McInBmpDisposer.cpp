/*
 * Walks a display tree depth first: a container's children are emptied and removed before the
 * container itself leaves its parent. Errors are caught at each level of the recursion, so none
 * reaches the caller.
 */
#include "game/lib/McInBmpDisposer.h"

#include "game/Main.h"
#include "runtime/display/Bitmap.h"

namespace game {
namespace {

void takeOut(rt::DisplayObject& o) {
  if (auto* parent = o.parent()) parent->removeChild(&o);
}

}  // namespace

McInBmpDisposer::McInBmpDisposer() : main(Main::getInstance()) {}

void McInBmpDisposer::deleteDisplayObject(const std::shared_ptr<rt::DisplayObject>& object,
                                          bool _parentDelete) {
  if (!object) return;
  try {
    if (auto* container = object->asContainer()) {
      if (auto* clip = object->asMovieClip()) clip->stop();
      int i = 0;
      int passes = 0;
      while (container->numChildren() > i) {
        // A child that fails to leave stays at the same index, and without this cap the loop would
        // never end.
        if (++passes > kPassMax) break;
        auto child = container->getChildAt(i);
        if (!child) {
          ++i;
          continue;
        }
        // Removal moves the next child into slot i, so i stays put.
        deleteDisplayObject(child, true);
      }
    } else if (auto* bitmap = dynamic_cast<rt::Bitmap*>(object.get())) {
      if (bitmap->bitmapData()) bitmap->setBitmapData(nullptr);
    } else {
      // Shapes and text fields always leave their parent.
      takeOut(*object);
      return;
    }
    if (_parentDelete) takeOut(*object);
  } catch (...) {
    // What was done stays done; the caller's walk goes on.
  }
}

}  // namespace game
