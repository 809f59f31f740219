/*
 * Turns input in stage coordinates into events on the display tree, and keeps the log of changed
 * areas that pictures of the stage redraw from. A press, move or release finds its target with
 * hitTarget(), updates the roll chain and only then sends its mouse event, so roll events come
 * first. Keys and text go to the focused object while it is on this stage; without one, key events
 * go to the stage and text is dropped. The focus, press target and roll chain are held weakly, so
 * they do not keep removed objects alive.
 */
#include "runtime/display/Stage.h"

#include <algorithm>

#include "runtime/display/Sprite.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/stage/RunLoop.h"

namespace rt {
namespace {
// In order of creation; when the latest stage is destroyed, the one made before it becomes current
// again.
std::vector<Stage*> g_stages;

// Whether any geometry of o's subtree lies under the local point, visible or not (masks and
// hit areas work while invisible).
bool geometryUnder(const DisplayObject& o, const Point& local) {
  if (o.hitTestContent(local.x, local.y)) return true;
  if (auto* c = o.asContainer()) {
    for (const auto& child : c->children()) {
      if (geometryUnder(*child, child->matrix().inverted().transformPoint(local))) return true;
    }
  }
  return false;
}

bool insideMask(const DisplayObject& node, const Point& stagePt) {
  const auto& m = node.mask();
  // The point is converted from stage coordinates, since the mask need not share a parent with the
  // node it masks.
  return !m || geometryUnder(*m, m->globalToLocal(stagePt));
}

// target has a meaning only when hit is true. It equals the candidate passed in when the geometry
// found merely stands for an ancestor.
struct Hit {
  InteractiveObject* target = nullptr;
  bool hit = false;
};

// Searches node's subtree for the target under the point (pParent: in node's parent's
// coordinates). candidate takes hits on geometry of objects that cannot be targets; locked is
// set below an ancestor whose children take no pointer events.
Hit search(DisplayObject& node, const Point& pParent, const Point& stagePt,
           InteractiveObject* candidate, bool locked) {
  if (!node.visible() || node.isMask()) return {};
  auto* sprite = dynamic_cast<Sprite*>(&node);
  if (sprite && sprite->hitAreaOwner()) return {};
  if (!insideMask(node, stagePt)) return {};
  const Point local = node.matrix().inverted().transformPoint(pParent);
  InteractiveObject* self = candidate;
  if (!locked && node.isInteractive()) {
    auto* io = static_cast<InteractiveObject*>(&node);
    // With the pointer disabled here, the candidate stays the nearest enabled ancestor, and the
    // children are still searched.
    if (io->mouseEnabled()) self = io;
  }
  Hit weak;
  if (auto* c = node.asContainer()) {
    const bool childLocked = locked || !c->mouseChildren();
    const auto& kids = c->children();
    // Children are drawn in list order, so the search starts from the last, topmost one.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      const Hit h = search(**it, local, stagePt, self, childLocked);
      if (!h.hit) continue;
      // A deeper target wins at once; geometry that only stands for this object does not
      // hide siblings beneath it.
      if (h.target != self) return h;
      // Example: a Shape lying over a button in the same sprite reports the sprite, which is kept
      // as weak; the button beneath then reports itself and wins.
      if (!weak.hit) weak = h;
    }
  }
  if (sprite && sprite->hitArea()) {
    // The hit area is this sprite's geometry, in place of its drawing and its children's.
    const auto& ha = sprite->hitArea();
    if (geometryUnder(*ha, ha->globalToLocal(stagePt))) return {self, true};
    return {};
  }
  if (weak.hit) return weak;
  if (node.hitTestContent(local.x, local.y)) return {self, true};
  return {};
}

std::shared_ptr<InteractiveObject> shared(InteractiveObject* o) {
  if (!o) return nullptr;
  return std::static_pointer_cast<InteractiveObject>(o->weak_from_this().lock());
}
}  // namespace

Stage::Stage(double width, double height)
    : logicalW_(width), logicalH_(height), windowW_(width), windowH_(height) {
  g_stages.push_back(this);
}

Stage::~Stage() { std::erase(g_stages, this); }

Stage* Stage::current() { return g_stages.empty() ? nullptr : g_stages.back(); }

