#pragma once
// A display object with children, drawn in index order (the last child on top).
#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/InteractiveObject.h"

namespace rt {

class DisplayObjectContainer : public InteractiveObject {
 public:
  using ChildList = std::vector<std::shared_ptr<DisplayObject>>;

  ~DisplayObjectContainer() override;

  // Adding a child that has another parent takes it from that parent first.
  template <class T>
  std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
    insertChild(child, numChildren());
    return child;
  }
  template <class T>
  std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
    insertChild(child, index);
    return child;
  }
  // Throws rt::ArgumentError when the object is not a child.
  std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
  std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
    return removeChild(child.get());
  }
  // Throws rt::RangeError for an index out of range.
  std::shared_ptr<DisplayObject> removeChildAt(int index);
  // Removes the children from beginIndex to endIndex, both included.
  void removeChildren(int beginIndex = 0, int endIndex = INT_MAX);
  std::shared_ptr<DisplayObject> getChildAt(int index) const;
  // The index of a child; throws rt::ArgumentError when it is not one.
  int getChildIndex(const DisplayObject* child) const;
  int getChildIndex(const std::shared_ptr<DisplayObject>& child) const {
    return getChildIndex(child.get());
  }
  // Moves a child to index (the top is numChildren() - 1).
  void setChildIndex(const DisplayObject* child, int index);
  void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
    setChildIndex(child.get(), index);
  }
  void swapChildren(const DisplayObject* a, const DisplayObject* b);
  void swapChildrenAt(int a, int b);
  // The first child by index with that name, or null.
  std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
  int numChildren() const { return static_cast<int>(children_.size()); }
  // Self or any descendant.
  bool contains(const DisplayObject* o) const;
  bool contains(const std::shared_ptr<DisplayObject>& o) const { return contains(o.get()); }
  // Whether the children can be targets of pointer events.
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  // A descendant by a dotted path of names ("a.b.c"), or null when any step is absent.
  std::shared_ptr<DisplayObject> findPath(std::string_view path) const;
  template <class T = DisplayObject>
  std::shared_ptr<T> find(std::string_view path) const {
    return std::dynamic_pointer_cast<T>(findPath(path));
  }
  // As find(), but throws rt::Error naming the path when it is absent or of another kind.
  template <class T = DisplayObject>
  std::shared_ptr<T> get(std::string_view path) const {
    auto p = std::dynamic_pointer_cast<T>(findPath(path));
    if (!p) throwMissing(path);
    return p;
  }

  // The children in drawing order, for tree walks (renderer, hit tests).
  const ChildList& children() const { return children_; }

  DisplayObjectContainer* asContainer() override { return this; }
  const DisplayObjectContainer* asContainer() const override { return this; }

 private:
  void insertChild(std::shared_ptr<DisplayObject> child, int index);
  [[noreturn]] void throwMissing(std::string_view path) const;

  ChildList children_;
  bool mouseChildren_ = true;
};

}  // namespace rt
