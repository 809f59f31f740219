#pragma once
// The asset library's compiled declarations (internal to runtime/assets): what the loader
// makes of the JSON and what the builder instantiates. See assets/library/README.md for the
// format these come from.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Geom.h"
#include "runtime/display/Timeline.h"

namespace rt::assets {

struct ShapeSpec {
  enum class Kind { Rect, RoundRect, Ellipse, Polygon };
  Kind kind = Kind::Rect;
  Rectangle box{0, 0, 100, 100};  // for a polygon: the bounds of its points
  double radius = 12;             // a rounded rectangle's corner radius
  std::vector<Point> points;      // a polygon's corners
  std::optional<std::uint32_t> fill;
  double fillAlpha = 1;
  std::optional<std::uint32_t> outline;
  double outlineWidth = 2;
  double alpha = 1;  // multiplies the fill's and the outline's alpha
};

struct CaptionSpec {
  std::string text;
  double size = 22;
  std::uint32_t color = 0x000000;
  bool bold = true;
  Rectangle box;  // centred in it (the first shape's box unless given)
};

struct LookSpec {
  std::vector<ShapeSpec> shapes;
  std::optional<CaptionSpec> caption;
};

struct TextSpec {
  Rectangle box{0, 0, 100, 30};
  std::optional<std::string> font;
  double size = 20;
  std::uint32_t color = 0x000000;
  std::string align = "left";  // left, center, right, justify
  bool bold = false;
  bool italic = false;
  bool multiline = false;
  bool wordWrap = false;
  std::string autoSize = "none";
  bool html = false;
  std::string text;
  std::string type = "dynamic";
  std::optional<std::string> restrict;
  int maxChars = 0;
  bool selectable = false;
  std::optional<std::uint32_t> border;
  std::optional<std::uint32_t> background;
};

// Properties a placement or a "set" op writes; unset ones are left alone.
struct Props {
  std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
  std::optional<bool> visible, mouseEnabled, mouseChildren;
};

struct OpDef {
  enum class Type { Stop, Play, Show, Hide, RemoveSelf, GotoAndStop, GotoAndPlay, Set, Child };
  Type type = Type::Stop;
  int frame = 0;                   // goto by number (0 when by label)
  std::string label;               // goto by label
  Props props;                     // set
  std::vector<std::string> paths;  // child: dotted paths of the children acted on
  std::vector<OpDef> ops;          // child: what is done to each of them
};

enum class ChildKind { Symbol, Clip, Sprite, Shape, Bitmap, Text };

struct SymbolDef;

struct ChildDef {
  std::string name;  // empty: the runtime's "instanceN"
  ChildKind kind = ChildKind::Clip;
  std::string symbol;              // Symbol: the library symbol placed
  std::shared_ptr<SymbolDef> def;  // Clip/Sprite: the inline declaration; Symbol: set at link
  std::string picture;             // Bitmap
  bool smoothing = false;          // Bitmap
  TextSpec text;                   // Text
  LookSpec look;                   // Shape
  Props props;
  int spanFirst = 1, spanLast = 0;  // 1..0: every frame
  std::vector<Keyframe> keys;
};

struct SymbolDef {
  std::string name;  // the library name; "Owner/child" for an inline declaration
  std::string file;  // the file it was declared in
  bool named = false;
  // The class names tried for a bound C++ class, most specific first: the symbol's own name,
  // its "class", then those of what it extends.
  std::vector<std::string> classes;
  bool sprite = false;  // a Sprite (no timeline) rather than a clip
  int frames = 1;
  std::vector<FrameLabel> labels;  // by frame
  std::vector<std::pair<int, LookSpec>>
      looks;  // by frame; a frame shows the latest at or before it
  bool hasCaption = false;
  std::vector<ChildDef> children;  // in depth order, bottom first
  std::map<int, std::vector<OpDef>> scripts;
  std::optional<bool> mouseEnabled, mouseChildren;
  std::map<std::string, double> numericParams;    // the template arguments that are numbers
  std::map<std::string, std::string> textParams;  // those that are texts
  std::shared_ptr<const Timeline> timeline;       // built after validation (clips only)

  int frameOfLabel(const std::string& label) const {
    for (const auto& l : labels)
      if (l.name == label) return l.frame;
    return 0;
  }
  const ChildDef* child(const std::string& childName) const {
    for (const auto& c : children)
      if (c.name == childName) return &c;
    return nullptr;
  }
};

struct PictureDef {
  std::string name;
  std::string family;  // the name or pattern it was declared under ("meal{n:03}")
  std::string source;  // the library file that declares it
  std::string file;    // relative to images/; empty: a generated placeholder
  int width = 100, height = 100;
  bool transparent = false;
  std::uint32_t fill = 0xFFE8E8E8;  // ARGB
  std::optional<std::uint32_t> outline;
  std::string caption;  // empty: none
  std::optional<double> captionSize;
  std::uint32_t captionColor = 0x333333;
};

struct SoundDef {
  std::string name;
  double lengthMs = 0;
  std::string file;  // relative to sounds/
  bool tone = false;
  double toneHz = 660;
};

}  // namespace rt::assets