double Stage::stageWidth() const {
  return scaleMode_ == StageScaleMode::NO_SCALE ? windowW_ : logicalW_;
}
double Stage::stageHeight() const {
  return scaleMode_ == StageScaleMode::NO_SCALE ? windowH_ : logicalH_;
}
void Stage::setLogicalSize(double w, double h) {
  if (logicalW_ == w && logicalH_ == h) return;
  logicalW_ = w;
  logicalH_ = h;
  damageAll();
}
void Stage::setWindowSize(double w, double h) {
  if (windowW_ == w && windowH_ == h) return;
  windowW_ = w;
  windowH_ = h;
  damageAll();
}
void Stage::setDisplaySize(double w, double h) {
  if (displayW_ == w && displayH_ == h) return;
  displayW_ = w;
  displayH_ = h;
  damageAll();
}

Rectangle Stage::displayRect() const {
  if (scaleMode_ == StageScaleMode::NO_SCALE) return Rectangle(0, 0, windowW_, windowH_);
  const double w = std::max(displayW_, logicalW_), h = std::max(displayH_, logicalH_);
  // Half of the surplus goes on each side: a display 1270 high around a stage 1120 high starts at
  // -(150 / 2) = -75.
  return Rectangle(-(w - logicalW_) / 2, -(h - logicalH_) / 2, w, h);
}

Matrix Stage::displayMatrix(double w, double h) const {
  const Rectangle d = displayRect();
  // The display's corner moves to the origin before scaling. For a 1280 × 2540 picture of a 640 ×
  // 1270 display, stage y 0 becomes 75 and then 150.
  Matrix m{1, 0, 0, 1, -d.x, -d.y};
  if (d.width > 0 && d.height > 0) m.scale(w / d.width, h / d.height);
  return m;
}

void Stage::setScaleMode(std::string mode) {
  if (scaleMode_ == mode) return;
  scaleMode_ = std::move(mode);
  damageAll();
}

namespace {
// Enough for many frames of a busy screen; a reader further behind redraws everything.
constexpr std::size_t kDamageLogSize = 2048;
}  // namespace

void Stage::addDamage(const Rectangle& r) {
  // Written as a negated test so that a NaN size is turned away along with empty and negative
  // ones.
  if (!(r.width > 0 && r.height > 0)) return;
  damageLog_.emplace_back(++damageSerial_, r);
  if (damageLog_.size() > kDamageLogSize) {
    // The floor is the serial of the dropped entry, as a reader that got that far has missed
    // nothing. Serials start at 1, so the first entry is 2; once it is dropped, a reader at 2 is
    // still served and one at 1 redraws everything.
    damageFloor_ = damageLog_.front().first;
    damageLog_.pop_front();
  }
}

void Stage::damageAll() {
  invalidate();
  damageLog_.clear();
  // A fresh serial as the floor puts even a reader that was up to date behind it.
  damageFloor_ = ++damageSerial_;
}

bool Stage::damageSince(std::uint64_t since, std::vector<Rectangle>& out) const {
  if (since < damageFloor_) return false;
  // Serials rise towards the back, so the walk can stop at the first entry already read. Areas
  // come out newest first, and an up-to-date reader gets true with nothing added.
  for (auto it = damageLog_.rbegin(); it != damageLog_.rend() && it->first > since; ++it)
    out.push_back(it->second);
  return true;
}

double Stage::frameRate() const { return RunLoop::current().frameRate(); }
void Stage::setFrameRate(double fps) { RunLoop::current().setFrameRate(fps); }

std::shared_ptr<InteractiveObject> Stage::hitTarget(double x, double y) {
  // The stage is the first candidate, so geometry without an enabled object of its own counts for
  // it, and so does a complete miss.
  const Hit h = search(*this, {x, y}, {x, y}, this, false);
  auto t = h.hit ? shared(h.target) : nullptr;
  return t ? t : shared(this);
}

void Stage::sendMouse(const std::shared_ptr<InteractiveObject>& target, const char* type, double x,
                      double y) {
  if (!target) return;
  const Point local = target->globalToLocal({x, y});
  target->dispatchEvent(
      std::make_shared<MouseEvent>(type, true, local.x, local.y, pointerPressed_));
}

