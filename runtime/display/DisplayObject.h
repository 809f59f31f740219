#pragma once
// The base of everything in the display tree. Objects are made with rt::make<T>() (Make.h)
// and owned by their container through std::shared_ptr; the parent link is a plain pointer
// that the container clears on removal.
//
// Leaf content (a shape's vector paths, a bitmap's rectangle, a text field's box) reaches
// bounds and hit tests through two virtual hooks, contentBounds() and hitTestContent(), so the
// tree walks below know nothing of the kinds of content.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Geom.h"
#include "runtime/events/Event.h"

namespace rt {

class DisplayObjectContainer;
class Stage;
class MovieClip;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;

  // --- identity and tree ---
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  DisplayObjectContainer* parent() const { return parent_; }
  // The stage this object is on, or null outside the stage tree.
  Stage* stage() const;
  // The top-most ancestor (the stage when on it).
  DisplayObject* root();
  bool isOnStage() const { return stage() != nullptr; }
  std::shared_ptr<DisplayObject> self() { return shared_from_this(); }

  // --- transform ---
  double x() const { return x_; }
  double y() const { return y_; }
  void setX(double v);
  void setY(double v);
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  void setScaleX(double v);
  void setScaleY(double v);
  // Degrees, clockwise; kept in -180..180 as it is set.
  double rotation() const { return rotation_; }
  void setRotation(double degrees);
  // The colour transform's alpha multiplier.
  double alpha() const { return color_.alphaMultiplier; }
  void setAlpha(double v);
  bool visible() const { return visible_; }
  void setVisible(bool v);
  // Bounds in the parent's coordinates; setting rescales so that the bounds get that size.
  double width() const;
  double height() const;
  void setWidth(double v);
  void setHeight(double v);
  // Read and written whole.
  ColorTransform colorTransform() const { return color_; }
  void setColorTransform(const ColorTransform& ct);
  // The local matrix built from x, y, scale and rotation; setting decomposes it back.
  Matrix matrix() const;
  void setMatrix(const Matrix& m);

  // --- mask ---
  // Any display object; the masked-out parts of this object are neither drawn nor hit, and the
  // mask itself is never drawn nor hit. A mask works from wherever it stands in the tree.
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
  void setMask(std::shared_ptr<DisplayObject> m);
  // True while some object uses this one as its mask.
  bool isMask() const { return maskedBy_ != nullptr; }

  // --- coordinates ---
  // Local to the top-most ancestor (the stage when on it).
  Matrix concatenatedMatrix() const;
  // The product of the colour transforms from the top-most ancestor down to this object.
  ColorTransform concatenatedColorTransform() const;
  Point localToGlobal(const Point& p) const;
  Point globalToLocal(const Point& p) const;
  // The transform from this object's coordinates into target's (null: the top-most ancestor).
  Matrix transformTo(const DisplayObject* target) const;
  // Bounds of this object and everything inside it (invisible children included, masks ignored)
  // in target's coordinates (null: the top-most ancestor's, the stage's when on it). No content
  // gives a zero rectangle at 0,0.
  Rectangle getBounds(const DisplayObject* target) const;
  Rectangle getBounds(const std::shared_ptr<DisplayObject>& target) const {
    return getBounds(target.get());
  }
  Rectangle getRect(const DisplayObject* target) const { return getBounds(target); }
  // The pointer's position in this object's coordinates.
  double mouseX() const;
  double mouseY() const;
  // Stage point test: against the bounds, or with shapeFlag against the content itself.
  bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
  bool hitTestObject(const DisplayObject& other) const;

  // --- hooks for leaf content (Shape, Bitmap, TextField and the containers' graphics) ---
  // The local rectangle of this object's own content (children excluded), or none.
  virtual std::optional<Rectangle> contentBounds() const { return std::nullopt; }
  // Whether the local point lies on this object's own content (children excluded).
  virtual bool hitTestContent(double /*lx*/, double /*ly*/) const { return false; }

