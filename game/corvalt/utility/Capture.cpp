/*
 * Draws a target into a picture while a chosen set of objects is invisible. A guard object hides
 * them, the cut-out is made, and the guard's destructor shows them again; the Bitmap and Sprite
 * forms wrap the result of the plain one.
 */
#include "game/corvalt/utility/Capture.h"

#include "game/corvalt/utility/BitmapUtil.h"

namespace corvalt {
namespace {

// Hides the visible objects while alive and shows them again, also when the capture throws.
class Hidden {
 public:
  explicit Hidden(const Capture::Objects& objects) {
    for (const auto& o : objects) {
      // Objects already invisible are not recorded, so they stay hidden afterwards; an object
      // listed twice is recorded once, since its second turn finds it invisible.
      if (o && o->visible()) {
        o->setVisible(false);
        hidden_.push_back(o);
      }
    }
  }
  ~Hidden() {
    for (const auto& o : hidden_) o->setVisible(true);
  }
  Hidden(const Hidden&) = delete;
  Hidden& operator=(const Hidden&) = delete;

 private:
  Capture::Objects hidden_;
};

}  // namespace

std::shared_ptr<rt::BitmapData> Capture::create(const rt::DisplayObject& target,
                                                const Objects& hideObjects, double clipX,
                                                double clipY, double width, double height) {
  // Must be a named local: it lives until the return value is built, so sizes of -1 are also
  // resolved while the objects are hidden.
  Hidden hidden(hideObjects);
  return BitmapUtil::clipToBitmapData(target, clipX, clipY, width, height);
}

std::shared_ptr<rt::Bitmap> Capture::createBitmap(const rt::DisplayObject& target,
                                                  const Objects& hideObjects, double clipX,
                                                  double clipY, double width, double height) {
  return rt::make<rt::Bitmap>(create(target, hideObjects, clipX, clipY, width, height));
}

std::shared_ptr<rt::Sprite> Capture::createSprite(const rt::DisplayObject& target,
                                                  const Objects& hideObjects, double clipX,
                                                  double clipY, double width, double height) {
  auto sprite = rt::make<rt::Sprite>();
  sprite->addChild(createBitmap(target, hideObjects, clipX, clipY, width, height));
  return sprite;
}

}  // namespace corvalt
