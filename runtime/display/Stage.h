#pragma once
// The root of the display tree, and where input enters it. Drivers convert window pixels to
// stage coordinates and call the input entry points below (through RunLoop::queueInput, so
// input is dispatched in step 1 of a tick).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"

namespace rt {

struct StageScaleMode {
  // A uniform, centred fit; the stage reports its logical size (640 × 1120).
  static constexpr const char* SHOW_ALL = "showAll";
  // Window pixels, unscaled; the stage reports the window's size.
  static constexpr const char* NO_SCALE = "noScale";
};

// Make it with rt::make<Stage>() (it hands itself out as an event target).
class Stage : public DisplayObjectContainer {
 public:
  explicit Stage(double width = 640, double height = 1120);
  ~Stage() override;

  // The stage the frame step and the drivers serve (the latest made), or null.
  static Stage* current();

  double stageWidth() const;
  double stageHeight() const;
  // The logical size (used with SHOW_ALL) and the window size (used with NO_SCALE).
  void setLogicalSize(double w, double h);
  void setWindowSize(double w, double h);
  // The visible display of the fitted mode: w × h logical units (never less than the logical
  // stage) with the stage centred in it, so what is drawn just outside the stage shows in the
  // margins. A tall phone's portrait screen is such a display. By default it is the stage.
  void setDisplaySize(double w, double h);
  // The visible display in stage coordinates: (0, −75, 640, 1270) for a 640 × 1270 display
  // around the 640 × 1120 stage; the window in the unscaled mode. Drivers draw and capture
  // this rectangle and map the pointer into it.
  Rectangle displayRect() const;
  // A picture of w × h pixels showing displayRect(): stage coordinates to its pixels.
  Matrix displayMatrix(double w, double h) const;
  const std::string& scaleMode() const { return scaleMode_; }
  void setScaleMode(std::string mode);
  std::string align;
  // The run loop's nominal frame rate.
  double frameRate() const;
  void setFrameRate(double fps);

  // The object holding the keyboard focus, or null.
  std::shared_ptr<InteractiveObject> focus() const { return focus_.lock(); }
  void setFocus(const std::shared_ptr<InteractiveObject>& o);

  // --- input, in stage coordinates ---
  void pointerDown(double x, double y);
  void pointerMove(double x, double y);
  void pointerUp(double x, double y);
  // The pointer left the window: MOUSE_LEAVE on the stage, and the roll chain empties.
  void pointerLeave();
  // Key events carry the modifiers held: the Shift and Control keys' own downs and ups keep
  // them, and a driver that knows the system's state sets them with setModifiers().
  void keyDown(std::uint32_t keyCode, std::uint32_t charCode = 0);
  void keyUp(std::uint32_t keyCode, std::uint32_t charCode = 0);
  // UTF-8 text for the focused object (nothing happens without a focus that takes text).
  void textInput(const std::string& utf8) override;
  // The input method's composition for the focused object (empty text: it ended).
  void textEditing(const std::string& utf8, int cursor) override;
  // The wheel turned by lines over (x, y): the innermost object there that scrolls takes it.
  void pointerWheel(double x, double y, int lines);
  void setModifiers(bool shift, bool ctrl, bool alt);
  bool shiftKey() const { return shift_; }
  bool ctrlKey() const { return ctrl_; }

  // The pointer's last stage position, and whether it is inside the window and pressed.
  Point pointer() const { return pointer_; }
  bool pointerInside() const { return pointerInside_; }
  bool pointerPressed() const { return pointerPressed_; }

  // The innermost target under a stage point (the stage itself when nothing else).
  std::shared_ptr<InteractiveObject> hitTarget(double x, double y);

  // --- change tracking (for the renderer) ---
  // Every picture kept of this stage (a window, the capture) redraws from one log of changed
  // areas in stage coordinates: the renderer appends what the objects marked, and the tree
  // adds what no object marks any more (removed children). A change of size or fit, or a
  // reader fallen too far behind, redraws everything.
  // addDamage only logs (callers that change the picture ask for a redraw themselves);
  // damageAll also asks for one.
  void addDamage(const Rectangle& r);
  void damageAll();
  // The serial of the latest entry; a reader keeps the one it has read up to.
  std::uint64_t damageSerial() const { return damageSerial_; }
  // Adds the areas logged after `since` to out; false when they are no longer all kept.
  bool damageSince(std::uint64_t since, std::vector<Rectangle>& out) const;

 private:
  void dragText(double x, double y);
  void updateRollChain(const std::shared_ptr<InteractiveObject>& target, double x, double y);
  void sendMouse(const std::shared_ptr<InteractiveObject>& target, const char* type, double x,
                 double y);

  double logicalW_, logicalH_;
  double windowW_, windowH_;
  double displayW_ = 0, displayH_ = 0;  // 0: the logical size
  std::string scaleMode_ = StageScaleMode::SHOW_ALL;
  std::weak_ptr<InteractiveObject> focus_;
  Point pointer_;
  bool pointerInside_ = false;
  bool pointerPressed_ = false;
  bool shift_ = false, ctrl_ = false, alt_ = false;
  std::weak_ptr<InteractiveObject> pressTarget_;
  // Objects under the pointer, outermost first (each an ancestor of the next).
  std::vector<std::weak_ptr<InteractiveObject>> rollChain_;
  std::deque<std::pair<std::uint64_t, Rectangle>> damageLog_;
  std::uint64_t damageSerial_ = 1;
  std::uint64_t damageFloor_ = 1;  // readers behind this serial redraw everything
};

}  // namespace rt
