// The drawing kit the gallery's passes share.
#include "tools/gallery/Gallery.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ButtonManager.h"
#include "game/lib/Pro.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/MainShori.h"
#include "game/system/MyClickManager.h"
#include "runtime/app/Trace.h"
#include "runtime/assets/Library.h"
#include "runtime/fs/AtomicFile.h"
#include "runtime/fs/File.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/StyledText.h"
#include "runtime/text/TextLayout.h"

namespace gallery {

namespace {

constexpr int kMargin = 12;
constexpr int kStrip = 36;
constexpr int kMaxSide = 4096;
constexpr std::uint32_t kBackdrop = 0xFFE6E6E6;
constexpr std::uint32_t kStripColor = 0xFF404040;
// Members of a family sheet are scaled down to fit this square.
constexpr double kCell = 160;
constexpr int kSheetWidth = 1400;

}  // namespace

std::string fileSafe(const std::string& s) {
  std::string out;
  for (unsigned char c : s)
    out += (std::isalnum(c) || c == '_' || c == '-' || c == '.') ? static_cast<char>(c) : '_';
  return out;
}

std::string FileNames::take(const std::string& stem) {
  std::string name = stem + ".png";
  for (int n = 2; !used_.insert(name).second; ++n) name = stem + "~" + std::to_string(n) + ".png";
  return name;
}

namespace {

std::unique_ptr<rt::text::TextLayout> titleLayout(const std::string& title, double wrapWidth) {
  rt::TextFormat f = rt::defaultFieldFormat();
  f.size = 18;
  f.color = 0xFFFFFF;
  auto layout = std::make_unique<rt::text::TextLayout>();
  layout->setContent(rt::text::StyledText::plain(title, f), wrapWidth);
  return layout;
}

// A canvas of at least the content's size with a strip on top naming what is shown: as wide as
// the title needs, so labels are never cut off; a title wider than the largest canvas wraps.
struct Canvas {
  std::unique_ptr<rt::BitmapData> bitmap;
  int stripHeight = kStrip;
};

Canvas canvasFor(const std::string& title, int contentWidth, int contentHeight) {
  auto layout = titleLayout(title, -1);
  int w = std::max({320, contentWidth, static_cast<int>(std::ceil(layout->textWidth())) + 16});
  if (w > kMaxSide) {
    w = kMaxSide;
    layout = titleLayout(title, kMaxSide - 16.0);
  }
  Canvas c;
  c.stripHeight = std::max(kStrip, static_cast<int>(std::ceil(layout->textHeight())) + 12);
  const int h = std::clamp(contentHeight + c.stripHeight, 64, kMaxSide);
  c.bitmap = std::make_unique<rt::BitmapData>(w, h, false, kBackdrop);
  c.bitmap->fillRect(0, 0, w, c.stripHeight, kStripColor);
  cairo_t* cr = cairo_create(c.bitmap->surface());
  layout->draw(cr, 8, (c.stripHeight - layout->textHeight()) / 2, w - 16.0, {});
  cairo_destroy(cr);
  c.bitmap->markDirty();
  return c;
}

}  // namespace

// The object over the backdrop, under its title.
std::unique_ptr<rt::BitmapData> render(const rt::DisplayObject& o, const std::string& title) {
  rt::Rectangle b = o.getBounds(&o);
  if (b.isEmpty()) b = {0, 0, 64, 64};
  Canvas c = canvasFor(title, static_cast<int>(std::ceil(b.width)) + 2 * kMargin,
                       static_cast<int>(std::ceil(b.height)) + 2 * kMargin);
  cairo_t* cr = cairo_create(c.bitmap->surface());
  rt::Matrix base;
  base.tx = (c.bitmap->width() - b.width) / 2 - b.x;
  base.ty = c.stripHeight + kMargin - b.y;
  rt::Renderer::shared().drawTree(cr, o, base);
  cairo_destroy(cr);
  c.bitmap->markDirty();
  return std::move(c.bitmap);
}

// The window's part of the object only (a screen as the player sees it, a strip of a picture).
std::unique_ptr<rt::BitmapData> renderWindow(const rt::DisplayObject& o, const std::string& title,
                                             const Window& window) {
  const int w = static_cast<int>(std::ceil(window.width));
  const int h = static_cast<int>(std::ceil(window.height));
  Canvas c = canvasFor(title, w + 2 * kMargin, h + 2 * kMargin);
  cairo_t* cr = cairo_create(c.bitmap->surface());
  cairo_rectangle(cr, kMargin, c.stripHeight + kMargin, w, h);
  cairo_clip(cr);
  rt::Matrix base;
  base.tx = kMargin - window.x;
  base.ty = c.stripHeight + kMargin - window.y;
  rt::Renderer::shared().drawTree(cr, o, base);
  cairo_destroy(cr);
  c.bitmap->markDirty();
  return std::move(c.bitmap);
}

// Whether anything of the object is drawn: its bounds count hidden children too.
bool showsSomething(const rt::DisplayObject& o) {
  rt::Rectangle b = o.getBounds(&o);
  if (b.isEmpty()) return false;
  const int w = std::clamp(static_cast<int>(std::ceil(b.width)) + 2, 1, rt::BitmapData::kMaxSide);
  const int h = std::clamp(static_cast<int>(std::ceil(b.height)) + 2, 1, rt::BitmapData::kMaxSide);
  rt::BitmapData probe(w, h, true, 0);
  cairo_t* cr = cairo_create(probe.surface());
  rt::Matrix base;
  base.tx = 1 - b.x;
  base.ty = 1 - b.y;
  rt::Renderer::shared().drawTree(cr, o, base);
  cairo_destroy(cr);
  probe.markDirty();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (probe.getPixel32(x, y) >> 24) return true;
  return false;
}

// Pictures for review: whole under their name (renamed into place), but never waited on the disk
// for; a crash loses at most the newest pictures of a run that is simply run again.
bool write(const rt::BitmapData& picture, const fs::path& file) {
  const std::vector<std::uint8_t> png = picture.encodePng();
  if (!png.empty()) {
    try {
      rt::fs::writeFileAtomic(file.string(), png, rt::fs::Durability::Unsynced);
      return true;
    } catch (const rt::Error&) {
    }
  }
  std::cerr << "toffil-gallery: cannot write " << file.string() << "\n";
  return false;
}

// The family's members in a grid, each scaled into its cell with its name below.
std::unique_ptr<rt::BitmapData> familySheet(rt::Library& lib, const std::string& family,
                                            const std::vector<std::string>& members) {
  std::vector<std::shared_ptr<rt::BitmapData>> pictures;
  double largest = 1;
  for (const auto& m : members) {
    pictures.push_back(lib.bitmap(m));
    largest =
        std::max({largest, double(pictures.back()->width()), double(pictures.back()->height())});
  }
  const double scale = std::min(1.0, kCell / largest);
  const int cellW = std::max(90, static_cast<int>(std::ceil(largest * scale))) + 12;
  const int cellH = static_cast<int>(std::ceil(largest * scale)) + 12 + 22;
  const int count = static_cast<int>(members.size());
  const int columns = std::clamp(kSheetWidth / cellW, 1, count);
  const int rows = (count + columns - 1) / columns;
  const std::string title =
      family + " — " + std::to_string(count) + (count == 1 ? " picture" : " pictures");
  Canvas c = canvasFor(title, columns * cellW + 2 * kMargin,
                       std::min(rows * cellH + 2 * kMargin, kMaxSide - kStrip));
  rt::TextFormat f = rt::defaultFieldFormat();
  f.size = 12;
  f.color = 0x333333;
  for (int i = 0; i < count; ++i) {
    const double x0 = kMargin + (i % columns) * cellW;
    const double y0 = c.stripHeight + kMargin + (i / columns) * cellH;
    if (y0 + cellH > c.bitmap->height()) break;  // a family too large for one sheet is cut
    const auto& p = *pictures[static_cast<std::size_t>(i)];
    rt::Matrix m;
    m.a = m.d = scale;
    m.tx = x0 + (cellW - p.width() * scale) / 2;
    m.ty = y0 + 6;
    c.bitmap->draw(p, m, rt::ColorTransform{}, std::nullopt, true);
    rt::text::TextLayout label;
    label.setContent(rt::text::StyledText::plain(members[static_cast<std::size_t>(i)], f), -1);
    cairo_t* cr = cairo_create(c.bitmap->surface());
    label.draw(cr, x0 + std::max(0.0, (cellW - label.textWidth()) / 2), y0 + cellH - 20, cellW, {});
    cairo_destroy(cr);
  }
  c.bitmap->markDirty();
  return std::move(c.bitmap);
}

rt::HeadlessDriver::Options driverOptions() {
  rt::HeadlessDriver::Options o;
  o.displayWidth = game::Main::desktopDisplayWidth;
  o.displayHeight = game::Main::desktopDisplayHeight;
  return o;
}

std::shared_ptr<game::Main> gameMain() {
  auto main = rt::make<game::Main>(game::Main::Settings::holderOnly());
  // The screen fit of the desktop's display: the headers move up into its top margin and the
  // footers down into its bottom one, as the player sees them.
  const auto fit =
      game::MainShori::fitScreen(game::Main::desktopDisplayWidth, game::Main::desktopDisplayHeight,
                                 false, main->displayHeightMax);
  main->displayWidth = fit.displayWidth;
  main->displayHeight = fit.displayHeight;
  main->adjY = fit.adjY;
  main->so = std::make_shared<game::BaseSharedObject>();
  main->dataTables = std::make_shared<game::Tables>();
  std::vector<std::pair<std::string, std::string>> files;
  const fs::path textDir = fs::path(rt::File::applicationDirectory().nativePath()) / "textfile";
  for (const auto& name : game::Tables::DATA_FILE_NAMES) {
    std::ifstream in(textDir / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    files.emplace_back(name, ss.str());
  }
  rt::setTraceToStdout(false);
  main->dataTables->feed(files);
  rt::setTraceToStdout(true);
  main->pro = std::make_shared<game::Pro>(main.get());
  main->bitmapDataMaster = std::make_shared<game::BitmapDataMaster>(main.get());
  // The tap registry, so the views attach their taps as in the game.
  main->myClickManager = std::make_shared<game::MyClickManager>(-0.3);
  main->buttonManager = std::make_shared<game::ButtonManager>();
  return main;
}

void Gallery::shoot(rt::DisplayObject& o, const StateShot& s, std::optional<Window> window) {
  const std::string prefix = s.prefix;
  take(o, prefix.empty() ? fileSafe(s.name) : prefix + "-" + fileSafe(s.name),
       {"", s.libraryFile, s.kind, s.name, s.what}, window);
}

void Gallery::take(rt::DisplayObject& o, const std::string& stem, Shot shot,
                   std::optional<Window> window) {
  shot.png = names.take(stem);
  if (inspect) inspect(o, shot, window);
  if (!drawing) return;
  const std::string title = shot.name + " — " + shot.what;
  if (write(window ? *renderWindow(o, title, *window) : *render(o, title), out / shot.png))
    shots.push_back(std::move(shot));
  else
    ++failed;
}

}  // namespace gallery
