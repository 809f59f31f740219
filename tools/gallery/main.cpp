// toffil-gallery: every library symbol at frame 1 and at each label, the states of the
// application shell, and every picture family as a sheet of its numbered members, as PNG files
// for review, with an index.html to browse them.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/TitleScene.h"
#include "game/clips/AreaMC.h"
#include "game/clips/challenge/registerBonusClips.h"
#include "game/clips/develop/registerCookingClips.h"
#include "game/clips/game/registerMiniGameClips.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/clips/list/AdvertiseSelect.h"
#include "game/clips/list/FacilitySelect.h"
#include "game/clips/registerMainSceneClips.h"
#include "game/clips/story/registerStoryClips.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/TapEffect/registerEffectClips.h"
#include "game/manager/StatusManager.h"
#include "game/pop/EndingPop.h"
#include "game/pop/RegalPop.h"
#include "game/pop/ReviewPop.h"
#include "game/pop/SharePop.h"
#include "game/pop/StoryPop.h"
#include "game/pop/account/HikitugiLoadIdPwInputPop.h"
#include "game/pop/account/HikitugiPop.h"
#include "game/pop/account/HikitugiPwInputPop.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/pop/list/FacilityBuyKakuninPop.h"
#include "game/pop/list/MealDetailPop.h"
#include "game/pop/list/SendenAreaExpandKakuninPop.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/Loading.h"
#include "game/system/SaveErrorScreen.h"
#include "game/system/registerShellClips.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/app/Trace.h"
#include "runtime/assets/Library.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/fs/AtomicFile.h"
#include "runtime/fs/File.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/Renderer.h"
#include "runtime/stage/HeadlessDriver.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/HtmlText.h"
#include "runtime/text/StyledText.h"
#include "runtime/text/TextLayout.h"
#include "runtime/value/Errors.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMargin = 12;
constexpr int kStrip = 36;
constexpr int kMaxSide = 4096;
constexpr std::uint32_t kBackdrop = 0xFFE6E6E6;
constexpr std::uint32_t kStripColor = 0xFF404040;
// Frames a symbol that shows nothing at frame 1 is played through to find one that does.
constexpr int kSearchFrames = 120;
// Members of a family sheet are scaled down to fit this square.
constexpr double kCell = 160;
constexpr int kSheetWidth = 1400;

// One picture written, as the index lists it.
struct Shot {
  std::string png;
  std::string libraryFile;
  std::string kind;  // "symbols", "sprites", "picture families"
  std::string name;
  std::string what;  // frame and label, or the family's size
};

std::string fileSafe(const std::string& s) {
  std::string out;
  for (unsigned char c : s)
    out += (std::isalnum(c) || c == '_' || c == '-' || c == '.') ? static_cast<char>(c) : '_';
  return out;
}

// Distinct file names for names that differ only in characters fileSafe replaces.
class FileNames {
 public:
  std::string take(const std::string& stem) {
    std::string name = stem + ".png";
    for (int n = 2; !used_.insert(name).second; ++n) name = stem + "~" + std::to_string(n) + ".png";
    return name;
  }

 private:
  std::set<std::string> used_;
};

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

