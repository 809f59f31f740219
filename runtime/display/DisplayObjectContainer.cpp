/*
 * Keeps the ordered list of children that owns them, together with each child's plain parent
 * pointer; the two must change together. Insertion updates both before it sends ADDED, while
 * removal sends its events first, with the child still in place. Listeners run in the middle of
 * these operations and may alter the tree, so parents, positions and sizes are looked up again
 * after each dispatch. The other methods reorder the list or search it by index, name or dotted
 * path.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>

#include "runtime/display/Stage.h"
#include "runtime/value/Errors.h"

namespace rt {

namespace {
// Tells a subtree it joined or left the stage: the hook, then the event, parents first.
void notifyStage(DisplayObject& o, bool on, void (*hook)(DisplayObject&, bool)) {
  // stageChanged() is protected, so the container, a friend of DisplayObject, passes it in as a
  // function that this free function may call.
  hook(o, on);
  o.dispatchEvent(std::make_shared<Event>(on ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE));
  if (auto* c = o.asContainer()) {
    // A copy, because listeners may add or remove children during the loop; it also keeps each
    // child alive until its turn.
    const auto kids = c->children();
    for (const auto& k : kids) notifyStage(*k, on, hook);
  }
}
}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
  // A child held elsewhere outlives its container and would be left with a dangling parent
  // pointer. No events are sent here.
  for (auto& c : children_) c->parent_ = nullptr;
}

void DisplayObjectContainer::insertChild(std::shared_ptr<DisplayObject> child, int index) {
  if (!child) throw TypeError("Parameter child must be non-null.");
  if (child.get() == this) throw ArgumentError("An object cannot be added as a child of itself.");
  if (dynamic_cast<Stage*>(child.get()))
    throw ArgumentError("The stage cannot be added as a child.");
  // contains() also looks through deeper descendants. A cycle would make every walk up the parent
  // links endless.
  if (auto* c = child->asContainer(); c && c->contains(this))
    throw ArgumentError("An object cannot be added as a child to one of its children.");
  // A move within the same parent sends no ADDED or REMOVED and does not touch the stage state.
  if (child->parent_ == this) {
    // Re-adding moves the child: to the top for addChild, to the index for addChildAt.
    if (index < 0 || index > numChildren())
      throw RangeError("The supplied index is out of bounds.");
    const int from = getChildIndex(child.get());
    children_.erase(children_.begin() + from);
    // The index was checked against the list with the child still in it. Moving the first of three
    // to index 3 leaves two after the erase, so it is cut to 2, the end.
    index = std::min(index, numChildren());
    children_.insert(children_.begin() + index, child);
    child->markChanged();
    return;
  }
  if (index < 0 || index > numChildren()) throw RangeError("The supplied index is out of bounds.");
  if (child->parent_) {
    child->parent_->removeChild(child.get());
    // REMOVED listeners may have shortened this list since the index was checked.
    index = std::min(index, numChildren());
  }
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  child->markChanged();
  child->dispatchEvent(std::make_shared<Event>(Event::ADDED, true));
  // An ADDED listener may already have taken the child away again, in which case it must not be
  // told it joined this stage.
  if (child->parent_ == this && stage())
    notifyStage(*child, true, [](DisplayObject& o, bool on) { o.stageChanged(on); });
  // A library child runs its first frame once it stands in its parent.
  MakeAccess::start(*child);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == child; });
  if (it == children_.end())
    throw ArgumentError("The supplied DisplayObject must be a child of the caller.");
  return removeChildAt(static_cast<int>(it - children_.begin()));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) throw RangeError("The supplied index is out of bounds.");
  auto child = children_[index];
  child->dispatchEvent(std::make_shared<Event>(Event::REMOVED, true));
  if (child->parent_ == this && stage())
    notifyStage(*child, false, [](DisplayObject& o, bool on) { o.stageChanged(on); });
  // Listeners may have moved the child meanwhile; take it from wherever it now stands here.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) {
    // Where the child last drew is no longer any object's to mark.
    auto& d = child->damageState();
    if (Stage* s = stage(); s && d.shown) s->addDamage(d.rect);
    // Cleared so that another removal before the next measuring does not report the old place
    // again.
    d.shown = false;
    children_.erase(it);
    child->parent_ = nullptr;
  }
  invalidate();
  return child;
}

// Both ends are inclusive, and an end past the last child is cut to it. An empty container returns
// before any range check.
void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
  if (children_.empty()) return;
  endIndex = std::min(endIndex, numChildren() - 1);
  if (beginIndex < 0 || beginIndex > endIndex)
    throw RangeError("The supplied index is out of bounds.");
  // Later children slide down into beginIndex, so the same index is removed each time: with five
  // children, 1 to 3 removes three times at 1 and leaves the first and the last. The size is
  // tested again because listeners may remove children too.
  for (int n = endIndex - beginIndex + 1; n > 0 && beginIndex < numChildren(); --n)
    removeChildAt(beginIndex);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) throw RangeError("The supplied index is out of bounds.");
  return children_[index];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (int i = 0; i < numChildren(); ++i)
    if (children_[i].get() == child) return i;
  throw ArgumentError("The supplied DisplayObject must be a child of the caller.");
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
  const int from = getChildIndex(child);
  if (index < 0 || index >= numChildren()) throw RangeError("The supplied index is out of bounds.");
  if (from == index) return;
  auto c = children_[from];
  children_.erase(children_.begin() + from);
  // The index is the child's final position, so it needs no correction for the erase: moving A to
  // 2 in A, B, C gives B, C, A.
  children_.insert(children_.begin() + index, c);
  c->markChanged();
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
  swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
  if (a < 0 || a >= numChildren() || b < 0 || b >= numChildren())
    throw RangeError("The supplied index is out of bounds.");
  std::swap(children_[a], children_[b]);
  children_[a]->markChanged();
  children_[b]->markChanged();
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

// Climbs from the object to its ancestors instead of searching the children. An object contains
// itself, and null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* o) const {
  for (; o; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::findPath(std::string_view path) const {
  const DisplayObjectContainer* at = this;
  std::shared_ptr<DisplayObject> found;
  while (true) {
    const auto dot = path.find('.');
    const std::string_view step = path.substr(0, dot);
    // The step before was not a container, so the rest of the path cannot be found in it.
    if (!at) return nullptr;
    found = at->getChildByName(step);
    if (!found) return nullptr;
    // Only the last step is returned; for "a.b", "a" is merely the place where "b" is looked up.
    // Where names repeat, each step takes the first match and does not go back to try another.
    if (dot == std::string_view::npos) return found;
    path.remove_prefix(dot + 1);
    at = found->asContainer();
  }
}

void DisplayObjectContainer::throwMissing(std::string_view path) const {
  throw Error("No display object \"" + std::string(path) + "\" of the asked kind in " + name());
}

}  // namespace rt
