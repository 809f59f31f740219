#pragma once
// Empties a display tree when its owner is released: stops every clip, drops the pixel data of
// every bitmap and takes every object out of its parent, leaves first.
//
// Pixel data are shared by reference count: dropping a bitmap's data here only ends this tree's
// use of them, so a picture the bitmap cache (or anyone else) still holds stays intact.
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class Main;

class McInBmpDisposer : public rt::MovieClip {
 public:
  McInBmpDisposer();

  // Empties the tree under the object and, with _parentDelete, takes the object out of its
  // parent. Never fails toward the caller.
  void deleteDisplayObject(const std::shared_ptr<rt::DisplayObject>& _displayObject,
                           bool _parentDelete = true);

  // Held and not used.
  Main* main;

  // Passes per container before its loop gives up.
  static constexpr int kPassMax = 500;
};

}  // namespace game