// The object's top-left w × h only (a window on a tall picture).
std::unique_ptr<rt::BitmapData> renderWindow(const rt::DisplayObject& o, const std::string& title,
                                             int w, int h) {
  Canvas c = canvasFor(title, w + 2 * kMargin, h + 2 * kMargin);
  cairo_t* cr = cairo_create(c.bitmap->surface());
  cairo_rectangle(cr, kMargin, c.stripHeight + kMargin, w, h);
  cairo_clip(cr);
  rt::Matrix base;
  base.tx = kMargin;
  base.ty = c.stripHeight + kMargin;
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

bool write(const rt::BitmapData& picture, const fs::path& file) {
  if (picture.writePng(file.string())) return true;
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

// One page: a section per library file, within it one per kind, each picture with its name,
// frame and label.
std::string indexPage(const std::vector<Shot>& shots) {
  using rt::text::escapeHtml;
  std::map<std::string, std::map<std::string, std::vector<const Shot*>>> groups;
  for (const auto& s : shots) groups[s.libraryFile][s.kind].push_back(&s);
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>toffil asset library</title>\n<style>\n"
      "body{font-family:sans-serif;margin:1em 2em;background:#f4f4f4}\n"
      "figure{display:inline-block;vertical-align:top;margin:0 1em 1.5em 0;max-width:340px}\n"
      "img{max-width:320px;max-height:420px;border:1px solid #ccc;background:#fff}\n"
      "figcaption{font-size:13px;word-break:break-all}\n"
      "</style>\n</head>\n<body>\n<h1>toffil asset library</h1>\n";
  html += "<p>" + std::to_string(shots.size()) + " pictures.</p>\n";
  for (const auto& [file, kinds] : groups) {
    html += "<section>\n<h2>" + escapeHtml(file) + "</h2>\n";
    for (const auto& [kind, list] : kinds) {
      html += "<h3>" + escapeHtml(kind) + "</h3>\n";
      for (const Shot* s : list) {
        // File names are fileSafe: letters, digits, '_', '-', '.', '~' and '@' only.
        html += "<figure><a href=\"" + escapeHtml(s->png) + "\"><img src=\"" + escapeHtml(s->png) +
                "\" alt=\"" + escapeHtml(s->name) + "\" loading=\"lazy\"></a><figcaption><b>" +
                escapeHtml(s->name) + "</b><br>" + escapeHtml(s->what) + "</figcaption></figure>\n";
      }
    }
    html += "</section>\n";
  }
  return html + "</body>\n</html>\n";
}

// States of the application shell that no frame or label of a symbol shows by itself: the
// loading curtain as a switch drives it, the quit confirmation opened, the title with its
// version line, and the error screen of a data file that could not be read.
void renderShell(const fs::path& out, FileNames& names, std::vector<Shot>& shots, int& failed) {
  auto show = [&](const rt::DisplayObject& o, const std::string& name, const std::string& what) {
    const std::string png = names.take("shell-" + fileSafe(name));
    if (write(*render(o, name + " — " + what), fs::path(out) / png))
      shots.push_back({png, "shell.json", "application shell states", name, what});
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
      show(*curtain, c.name, "frame " + std::to_string(c.frame));
    }
    auto pop = game::GameEndConfirmPop::create();
    pop->_start();
    pop->gotoAndStop(7);
    show(*pop, "GameEndConfirmPop@opened", "the quit confirmation, open");

    auto title = game::TitleScene::create();
    title->versionText->setText(
        "Ver:" + rt::NativeApplication::nativeApplication().applicationDescriptor().versionNumber);
    show(*title, "TitleScene@version", "the title with its version line");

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
    show(*root, "DataFileError", "no data file could be read");
  } catch (const std::exception& e) {
    std::cerr << "toffil-gallery: shell pictures: " << e.what() << "\n";
    ++failed;
  }
}

// The cafe floor as the player sees it, at 1, 9, 10 and 18 stages (one and two kitchen floors),
// in each of its three views, after a minute of its own frames so that guests have come in.
// Draws one state of a family of views as "<prefix>-<name>.png" and lists it under the family,
// or counts the failure.
struct StateShot {
  const char* prefix;
  const char* libraryFile;
  const char* kind;
  std::string name;
  std::string what;
};
void shoot(const rt::DisplayObject& o, const fs::path& out, FileNames& names,
           std::vector<Shot>& shots, int& failed, const StateShot& s) {
  const std::string png = names.take(std::string(s.prefix) + "-" + fileSafe(s.name));
  if (write(*render(o, s.name + " — " + s.what), out / png))
    shots.push_back({png, s.libraryFile, s.kind, s.name, s.what});
  else
    ++failed;
}

// A game holder with the shipped data tables, a fresh state and the picture cache, for views
// drawn outside a scene.
std::shared_ptr<game::Main> gameMain() {
  auto main = rt::make<game::Main>(game::Main::Settings::holderOnly());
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
  return main;
}

void renderFloor(const fs::path& out, FileNames& names, std::vector<Shot>& shots, int& failed) {
  try {
    auto main = gameMain();
    auto& sm = *main->pro->statusManager;
    sm.isFinishedOpTutorial = sm.isFinishedCookingTutorial = true;
    for (std::size_t a = 1; a < sm.advertizeStats.size(); ++a)
      sm.advertizeStats[a] = game::ConstantTag::STEP_ADVERTIZE_UNLOCKED;
    sm.updateAdvertizeSearchMaxLevel();
    for (int stages : {1, 9, 10, 18}) {
      for (int n = 1; n <= stages; ++n) {
        sm.changeStageStat(n, game::ConstantTag::STEP_STAGE_BUYABLE);
        sm.changeStageStat(n, game::ConstantTag::STEP_STAGE_KAIHO);
      }
      sm.updateStageSearchMaxId();
      auto floor = rt::Library::instance().create<game::AreaMC>("AreaMC");
      floor->_start(nullptr, true);
      floor->updateAllCafeInterior();
      for (int f = 0; f < 60 * main->fps; ++f) floor->play_loop();
      const struct {
        const char* name;
        double y;
      } views[] = {{"cafe", 0}, {"kitchen", -600}, {"street", main->pro->areaScrollMinStdY()}};
      for (const auto& v : views) {
        auto screen = rt::make<rt::Sprite>();
        screen->graphics().beginFill(0xFFFFFF);
        screen->graphics().drawRect(0, 0, 640, 1120);
        screen->graphics().endFill();
        screen->addChild(floor);
        floor->setY(v.y);
        floor->checkDisp();
        const std::string name = "AreaMC@" + std::to_string(stages) + "-stages-" + v.name;
        const std::string png = names.take(fileSafe(name));
        if (write(*renderWindow(*screen, name + " — the " + v.name + " view", 640, 1120),
                  fs::path(out) / png))
          shots.push_back({png, "floor.json", "the cafe floor by stages and view", name,
                           std::to_string(stages) + " stages, " + v.name + " view"});
        else
          ++failed;
        screen->removeChild(floor.get());
      }
      floor->_delete();
    }
  } catch (const std::exception& e) {
    std::cerr << "toffil-gallery: floor pictures: " << e.what() << "\n";
    ++failed;
  }
}

// The management list's rows in each state and its dialogs before and after their purchase,
// on a state with facilities 1 and 2 owned (2 at level 100), 3 buyable and area 1 open.
void renderList(rt::HeadlessDriver& driver, const fs::path& out, FileNames& names,
                std::vector<Shot>& shots, int& failed) {
  auto show = [&](const rt::DisplayObject& o, const std::string& name, const std::string& what) {
    shoot(o, out, names, shots, failed,
          {"list", "list.json", "management list states", name, what});
  };
  try {
    auto main = gameMain();
    auto& sm = *main->pro->statusManager;
    sm.isFinishedOpTutorial = sm.isFinishedCookingTutorial = true;
    for (int n = 1; n <= 2; ++n) {
      sm.changeStageStat(n, game::ConstantTag::STEP_STAGE_BUYABLE);
      sm.changeStageStat(n, game::ConstantTag::STEP_STAGE_KAIHO);
    }
    sm.changeStageStat(3, game::ConstantTag::STEP_STAGE_BUYABLE);
    sm.updateStageSearchMaxId();
    while (sm.getFacilityLevel(2) < 100) sm.addFacilityLevel(2);
    for (int meal : {1, 2}) {
      if (!sm.isUnlockedMeal(meal)) sm.changeMealUnlock(meal);
      sm.addMealStock(meal);
    }
    sm.addCoin(1e15);
    sm.changeAdvertizeAreaUnlocked(1);

    const struct {
      int facility;
      const char* state;
      const char* what;
    } facilities[] = {{1, "owned", "facility 1 owned at level 1, its level-up offered"},
                      {2, "level100", "facility 2 at level 100: no level-up"},
                      {3, "buyable", "facility 3 offered for purchase"},
                      {4, "locked", "facility 4 locked"}};
    for (const auto& f : facilities) {
      auto row = game::FacilitySelect::create();
      row->initFacilityFrame(f.facility);
      row->updateDisp();
      show(*row, std::string("FacilitySelect@") + f.state, f.what);
      row->_delete();
    }
    // The first area of each state: open, offered, behind its condition.
    std::set<std::string> areaStates;
    for (int a = 1; a <= game::ConstantTag::ADVERTIZE_LEVEL_MAX && areaStates.size() < 3; ++a) {
      auto row = rt::Library::instance().create<game::AdvertiseSelect>("AdvertiseSelect");
      row->updateDisp(a);
      const std::string state = sm.isUnlockedAdvertizeArea(a)   ? "open"
                                : row->advertizeButtonVisible() ? "offer"
                                                                : "condition";
      if (areaStates.insert(state).second)
        show(*row, "AdvertiseSelect@" + state, "area " + std::to_string(a) + ", " + state);
      row->_delete();
    }

    // A dialog on the stage, stepped as its owner steps it.
    auto step = [&](game::BasePop& pop, auto&& playLoop, int frames) {
      for (int i = 0; i < frames; ++i) {
        driver.advanceFrames(1);
        playLoop(pop);
      }
    };
    auto noLoop = [](game::BasePop&) {};
    {
      const double price = main->dataTables->getAdvertizeAreaUnlockePrice(2);
      auto pop = game::SendenAreaExpandKakuninPop::create();
      driver.stage().addChild(pop);
      pop->_start(nullptr, 2, price);
      step(*pop, noLoop, 12);
      show(*pop, "SendenAreaExpandKakuninPop@before", "area 2 offered: silhouettes, price");
      sm.changeAdvertizeAreaUnlocked(2);
      pop->startGetEnshutsu();
      step(*pop, noLoop, 12);
      show(*pop, "SendenAreaExpandKakuninPop@after",
           "area 2 opened: its name, customers in colour");
      driver.stage().removeChild(pop.get());
      pop->_delete();
    }
    {
      auto confirm = game::FacilityBuyKakuninPop::create();
      driver.stage().addChild(confirm);
      confirm->_start(nullptr, 3, 1e6);
      step(*confirm, noLoop, 12);
      show(*confirm, "FacilityBuyKakuninPop@before", "facility 3 offered: ??? and its silhouette");
      driver.stage().removeChild(confirm.get());
      confirm->_delete();
      sm.changeStageStat(3, game::ConstantTag::STEP_STAGE_KAIHO);
      auto presentation = game::FacilityBuyEnshutsuPop::create();
      driver.stage().addChild(presentation);
      presentation->_start(nullptr, 3);
      auto loop = [](game::BasePop& p) {
        static_cast<game::FacilityBuyEnshutsuPop&>(p).play_loop();
      };
      for (int i = 0; i < 300 && !presentation->closeButton->visible(); ++i)
        step(*presentation, loop, 1);
      show(*presentation, "FacilityBuyEnshutsuPop@after",
           "facility 3 bought: the presentation's result");
      driver.stage().removeChild(presentation.get());
      presentation->_delete();
    }
    {
      auto detail = game::MealDetailPop::create();
      driver.stage().addChild(detail);
      detail->_start(1);
      auto loop = [](game::BasePop& p) { static_cast<game::MealDetailPop&>(p).play_loop(); };
      step(*detail, loop, 12);
      show(*detail, "MealDetailPop@facility1", "facility 1's meals, two of them cooked");
      driver.stage().removeChild(detail.get());
      detail->_delete();
      auto share = game::SharePop::create();
      driver.stage().addChild(share);
      share->_start(game::ConstantTag::SHARE_TAG_MEAL, 1);
      step(*share, noLoop, 12);
      show(*share, "SharePop@meal1", "the share of meal 1 from the meal details");
      driver.stage().removeChild(share.get());
      share->_delete();
    }
  } catch (const std::exception& e) {
    std::cerr << "toffil-gallery: list pictures: " << e.what() << "\n";
    ++failed;
  }
}

// The story player's effects over a small script of its own, played frame by frame as an owner
// plays it, and the ending card opening and open.
const char* const kGalleryScript =
    "タグ\tキャラNO\tキャラ名\tキャラ画像\tセリフ\t待ち時間\t写真\tフォント\t演出\r\n"
    "g\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "＋\t1\tフワン\t1\tいらっしゃいませ！\t＋\t＋\t＋\t＋\r\n"
    "＋\t2\tコッベル\t2\t今日の$おすすめ$は@$おすすめ$ケーキです\t＋\topen2\tbig\t＋\r\n"
    "＋\t101\tナレーション\t0\tそのころ、カフェの外では……\t＋\t＋\tsmall\tnarationStart\r\n"
    "＋\t1\tフワン\t4\tあっ、お客さん！\t＋\tclose\t＋\tnarationEnd,openTutorialFinger2\r\n"
    "＋\t0\t＋\t0\t＋\t＋\t＋\t＋\twhiteOut\r\n"
    "＋\t1\tフワン\t1\tおしまい\t＋\t＋\t＋\t＋\r\n"
    "end\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "ending\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "＋\t0\t＋\t0\t＋\t＋\t＋\t＋\twhiteOut\r\n"
    "＋\t1\tフワン\t1\tありがとう！\t＋\t＋\t＋\tendingChar2\r\n"
    "end\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n";

void renderStory(rt::HeadlessDriver& driver, const fs::path& out, FileNames& names,
                 std::vector<Shot>& shots, int& failed) {
  auto show = [&](const rt::DisplayObject& o, const std::string& name, const std::string& what) {
    shoot(o, out, names, shots, failed, {"story", "story.json", "story states", name, what});
  };
  try {
    auto tables = std::make_shared<game::Tables>();
    tables->setTextData("scenarioData.txt", kGalleryScript);
    auto play = [&](const std::string& tag, bool replay) {
      auto pop = game::StoryPop::create(replay);
      pop->dataTables = tables;
      driver.stage().addChild(pop);
      pop->_start(nullptr, tag);
      return pop;
    };
    // Frames of the owner: the player's frame, with the line typed out.
    auto step = [&](game::StoryPop& pop, int frames) {
      for (int i = 0; i < frames; ++i) {
        driver.advanceFrames(1);
        pop.play_loop();
      }
    };
    auto next = [&](game::StoryPop& pop) {
      step(pop, 40);
      pop.nextTalk();
      step(pop, 40);
    };
    auto done = [&](const std::shared_ptr<game::StoryPop>& pop) {
      pop->_delete();
      driver.stage().removeChild(pop.get());
    };
    auto pop = play("g", false);
    step(*pop, 40);
    show(*pop, "StoryPop@line", "a line typed out, the speaker lit, the next mark");
    next(*pop);
    // The picture as the bitmap cache would give it (the gallery runs without one).
    if (auto& bmp = pop->pictureBmp) {
      bmp->setBitmapData(rt::Library::instance().bitmap("storyImage2"));
      bmp->setX(-bmp->width() / 2);
      bmp->setY(-bmp->height() / 2);
    }
    show(*pop, "StoryPop@friend-picture-highlight",
         "a friend speaks, a picture, pink words, big font");
    next(*pop);
    show(*pop, "StoryPop@narration", "narration: its frame, raised, characters hidden");
    next(*pop);
    show(*pop, "StoryPop@pointer", "narration ended, the tutorial pointer shown");
    step(*pop, 40);
    pop->nextTalk();
    step(*pop, 10);
    show(*pop, "StoryPop@whiteOut-fading", "the white-out fading in");
    step(*pop, 20);
    show(*pop, "StoryPop@whiteOut-full", "the white-out at full white");
    done(pop);

    pop = play("ending", false);
    step(*pop, 21 + 30 + 10);
    show(*pop, "StoryPop@ending-background", "the ending background fading in behind the white");
    step(*pop, 60);
    show(*pop, "StoryPop@ending-character", "after the white-out the background's character moves");
    done(pop);

    pop = play("g", true);
    step(*pop, 40);
    show(*pop, "StoryPop@replay-skip", "a replay with its skip button");
    done(pop);

    auto card = game::EndingPop::create();
    driver.stage().addChild(card);
    card->_start();
    driver.advanceFrames(12);
    show(*card, "EndingPop@opening", "the card opening, no buttons yet");
    driver.advanceFrames(40);
    show(*card, "EndingPop@opened", "the card open with its close and share buttons");
    card->_delete();
    driver.stage().removeChild(card.get());
  } catch (const std::exception& e) {
    std::cerr << "toffil-gallery: story pictures: " << e.what() << "\n";
    ++failed;
  }
}

// Dialog states that only code reaches: the transfer menu before and after the opening
// tutorial, the typing dialogs empty and filled, the review prompt's three pages and the legal
// texts on each tab.
void renderDialogStates(const fs::path& out, FileNames& names, std::vector<Shot>& shots,
                        int& failed) {
  auto show = [&](game::BasePop& pop, const std::string& name, const std::string& what) {
    pop.gotoAndStop(7);
    const std::string png = names.take("dialog-" + fileSafe(name));
    if (write(*render(pop, name + " — " + what), fs::path(out) / png))
      shots.push_back({png, name.rfind("Hikitugi", 0) == 0 ? "account.json" : "prompts.json",
                       "dialog states", name, what});
    else
      ++failed;
  };
  try {
    for (bool done : {false, true}) {
      auto menu = game::HikitugiPop::create();
      menu->_start(done);
      show(*menu, done ? "HikitugiPop@issue" : "HikitugiPop@guarded",
           done ? "the transfer menu after the tutorial" : "issuing guarded before the tutorial");
    }
    auto pw = game::HikitugiPwInputPop::create();
    pw->_start();
    show(*pw, "HikitugiPwInputPop@placeholder", "the password field's placeholder, OK dark");
    pw->keyboardActivated();
    pw->pwText->setText("abcd1234");
    pw->keyboardDeactivated();
    show(*pw, "HikitugiPwInputPop@typed", "eight characters typed, OK lit");
    auto load = game::HikitugiLoadIdPwInputPop::create();
    load->_start();
    show(*load, "HikitugiLoadIdPwInputPop@placeholder", "both placeholders, OK dark");
    load->keyboardActivated();
    load->idText->setText("ABCDEFGHJKLM");
    load->pwText->setText("abcd1234");
    load->keyboardDeactivated();
    show(*load, "HikitugiLoadIdPwInputPop@typed", "an ID and a password typed, OK lit");
    for (int page : {1, 2, 3}) {
      auto review = game::ReviewPop::create();
      review->_start();
      review->changePage(page);
      if (page == 3) review->thanksAnim->gotoAndStop(12);
      show(*review, "ReviewPop@page" + std::to_string(page),
           page == 1   ? "is it fun?"
           : page == 2 ? "a review, please"
                       : "the thanks");
    }
    for (int tab : {1, 2}) {
      auto legal = game::RegalPop::create();
      legal->_start(tab);
      show(*legal, "RegalPop@tab" + std::to_string(tab),
           tab == 1 ? "the terms of use" : "the commercial-transactions notice");
    }
  } catch (const std::exception& e) {
    std::cerr << "toffil-gallery: dialog states: " << e.what() << "\n";
    ++failed;
  }
}

const char* const kUsage =
    "usage: toffil-gallery OUT_DIR [options]\n"
    "Draws every symbol of the asset library at frame 1 and at each of its labels, and every\n"
    "picture family as a numbered sheet, as PNG files in OUT_DIR, with an index.html to browse.\n"
    "  --data-dir DIR        application folder: library/, images/, fonts/ (default: the shipped\n"
    "                        assets)\n"
    "  --help                show this text\n"
    "  --version             print the version\n";

}  // namespace