  // --- events ---
  // Display objects add the capture phase (stage down to the parent) and, for bubbling
  // events, the bubble phase (parent up to the stage) around the target.
  bool dispatchEvent(const std::shared_ptr<Event>& event) override;
  using EventDispatcher::dispatchEvent;

  // --- run-time type helpers ---
  virtual DisplayObjectContainer* asContainer() { return nullptr; }
  virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
  virtual MovieClip* asMovieClip() { return nullptr; }
  virtual bool isInteractive() const { return false; }

  // Marks the picture as changed so that a frame-rate-0 run redraws it.
  static void invalidate();

  // --- change tracking (for the renderer) ---
  // Marks this object's pixels as changed, so that the renderer redraws where it stood at the
  // last redraw and where it stands now. Every setter that can change pixels calls it, as do
  // the owners of content (graphics, text, bitmaps); it also calls invalidate().
  void markChanged();
  // What the renderer keeps per object between redraws. Flags point down to the changes: an
  // object with `self` or `below` set has `below` set on every ancestor.
  struct DamageState {
    bool self = false;     // this object changed: its subtree is measured again
    bool below = false;    // something inside changed
    bool shown = false;    // `rect` is where the subtree drew at the last measuring
    Rectangle rect;        // in the coordinates of the top-most ancestor (the stage)
    bool reaches = false;  // `reach` holds where the subtree's leaves lie, not cut to masks
    Rectangle reach;
    std::uint64_t pixels = 0;  // signature of the pixel data shown, at the last check
  };
  DamageState& damageState() const { return damage_; }
  // Objects that show pixel data (bitmaps, drawings with bitmap fills) and objects with a
  // mask: their pixels change without a setter of their own, so the renderer checks them.
  static const std::unordered_set<DisplayObject*>& pixelUsers();
  static const std::unordered_set<DisplayObject*>& maskedObjects();
  void notePixelUser();

 protected:
  // Called once the object is fully built: by make<T>() as it returns, or for an object made
  // with makeUnstarted<T>() just after it is first attached to a parent. Clips run frame 1 here.
  virtual void constructed() {}
  // Called when the object joins or leaves the stage tree (before
  // ADDED_TO_STAGE/REMOVED_FROM_STAGE).
  virtual void stageChanged(bool /*onStage*/) {}
  // ENTER_FRAME listeners join the run loop's per-frame callbacks, in order of the first one.
  void listenersChanged(const std::string& type) override;

 private:
  friend class DisplayObjectContainer;
  friend struct MakeAccess;
  // markChanged() without asking for a redraw.
  void flagChanged();

  std::string name_;
  DisplayObjectContainer* parent_ = nullptr;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
  bool visible_ = true;
  ColorTransform color_;
  std::shared_ptr<DisplayObject> mask_;
  DisplayObject* maskedBy_ = nullptr;
  bool started_ = false;
  std::uint64_t enterFrameId_ = 0;
  void* enterFrameLoop_ = nullptr;
  mutable DamageState damage_;
};

struct MakeAccess {
  static void start(DisplayObject& o) {
    if (o.started_) return;
    o.started_ = true;
    o.constructed();
  }
  static bool started(const DisplayObject& o) { return o.started_; }
};

// Creates a display object. A clip runs its frame 1 before this returns.
template <class T, class... A>
std::shared_ptr<T> make(A&&... args) {
  auto p = std::make_shared<T>(std::forward<A>(args)...);
  MakeAccess::start(*p);
  return p;
}

// Creates a display object whose frame 1 waits until it is first attached to a parent (the
// asset library builds its children so), or until start() is called.
template <class T, class... A>
std::shared_ptr<T> makeUnstarted(A&&... args) {
  auto p = std::make_shared<T>(std::forward<A>(args)...);
  return p;
}
inline void start(DisplayObject& o) { MakeAccess::start(o); }

}  // namespace rt
