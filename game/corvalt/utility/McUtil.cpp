/*
 * Switches mouse input on display containers and walks display trees to play or stop their clips.
 * The list versions and the two all-clips methods are thin loops or calls over one shared worker
 * each. Nothing is stored between calls.
 */
#include "game/corvalt/utility/McUtil.h"

namespace corvalt {

void McUtil::enableTap(rt::DisplayObjectContainer* object, bool withChildren) {
  if (!object) return;
  object->setMouseEnabled(true);
  // Without withChildren the children's switch keeps its earlier value, so children turned off by
  // disableTap stay off.
  if (withChildren) object->setMouseChildren(true);
}

void McUtil::disableTap(rt::DisplayObjectContainer* object, bool withChildren) {
  if (!object) return;
  object->setMouseEnabled(false);
  if (withChildren) object->setMouseChildren(false);
}

void McUtil::enableTapAll(const std::vector<std::shared_ptr<rt::DisplayObjectContainer>>& objects,
                          bool withChildren) {
  for (const auto& o : objects) enableTap(o.get(), withChildren);
}

void McUtil::disableTapAll(const std::vector<std::shared_ptr<rt::DisplayObjectContainer>>& objects,
                           bool withChildren) {
  for (const auto& o : objects) disableTap(o.get(), withChildren);
}

// Handles the container itself before its children, so a parent clip starts or stops first.
void McUtil::walk(rt::DisplayObjectContainer& container, bool play) {
  if (auto* clip = container.asMovieClip()) {
    if (play) {
      clip->play();
    } else {
      clip->stop();
    }
  }
  // The count is read again at every step: a frame script run by play may change the children.
  for (int i = 0; i < container.numChildren(); ++i) {
    const auto child = container.getChildAt(i);
    if (auto* c = child->asContainer()) walk(*c, play);
  }
}

void McUtil::playAllClips(rt::DisplayObjectContainer& container) { walk(container, true); }
void McUtil::stopAllClips(rt::DisplayObjectContainer& container) { walk(container, false); }

void McUtil::stopAllClipsWithChildren(rt::MovieClip* clip, bool gotoFirstFrame) {
  if (!clip) return;
  clip->stop();
  for (int i = 0; i < clip->numChildren(); ++i) {
    const auto child = clip->getChildAt(i);
    auto* c = child->asMovieClip();
    if (!c) continue;
    if (gotoFirstFrame) {
      // Only clips one level down are rewound: the recursive call passes false, and the starting
      // clip stops on its current frame.
      c->gotoAndStop(1);
    } else {
      c->stop();
    }
    stopAllClipsWithChildren(c, false);
  }
}

void McUtil::removeChildDontRevive(rt::MovieClip& clip) {
  // Must come before removeChildren, because the walk finds the clips through the child list.
  stopAllClipsWithChildren(&clip, false);
  clip.setVisible(false);
  clip.removeChildren();
}

rt::Point McUtil::globalPoint(const rt::DisplayObject& object) {
  static const rt::Point origin{0, 0};
  return object.localToGlobal(origin);
}

}  // namespace corvalt