int main(int argc, char** argv) {
  std::string out, dataDir;
  auto refuse = [](const std::string& why) {
    std::cerr << "toffil-gallery: " << why << "; try 'toffil-gallery --help'\n";
    return 2;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (a == "--version") {
      std::cout << "toffil-gallery " << TOFFIL_VERSION << "\n";
      return 0;
    }
    if (a == "--data-dir" || a.rfind("--data-dir=", 0) == 0) {
      if (a == "--data-dir" && i + 1 >= argc) return refuse("--data-dir needs a value");
      dataDir = a == "--data-dir" ? argv[++i] : a.substr(11);
      if (dataDir.empty()) return refuse("bad value for --data-dir: ");
    } else if (!a.empty() && a[0] == '-') {
      return refuse("unknown option: " + a);
    } else if (!out.empty()) {
      return refuse("one output folder only: " + out + " and " + a);
    } else {
      out = a;
    }
  }
  if (out.empty()) return refuse("name the output folder");
  if (!dataDir.empty()) rt::File::setApplicationDirectory(dataDir);
  const std::string appDir = rt::File::applicationDirectory().nativePath();
  if (fs::exists(fs::path(appDir) / "fonts" / "fonts.conf")) rt::text::initFonts(appDir);

  // A virtual clock and a stage, so a symbol can be played frame by frame.
  rt::HeadlessDriver driver;
  auto& lib = rt::Library::instance();
  // The game's bound classes add the frame scripts the pictures should show.
  game::registerEffectClips(lib);
  game::registerShellClips(lib);
  game::registerMainSceneClips(lib);
  game::registerMiniGameClips(lib);
  game::registerCookingClips(lib);
  game::registerGachaClips(lib);
  game::registerStoryClips(lib);
  game::registerBonusClips(lib);
  try {
    lib.load();
  } catch (const rt::Error& e) {
    std::cerr << "toffil-gallery: " << e.what() << "\n";
    return 1;
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  FileNames names;
  std::vector<Shot> shots;
  int failed = 0;
  const auto symbols = lib.symbolNames();
  for (const auto& name : symbols) {
    const auto info = lib.symbolInfo(name);
    const std::string kind = info.sprite ? "sprites" : "symbols";
    // Frame 1, then each label: each state from a fresh instance, as a jump from rest reaches it.
    std::vector<std::pair<std::string, std::string>> states{{"1", "frame 1"}};
    for (const auto& l : info.labels)
      states.push_back({l.name, "frame " + std::to_string(l.frame) + " \"" + l.name + "\""});
    for (auto [key, what] : states) {
      try {
        auto o = lib.create(name);
        auto* clip = o->asMovieClip();
        if (key != "1" && clip) clip->gotoAndStop(key);
        if (key == "1" && clip && !showsSomething(*o)) {
          // The first later frame that shows something, as a jump to it from rest shows it
          // (a clip that hides itself on frame 1 waits for the game to move it on) ...
          bool found = false;
          for (int f = 2; f <= info.totalFrames && !found; ++f) {
            auto later = lib.create(name);
            later->asMovieClip()->gotoAndStop(f);
            if ((found = showsSomething(*later))) {
              o = later;
              what = "frame " + std::to_string(f) + " (frame 1 shows nothing)";
            }
          }
          // ... else what playing it on the stage shows, as children play their own timelines.
          if (!found) {
            driver.stage().addChild(o);
            clip->play();
            for (int f = 1; f <= kSearchFrames && !found; ++f) {
              driver.advanceFrames(1);
              found = showsSomething(*o);
            }
            what = found ? "frame " + std::to_string(clip->currentFrame()) +
                               " of a play (frame 1 shows nothing)"
                         : "frame 1 (shows nothing)";
            clip->stop();
            driver.stage().removeChild(o);
          }
        }
        const std::string png = names.take(fileSafe(name) + "@" + fileSafe(key));
        if (write(*render(*o, name + " — " + what), fs::path(out) / png))
          shots.push_back({png, info.file, kind, name, what});
        else
          ++failed;
      } catch (const std::exception& e) {
        std::cerr << "toffil-gallery: " << name << " at " << what << ": " << e.what() << "\n";
        ++failed;
      }
    }
  }
  if (lib.hasSymbol("Loading")) renderShell(out, names, shots, failed);
  if (lib.hasSymbol("AreaMC")) renderFloor(out, names, shots, failed);
  if (lib.hasSymbol("StoryPop")) renderStory(driver, out, names, shots, failed);
  if (lib.hasSymbol("ListPop")) renderList(driver, out, names, shots, failed);
  if (lib.hasSymbol("HikitugiPop")) renderDialogStates(out, names, shots, failed);
  // Pictures by the declaration that made them, in declaration order.
  std::vector<std::string> families;
  std::map<std::string, std::vector<std::string>> members;
  std::map<std::string, std::string> familyFile;
  for (const auto& picture : lib.pictureNames()) {
    const auto info = lib.pictureInfo(picture);
    if (!members.count(info.family)) families.push_back(info.family);
    members[info.family].push_back(picture);
    familyFile[info.family] = info.file;
  }
  for (const auto& family : families) {
    const auto& list = members[family];
    const std::string png = names.take("pictures@" + fileSafe(family));
    if (write(*familySheet(lib, family, list), fs::path(out) / png))
      shots.push_back({png, familyFile[family], "picture families", family,
                       list.size() == 1 ? "1 picture" : std::to_string(list.size()) + " pictures"});
    else
      ++failed;
  }
  try {
    rt::fs::writeFileAtomic((fs::path(out) / "index.html").string(), indexPage(shots));
  } catch (const rt::Error& e) {
    std::cerr << "toffil-gallery: " << e.what() << "\n";
    ++failed;
  }
  std::cout << shots.size() << " pictures of " << symbols.size() << " symbols and "
            << families.size() << " picture families in " << out << "; open "
            << (fs::path(out) / "index.html").string() << "\n";
  return failed ? 1 : 0;
}
