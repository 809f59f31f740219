#pragma once
// Taps on and off for containers, playing and stopping whole trees of clips, and an object's
// position on the stage.
#include <memory>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Geom.h"
#include "runtime/display/MovieClip.h"

namespace corvalt {

class McUtil {
 public:
  static constexpr const char* VERSION = "1.1.0";

  // The object takes taps again; withChildren also turns its children's switch on. Null does
  // nothing.
  static void enableTap(rt::DisplayObjectContainer* object, bool withChildren = true);
  // The object takes no taps; withChildren also keeps every descendant from taking them.
  static void disableTap(rt::DisplayObjectContainer* object, bool withChildren = true);
  template <class T>
  static void enableTap(const std::shared_ptr<T>& object, bool withChildren = true) {
    enableTap(object.get(), withChildren);
  }
  template <class T>
  static void disableTap(const std::shared_ptr<T>& object, bool withChildren = true) {
    disableTap(object.get(), withChildren);
  }
  // Each element that is not null, in order.
  static void enableTapAll(const std::vector<std::shared_ptr<rt::DisplayObjectContainer>>& objects,
                           bool withChildren = true);
  static void disableTapAll(const std::vector<std::shared_ptr<rt::DisplayObjectContainer>>& objects,
                            bool withChildren = true);

  // Plays or stops every clip of the subtree, the container included, passing through plain
  // containers too.
  static void playAllClips(rt::DisplayObjectContainer& container);
  static void stopAllClips(rt::DisplayObjectContainer& container);
  // Stops the clip and every clip below it reached through clips only; with gotoFirstFrame the
  // clip's direct child clips go to frame 1 first. Null does nothing.
  static void stopAllClipsWithChildren(rt::MovieClip* clip, bool gotoFirstFrame = false);
  static void stopAllClipsWithChildren(const std::shared_ptr<rt::MovieClip>& clip,
                                       bool gotoFirstFrame = false) {
    stopAllClipsWithChildren(clip.get(), gotoFirstFrame);
  }
  // Stops the clip's tree, hides the clip and removes its children; the clip stays in place.
  static void removeChildDontRevive(rt::MovieClip& clip);
  // The stage coordinates of the object's local origin.
  static rt::Point globalPoint(const rt::DisplayObject& object);

 private:
  static void walk(rt::DisplayObjectContainer& container, bool play);
};

}  // namespace corvalt
