// toffil-gallery: every library symbol at frame 1 and at each label, and the states of the
// application shell, as PNG files for review.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "game/Tables.h"
#include "game/TitleScene.h"
#include "game/lib/TapEffect/registerEffectClips.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/system/Loading.h"
#include "game/system/SaveErrorScreen.h"
#include "game/system/registerShellClips.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/app/Trace.h"
#include "runtime/assets/Library.h"
#include "runtime/display/MovieClip.h"
#include "runtime/fs/File.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/StyledText.h"
#include "runtime/text/TextLayout.h"
#include "runtime/value/Errors.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMargin = 12;
constexpr int kStrip = 36;
constexpr int kMaxSide = 4096;

std::string fileSafe(const std::string& s) {
  std::string out;
  for (unsigned char c : s)
    out += (std::isalnum(c) || c == '_' || c == '-' || c == '.') ? static_cast<char>(c) : '_';
  return out;
}

// The object over a light backdrop, with a strip above naming what is shown.
bool renderTo(const rt::DisplayObject& o, const std::string& title, const fs::path& file) {
  rt::Rectangle b = o.getBounds(&o);
  if (b.isEmpty()) b = {0, 0, 64, 64};
  const int w = std::clamp(static_cast<int>(std::ceil(b.width)) + 2 * kMargin, 320, kMaxSide);
  const int h =
      std::clamp(static_cast<int>(std::ceil(b.height)) + 2 * kMargin + kStrip, 64, kMaxSide);
  rt::BitmapData canvas(w, h, false, 0xFFE6E6E6);
  canvas.fillRect(0, 0, w, kStrip, 0xFF404040);
  cairo_t* cr = cairo_create(canvas.surface());
  rt::Matrix base;
  base.tx = (w - b.width) / 2 - b.x;
  base.ty = kStrip + kMargin - b.y;
  rt::Renderer::shared().drawTree(cr, o, base);
  rt::TextFormat f = rt::defaultFieldFormat();
  f.size = 18;
  f.color = 0xFFFFFF;
  rt::text::TextLayout layout;
  layout.setContent(rt::text::StyledText::plain(title, f), -1);
  layout.draw(cr, 8, (kStrip - layout.textHeight()) / 2, w - 16.0, {});
  cairo_destroy(cr);
  canvas.markDirty();
  return canvas.writePng(file.string());
}

// States of the application shell that no frame or label of a symbol shows by itself: the
// loading curtain as a switch drives it, the quit confirmation opened, the title with its
// version line, and the error screen of a data file that could not be read.
void renderShell(const fs::path& out, int& written, int& failed) {
  auto write = [&](const rt::DisplayObject& o, const std::string& name, const std::string& what) {
    const fs::path file = fs::path(out) / ("shell-" + fileSafe(name) + ".png");
    if (renderTo(o, name + " — " + what, file))
      ++written;
    else
      ++failed;
  };
  try {
    struct CurtainState {
      int frame;
      bool preInter;
      const char* name;
    };
    for (const auto& c :
         {CurtainState{6, false, "Loading@closing"}, CurtainState{10, false, "Loading@closed"},
          CurtainState{10, true, "Loading@closed-preinterstitial"},
          CurtainState{14, false, "Loading@opening"}}) {
      auto curtain = game::Loading::create();
      curtain->startFadeOut();
      curtain->gotoAndStop(c.frame);
      if (c.preInter) curtain->changeToPreInter();
      write(*curtain, c.name, "frame " + std::to_string(c.frame));
    }
    auto pop = game::GameEndConfirmPop::create();
    pop->_start();
    pop->gotoAndStop(7);
    write(*pop, "GameEndConfirmPop@opened", "the quit confirmation, open");

    auto title = game::TitleScene::create();
    title->verText->setText(
        "Ver:" + rt::NativeApplication::nativeApplication().applicationDescriptor().versionNumber);
    write(*title, "TitleScene@version", "the title with its version line");

    game::Tables tables;
    rt::setTraceToStdout(false);  // the feed names every missing file; the picture shows them
    tables.feed({});
    rt::setTraceToStdout(true);
    auto root = rt::make<rt::Sprite>();
    game::SaveErrorScreen::Host host;
    host.root = root;
    host.displayWidth = [] { return 640.0; };
    host.displayHeight = [] { return 1120.0; };
    host.suspended = [] { return false; };
    auto screen = rt::make<game::SaveErrorScreen>(host);
    screen->show(tables.errorScreenMessage(), "", nullptr);
    write(*root, "DataFileError", "no data file could be read");
  } catch (const std::exception& e) {
    std::cerr << "toffil-gallery: shell pictures: " << e.what() << "\n";
    ++failed;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, dataDir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--data-dir" && i + 1 < argc)
      dataDir = argv[++i];
    else if (!a.empty() && a[0] != '-' && out.empty())
      out = a;
    else {
      std::cerr << "usage: toffil-gallery OUT_DIR [--data-dir DIR]\n";
      return 2;
    }
  }
  if (out.empty()) {
    std::cerr << "usage: toffil-gallery OUT_DIR [--data-dir DIR]\n";
    return 2;
  }
  if (!dataDir.empty()) rt::File::setApplicationDirectory(dataDir);
  const std::string appDir = rt::File::applicationDirectory().nativePath();
  if (fs::exists(fs::path(appDir) / "fonts" / "fonts.conf")) rt::text::initFonts(appDir);

  auto& lib = rt::Library::instance();
  // The game's bound classes add the frame scripts the pictures should show.
  game::registerEffectClips(lib);
  game::registerShellClips(lib);
  try {
    lib.load();
  } catch (const rt::Error& e) {
    std::cerr << "toffil-gallery: " << e.what() << "\n";
    return 1;
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  int written = 0, failed = 0;
  const auto names = lib.symbolNames();
  for (const auto& name : names) {
    // Frame 1, then each label: each state from a fresh instance, as a jump from rest reaches it.
    std::vector<std::pair<std::string, std::string>> states{{"1", "frame 1"}};
    const auto info = lib.symbolInfo(name);
    for (const auto& l : info.labels)
      states.push_back({l.name, "frame " + std::to_string(l.frame) + " \"" + l.name + "\""});
    for (const auto& [key, what] : states) {
      try {
        auto o = lib.create(name);
        if (key != "1")
          if (auto* clip = o->asMovieClip()) clip->gotoAndStop(key);
        const fs::path file = fs::path(out) / (fileSafe(name) + "@" + fileSafe(key) + ".png");
        if (renderTo(*o, name + " — " + what, file)) {
          ++written;
        } else {
          std::cerr << "toffil-gallery: cannot write " << file.string() << "\n";
          ++failed;
        }
      } catch (const std::exception& e) {
        std::cerr << "toffil-gallery: " << name << " at " << what << ": " << e.what() << "\n";
        ++failed;
      }
    }
  }
  if (lib.hasSymbol("Loading")) renderShell(out, written, failed);
  std::cout << written << " pictures of " << names.size() << " symbols in " << out << "\n";
  return failed ? 1 : 0;
}