void Stage::updateRollChain(const std::shared_ptr<InteractiveObject>& target, double x, double y) {
  std::vector<std::shared_ptr<InteractiveObject>> chain;  // outermost first
  for (DisplayObject* o = target.get(); o && o != this; o = o->parent()) {
    if (o->isInteractive()) chain.push_back(shared(static_cast<InteractiveObject*>(o)));
  }
  std::reverse(chain.begin(), chain.end());
  std::vector<std::shared_ptr<InteractiveObject>> old;
  for (const auto& w : rollChain_)
    if (auto o = w.lock()) old.push_back(std::move(o));
  // Replaced before any event goes out, so a handler that moves the pointer again starts from the
  // new chain.
  rollChain_.clear();
  for (const auto& o : chain)
    if (o) rollChain_.push_back(o);

  auto has = [](const auto& list, const std::shared_ptr<InteractiveObject>& o) {
    return std::find(list.begin(), list.end(), o) != list.end();
  };
  // Outs deepest first, then overs outermost first; objects that left the stage get nothing.
  for (auto it = old.rbegin(); it != old.rend(); ++it) {
    // Objects in both chains hear nothing: moving between two buttons in one panel rolls out of
    // the first and over the second, while the panel gets no event.
    if (has(chain, *it) || (*it)->stage() != this) continue;
    const Point local = (*it)->globalToLocal({x, y});
    auto e = std::make_shared<MouseEvent>(MouseEvent::ROLL_OUT, false, local.x, local.y,
                                          pointerPressed_);
    e->relatedObject = target.get();
    (*it)->dispatchEvent(e);
  }
  for (const auto& o : chain) {
    if (!o || has(old, o) || o->stage() != this) continue;
    const Point local = o->globalToLocal({x, y});
    auto e = std::make_shared<MouseEvent>(MouseEvent::ROLL_OVER, false, local.x, local.y,
                                          pointerPressed_);
    o->dispatchEvent(e);
  }
}

void Stage::pointerDown(double x, double y) {
  pointer_ = {x, y};
  pointerInside_ = true;
  // Set before the events are sent, so they report the button as down.
  pointerPressed_ = true;
  auto t = hitTarget(x, y);
  updateRollChain(t, x, y);
  pressTarget_ = t;
  sendMouse(t, MouseEvent::MOUSE_DOWN, x, y);
  // A press gives the focus to a text-entry object, and takes it from anything else.
  if (t->acceptsTextFocus() && t->stage() == this) {
    setFocus(t);
    const Point local = t->globalToLocal({x, y});
    // Checked again because a focus handler may have moved the focus elsewhere.
    if (focus() == t) t->textPointer(local.x, local.y, true, shift_);
  } else if (focus()) {
    setFocus(nullptr);
  }
}

void Stage::pointerMove(double x, double y) {
  pointer_ = {x, y};
  pointerInside_ = true;
  auto t = hitTarget(x, y);
  updateRollChain(t, x, y);
  sendMouse(t, MouseEvent::MOUSE_MOVE, x, y);
  dragText(x, y);
}

void Stage::dragText(double x, double y) {
  // A drag that started on the focused text field selects in it wherever the pointer goes.
  if (!pointerPressed_) return;
  const auto pressed = pressTarget_.lock();
  if (!pressed || pressed != focus() || pressed->stage() != this || !pressed->acceptsTextFocus())
    return;
  const Point local = pressed->globalToLocal({x, y});
  // A drag passes shift as held, whatever the keyboard state.
  pressed->textPointer(local.x, local.y, false, true);
}

void Stage::pointerUp(double x, double y) {
  pointer_ = {x, y};
  pointerInside_ = true;
  auto t = hitTarget(x, y);
  updateRollChain(t, x, y);
  // Must come before the pressed flag is cleared, since dragText() does nothing without it.
  dragText(x, y);
  pointerPressed_ = false;
  sendMouse(t, MouseEvent::MOUSE_UP, x, y);
  const auto pressed = pressTarget_.lock();
  pressTarget_.reset();
  // A click needs the press and the release on the same target, still on the stage after the
  // MOUSE_UP handlers.
  if (pressed && pressed == t && t->stage() == this) sendMouse(t, MouseEvent::CLICK, x, y);
  // A lifted finger is over nothing.
  updateRollChain(nullptr, x, y);
}

