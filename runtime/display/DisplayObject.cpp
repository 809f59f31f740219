/*
 * Carries out what all display objects share: transform, mask, coordinates, bounds, hit tests and
 * event dispatch. Plain setters store a value that differs and call markChanged(), which flags the
 * object and its ancestors for the renderer and asks for a redraw. Coordinates are worked out on
 * demand from matrix() and the parent links, and two recursive walks ask each object's content
 * hooks for bounds and hits. Events follow a path of ancestors collected beforehand. The
 * pixel-user and mask sets and the run loop's frame callbacks refer to objects by plain pointer,
 * so the destructor has to withdraw them.
 */
#include "runtime/display/DisplayObject.h"

#include <cmath>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/FrameStep.h"
#include "runtime/display/Stage.h"
#include "runtime/stage/RunLoop.h"

namespace rt {
namespace {
// Goes up with each object built and never down, so the first is "instance1" and a destroyed
// object's number is not handed out again.
std::uint64_t g_instanceCount = 0;
constexpr double kPi = 3.14159265358979323846;

// At namespace scope, so that they outlive the objects that function-local statics (the
// shared renderer's captions) keep until the end of the program.
std::unordered_set<DisplayObject*> g_pixelUsers;
std::unordered_set<DisplayObject*> g_masked;
std::unordered_set<DisplayObject*>& pixelUserSet() { return g_pixelUsers; }
std::unordered_set<DisplayObject*>& maskedSet() { return g_masked; }
}  // namespace

DisplayObject::DisplayObject() : name_("instance" + std::to_string(++g_instanceCount)) {}

DisplayObject::~DisplayObject() {
  if (mask_) {
    // Flags only: this may run while the program ends.
    mask_->maskedBy_ = nullptr;
    mask_->flagChanged();
  }
  // The sets do not own their entries; one left behind would dangle.
  pixelUserSet().erase(this);
  maskedSet().erase(this);
  // The id has a meaning only in the loop that issued it, so it is not handed to a loop that has
  // since taken its place.
  if (enterFrameId_ && RunLoop::exists() && &RunLoop::current() == enterFrameLoop_)
    RunLoop::current().removeFrameCallback(enterFrameId_);
}

void DisplayObject::invalidate() {
  FrameStep::instance().markDirty();
  if (RunLoop::exists()) RunLoop::current().invalidate();
}

void DisplayObject::markChanged() {
  invalidate();
  flagChanged();
}

void DisplayObject::flagChanged() {
  damage_.self = true;
  // Stops at the first ancestor already flagged, because `below` on one object implies it on all
  // those above. Of several changed siblings, only the first climbs to the top.
  for (DisplayObject* p = parent_; p && !p->damage_.below; p = p->parent_) p->damage_.below = true;
}

const std::unordered_set<DisplayObject*>& DisplayObject::pixelUsers() { return pixelUserSet(); }
const std::unordered_set<DisplayObject*>& DisplayObject::maskedObjects() { return maskedSet(); }
void DisplayObject::notePixelUser() { pixelUserSet().insert(this); }

Stage* DisplayObject::stage() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

DisplayObject* DisplayObject::root() {
  DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void DisplayObject::setX(double v) {
  if (x_ == v) return;
  x_ = v;
  markChanged();
}
void DisplayObject::setY(double v) {
  if (y_ == v) return;
  y_ = v;
  markChanged();
}
void DisplayObject::setScaleX(double v) {
  if (scaleX_ == v) return;
  scaleX_ = v;
  markChanged();
}
void DisplayObject::setScaleY(double v) {
  if (scaleY_ == v) return;
  scaleY_ = v;
  markChanged();
}
void DisplayObject::setRotation(double degrees) {
  if (!std::isfinite(degrees)) return;
  double r = std::fmod(degrees, 360.0);
  // fmod keeps the sign, so the two steps bring the angle into -180 (excluded) to 180: 270 becomes
  // -90, and -540 becomes -180 and then 180.
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  if (rotation_ == r) return;
  rotation_ = r;
  markChanged();
}
void DisplayObject::setAlpha(double v) {
  if (color_.alphaMultiplier == v) return;
  color_.alphaMultiplier = v;
  markChanged();
}
void DisplayObject::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  markChanged();
}
void DisplayObject::setColorTransform(const ColorTransform& ct) {
  if (color_ == ct) return;
  color_ = ct;
  markChanged();
}

Matrix DisplayObject::matrix() const {
  if (rotation_ == 0) return {scaleX_, 0, 0, scaleY_, x_, y_};
  const double r = rotation_ * kPi / 180.0;
  const double cs = std::cos(r), sn = std::sin(r);
  return {scaleX_ * cs, scaleX_ * sn, -scaleY_ * sn, scaleY_ * cs, x_, y_};
}

// The lengths of the matrix's two axes give the scales, and a mirroring is put into scaleY, so
// scaleX never comes out negative. A matrix made with scaleX -1 and no rotation reads back as
// scaleX 1, scaleY -1 and rotation 180, which builds the same matrix.
void DisplayObject::setMatrix(const Matrix& m) {
  x_ = m.tx;
  y_ = m.ty;
  scaleX_ = std::hypot(m.a, m.b);
  scaleY_ = std::hypot(m.c, m.d);
  if (m.determinant() < 0) scaleY_ = -scaleY_;
  rotation_ = (m.a == 0 && m.b == 0) ? 0 : std::atan2(m.b, m.a) * 180.0 / kPi;
  markChanged();
}

double DisplayObject::width() const { return matrix().transformRect(getBounds(this)).width; }
double DisplayObject::height() const { return matrix().transformRect(getBounds(this)).height; }

// getBounds(this) leaves out the object's own scale, so the quotient is the new scale itself:
// content 100 wide set to 50 gets 0.5. A mirrored object stays mirrored, and one without width is
// left alone, as no scale could give it any.
void DisplayObject::setWidth(double v) {
  const Rectangle b = getBounds(this);
  if (b.width == 0) return;
  const double s = v / b.width;
  setScaleX(scaleX_ < 0 ? -s : s);
}
void DisplayObject::setHeight(double v) {
  const Rectangle b = getBounds(this);
  if (b.height == 0) return;
  const double s = v / b.height;
  setScaleY(scaleY_ < 0 ? -s : s);
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
  if (m.get() == this) return;
  // A mask is not drawn and an object that stops being one is: both change the picture.
  if (mask_) {
    mask_->maskedBy_ = nullptr;
    mask_->markChanged();
  }
  mask_ = std::move(m);
  if (mask_) {
    mask_->markChanged();
    // A mask serves one object at a time: taking it over clears the former user's mask_ and its
    // entry in the set, and that user is redrawn unmasked.
    if (DisplayObject* previous = mask_->maskedBy_; previous && previous != this) {
      previous->mask_.reset();
      maskedSet().erase(previous);
      previous->markChanged();
    }
    mask_->maskedBy_ = this;
    maskedSet().insert(this);
  } else {
    maskedSet().erase(this);
  }
  markChanged();
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = matrix();
  for (const DisplayObject* p = parent_; p; p = p->parent_) m.concat(p->matrix());
  return m;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
  ColorTransform ct = color_;
  // The ancestor is the outer transform, applied after what has been gathered so far; swapping the
  // two would scale the wrong offsets. An alpha of 0.5 inside a parent at 0.5 gives 0.25.
  for (const DisplayObject* p = parent_; p; p = p->parent_) ct = p->color_.concatenated(ct);
  return ct;
}

Point DisplayObject::localToGlobal(const Point& p) const {
  return concatenatedMatrix().transformPoint(p);
}

Point DisplayObject::globalToLocal(const Point& p) const {
  return concatenatedMatrix().inverted().transformPoint(p);
}

Matrix DisplayObject::transformTo(const DisplayObject* target) const {
  // Besides saving work, this needs no inverse, so an object scaled to 0 can still be measured in
  // its own coordinates, as setWidth() and setHeight() do.
  if (target == this) return Matrix{};
  Matrix m = concatenatedMatrix();
  if (target) m.concat(target->concatenatedMatrix().inverted());
  return m;
}

namespace {
// Adds the bounds of o's subtree under m (o's coordinates to the target's) to acc.
void boundsUnder(const DisplayObject& o, const Matrix& m, Rectangle& acc, bool& any) {
  if (auto c = o.contentBounds()) {
    const Rectangle r = m.transformRect(*c);
    // The first rectangle is taken as it is. Joined to the empty one at 0,0, content lying at
    // 50,50 would seem to reach back to the origin.
    acc = any ? acc.unionWith(r) : r;
    any = true;
  }
  if (auto* cont = o.asContainer()) {
    for (const auto& child : cont->children())
      boundsUnder(*child, child->matrix().then(m), acc, any);
  }
}
}  // namespace

Rectangle DisplayObject::getBounds(const DisplayObject* target) const {
  Rectangle acc;
  bool any = false;
  boundsUnder(*this, transformTo(target), acc, any);
  return any ? acc : Rectangle{};
}

double DisplayObject::mouseX() const {
  // An object off the stage still gets an answer, measured from the current stage's pointer; with
  // no stage at all it is 0.
  const Stage* s = stage() ? stage() : Stage::current();
  return s ? globalToLocal(s->pointer()).x : 0;
}
double DisplayObject::mouseY() const {
  const Stage* s = stage() ? stage() : Stage::current();
  return s ? globalToLocal(s->pointer()).y : 0;
}

namespace {
// Carries the point down into each child's coordinates by the inverse of its matrix. Masks are
// skipped among descendants only, so an object asked directly is tested even while it is a mask;
// visibility plays no part.
bool shapeUnder(const DisplayObject& o, const Point& local) {
  if (o.hitTestContent(local.x, local.y)) return true;
  if (auto* cont = o.asContainer()) {
    for (const auto& child : cont->children()) {
      if (child->isMask()) continue;
      if (shapeUnder(*child, child->matrix().inverted().transformPoint(local))) return true;
    }
  }
  return false;
}
}  // namespace

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
  if (!shapeFlag) return getBounds(nullptr).contains(stageX, stageY);
  return shapeUnder(*this, globalToLocal({stageX, stageY}));
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  // Compares upright boxes, so two round or rotated objects can hit where only their empty corners
  // overlap.
  return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

bool DisplayObject::dispatchEvent(const std::shared_ptr<Event>& event) {
  // The path is fixed before any listener runs; listeners that move objects do not change it.
  std::vector<std::shared_ptr<DisplayObject>> path;
  for (DisplayObject* p = parent_; p; p = p->parent_) {
    auto sp = p->weak_from_this().lock();
    // An ancestor that no shared_ptr owns cannot be held and is left out of the path.
    if (sp) path.push_back(std::move(sp));
  }
  // Keeps the target alive should a listener drop the last other reference, as the path does for
  // the ancestors.
  const auto keep = weak_from_this().lock();
  event->resetPropagation();
  event->setTarget(this);
  event->setPhase(Event::CAPTURING_PHASE);
  // The path runs from the parent upwards, so capturing walks it backwards and bubbling forwards.
  for (auto it = path.rbegin(); it != path.rend() && !event->propagationStopped(); ++it)
    (*it)->invokeListeners(*event, true);
  if (!event->propagationStopped()) {
    event->setPhase(Event::AT_TARGET);
    invokeListeners(*event, false);
  }
  if (event->bubbles()) {
    event->setPhase(Event::BUBBLING_PHASE);
    for (auto it = path.begin(); it != path.end() && !event->propagationStopped(); ++it)
      (*it)->invokeListeners(*event, false);
  }
  event->setCurrentTarget(nullptr);
  event->setPhase(Event::NONE);
  return !event->isDefaultPrevented();
}

void DisplayObject::listenersChanged(const std::string& type) {
  if (type != Event::ENTER_FRAME) return;
  auto& loop = RunLoop::current();
  if (hasEventListener(type)) {
    // One callback serves all of the object's ENTER_FRAME listeners; further ones keep its place
    // in the loop's order.
    if (enterFrameId_ && enterFrameLoop_ == &loop) return;
    enterFrameLoop_ = &loop;
    enterFrameId_ = loop.addFrameCallback([this] {
      const auto keep = weak_from_this().lock();
      dispatchEvent(std::make_shared<Event>(Event::ENTER_FRAME));
    });
  } else if (enterFrameId_) {
    // A registration made with another loop is only forgotten here.
    if (enterFrameLoop_ == &loop) loop.removeFrameCallback(enterFrameId_);
    enterFrameId_ = 0;
    enterFrameLoop_ = nullptr;
  }
}

}  // namespace rt
