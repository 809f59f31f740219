#pragma once
// Turning compiled declarations into display objects (internal to runtime/assets): timelines
// with their ops, placeholder looks with captions, text fields and placeholder pictures.
#include <memory>
#include <string>

#include "runtime/assets/SymbolDef.h"
#include "runtime/text/TextFormat.h"

namespace rt {
class BitmapData;
class DisplayObject;
class DisplayObjectContainer;
class Graphics;
}  // namespace rt

namespace rt::assets {

// The name of the caption text field a look adds to its clip (not a name game code can use).
inline constexpr const char* kCaptionName = "$caption";

// The shared timeline of a clip declaration: frames, labels, child tracks, ops, per-frame looks.
std::shared_ptr<const Timeline> buildTimeline(const SymbolDef& def);

// Draws a look into graphics (after clearing it) and, when the container has a caption field,
// shows the look's caption in it (or hides it).
void applyLook(DisplayObjectContainer* owner, Graphics& g, const LookSpec& look);
// The caption field a symbol with captions gets, above its declared children.
std::shared_ptr<DisplayObject> makeCaptionField();
// A text field as declared, but for its auto-size, which takes effect once the caller has put
// the field at its box.
std::shared_ptr<DisplayObject> makeTextField(const TextSpec& spec);
// The look a frame shows: the latest declared at or before it, else the first.
const LookSpec* lookForFrame(const SymbolDef& def, int frame);

// A caption laid out for a box `room` pixels wide, in format f (its size the largest wanted).
// Too wide, it is first set smaller (down to 60% of its size, 9 px at least), then broken at
// its spaces; it is never broken inside a word, so "！？" or "バックアップ" stay whole, and a
// word wider than the box at the smallest size stands out of it, centred, rather than split.
struct FittedCaption {
  std::string text;  // with '\r' where it breaks
  double size = 0;
  double width = 0;  // of the widest line
  double height = 0;
};
FittedCaption fitCaption(const std::string& text, const TextFormat& f, double room);

// A placeholder picture: a filled rectangle with an outline and a centred caption.
std::shared_ptr<BitmapData> drawPlaceholder(const PictureDef& def);

}  // namespace rt::assets