void Stage::pointerLeave() {
  pointerInside_ = false;
  updateRollChain(nullptr, pointer_.x, pointer_.y);
  dispatchEvent(std::make_shared<Event>(Event::MOUSE_LEAVE));
}

void Stage::setModifiers(bool shift, bool ctrl, bool alt) {
  shift_ = shift;
  ctrl_ = ctrl;
  alt_ = alt;
}

void Stage::keyDown(std::uint32_t keyCode, std::uint32_t charCode) {
  // Updated before the event is built, so Shift's own KEY_DOWN carries shiftKey true, and its
  // KEY_UP carries false.
  if (keyCode == Keyboard::SHIFT) shift_ = true;
  if (keyCode == Keyboard::CONTROL) ctrl_ = true;
  auto f = focus();
  // A focused object that left the stage keeps the focus, but the key goes to the stage.
  if (f && f->stage() != this) f.reset();
  auto e = std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, keyCode, charCode);
  e->shiftKey = shift_;
  e->ctrlKey = ctrl_;
  e->altKey = alt_;
  if (f) {
    f->dispatchEvent(e);
    // The edit follows the event, so a handler can stop it with preventDefault().
    if (!e->isDefaultPrevented() && f->acceptsTextFocus()) f->editKey(*e);
  } else {
    dispatchEvent(e);
  }
}

void Stage::keyUp(std::uint32_t keyCode, std::uint32_t charCode) {
  if (keyCode == Keyboard::SHIFT) shift_ = false;
  if (keyCode == Keyboard::CONTROL) ctrl_ = false;
  auto f = focus();
  if (f && f->stage() != this) f.reset();
  auto e = std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_UP, keyCode, charCode);
  e->shiftKey = shift_;
  e->ctrlKey = ctrl_;
  e->altKey = alt_;
  if (f)
    f->dispatchEvent(e);
  else
    dispatchEvent(e);
}

void Stage::textInput(const std::string& utf8) {
  auto f = focus();
  if (!f || f->stage() != this || !f->acceptsTextFocus()) return;
  auto e = std::make_shared<TextEvent>(TextEvent::TEXT_INPUT, utf8);
  f->dispatchEvent(e);
  if (!e->isDefaultPrevented()) f->textInput(utf8);
}

void Stage::textEditing(const std::string& utf8, int cursor) {
  auto f = focus();
  if (!f || f->stage() != this || !f->acceptsTextFocus()) return;
  f->textEditing(utf8, cursor);
}

void Stage::pointerWheel(double x, double y, int lines) {
  if (lines == 0) return;
  // Climbs from the innermost target until an object reports the turn as used; the stage itself is
  // not asked.
  for (DisplayObject* o = hitTarget(x, y).get(); o && o != this; o = o->parent()) {
    if (o->isInteractive() && static_cast<InteractiveObject*>(o)->wheelLines(lines)) return;
  }
}

void Stage::setFocus(const std::shared_ptr<InteractiveObject>& o) {
  auto old = focus_.lock();
  if (old == o) return;
  // Stored before the events, so handlers that read focus() see the new object.
  focus_ = o;
  if (old) {
    old->dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_OUT, o.get()));
    old->focusChanged(false);
    // The soft keyboard events mark a change between text and no text: moving from one text field
    // to another sends neither, so the keyboard is not told to close and reopen.
    if (old->acceptsTextFocus() && !(o && o->acceptsTextFocus()))
      old->dispatchEvent(std::make_shared<SoftKeyboardEvent>(
          SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE, o.get()));
  }
  if (o) {
    o->dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_IN, old.get()));
    o->focusChanged(true);
    if (o->acceptsTextFocus() && !(old && old->acceptsTextFocus())) {
      o->dispatchEvent(std::make_shared<SoftKeyboardEvent>(
          SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATING, old.get()));
      o->dispatchEvent(std::make_shared<SoftKeyboardEvent>(
          SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE, old.get()));
    }
  }
}

}  // namespace rt
