// The two dress-ups' heaviest steps, on the main screen headless:
// - a page turn of the character dress-up: ten head-skin icons composed anew (mannequin body,
//   mannequin head and the skin at 0.75 on a 100 x 100 picture each), the frames and the label;
// - a floor change of the cafe dress-up's preview: the floor's 640 x 768 picture composed anew
//   from thirty 128 x 128 tiles, the previous one freed.
// Baselines: raw Cairo compositing the same cached source pictures at the same places, one
// surface made and the last one freed per picture, in the same run.
// Goal: each at most 1.5 x its baseline, and a page turn under 10 ms.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/manager/StatusManager.h"
#include "game/pop/KisekaeCafePop.h"
#include "game/pop/KisekaeSkinPop.h"
#include "runtime/assets/Library.h"
#include "runtime/render/BitmapData.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::ConstantTag;
using game::MainScene;

// The main screen with every head skin and every furniture piece owned, so the character
// dress-up has seven pages of heads and the floor category more than one floor.
struct DressUpScene {
  DressUpScene() {
    e.preset(mainscenetest::Preset::AllOpen);
    auto& s = e.sm();
    for (int i = 1; i <= ConstantTag::KISEKAE_SKIN_HEAD_MAX; ++i) s.addKisekaeSkinHead(i);
    auto& master = *e.env.main->dataTables->kisekaeMaster;
    for (int id = 1; id < master.cafeDataLimit(); ++id) {
      s.addKisekaeCafeItem(id);
      auto data = master.getCafeData(id);
      if (data && data->categoryNo() == ConstantTag::KISEKAE_CAFE_CATEGORY_FLOOR &&
          floors.size() < 2)
        floors.push_back(id);
    }
    e.startDirect();
    e.pastOpening();
  }
  game::BitmapDataMaster& bitmaps() { return *e.env.main->bitmapDataMaster; }
  template <class P>
  P* open(MainScene::Slot slot) {
    e.frames(12);
    return dynamic_cast<P*>(e.scene->pop(slot).get());
  }

  mainscenetest::MainSceneEnv e{30};
  std::vector<int> floors;
};

// Raw Cairo: sources painted "over" onto a new transparent surface at whole-pixel places.
struct Source {
  cairo_surface_t* surface;
  int x, y;
};
cairo_surface_t* compose(int w, int h, const Source* sources, int count) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(out);
  for (int i = 0; i < count; ++i) {
    if (!sources[i].surface) continue;
    cairo_set_source_surface(cr, sources[i].surface, sources[i].x, sources[i].y);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(out);
  return out;
}

cairo_surface_t* surfaceOf(const game::BitmapDataMaster::Picture& p) {
  return p ? p->surface() : nullptr;
}

void BM_PageTurnCairoBaseline(benchmark::State& state) {
  DressUpScene run;
  auto& b = run.bitmaps();
  // The mannequin pictures the icon builder holds.
  const auto body = rt::Library::instance().bitmap("IMG_MANEKIN_BODY");
  const auto head = rt::Library::instance().bitmap("IMG_MANEKIN_HEAD");
  std::vector<game::BitmapDataMaster::Picture> skins;
  for (int i = 1; i <= 20; ++i)
    skins.push_back(b.getGameBmp(ConstantTag::BMP_KISEKAE_SKIN + std::to_string(1000 + i), 0.75));
  std::array<cairo_surface_t*, 10> icons{};
  int page = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) {
      const Source parts[] = {{surfaceOf(body), 30, 60},
                              {surfaceOf(head), 18, 27},
                              {surfaceOf(skins[std::size_t(page * 10 + i)]), 5, 6}};
      if (icons[std::size_t(i)]) cairo_surface_destroy(icons[std::size_t(i)]);
      icons[std::size_t(i)] = compose(100, 100, parts, 3);
    }
    page ^= 1;
  }
  for (auto* icon : icons)
    if (icon) cairo_surface_destroy(icon);
}
BENCHMARK(BM_PageTurnCairoBaseline)->Unit(benchmark::kMicrosecond);

void BM_PageTurn(benchmark::State& state) {
  DressUpScene run;
  run.e.scene->showKisekaeSkinPop();
  auto* pop = run.open<game::KisekaeSkinPop>(MainScene::SLOT_KISEKAE_SKIN);
  if (!pop || pop->pageMaxs[game::KisekaeSkinPop::CATEGORY_HEAD] < 2) {
    state.SkipWithError("the character dress-up did not open with two pages of heads");
    return;
  }
  bool forward = true;
  for (auto _ : state) {
    if (forward)
      pop->nextPage();
    else
      pop->prevPage();
    forward = !forward;
  }
  state.counters["pages"] = pop->pageMaxs[game::KisekaeSkinPop::CATEGORY_HEAD];
}
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMicrosecond);

void BM_FloorChangeCairoBaseline(benchmark::State& state) {
  DressUpScene run;
  if (run.floors.size() < 2) {
    state.SkipWithError("fewer than two floors in the data");
    return;
  }
  std::array<game::BitmapDataMaster::Picture, 2> tiles;
  for (std::size_t k = 0; k < 2; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "interior%03d", run.floors[k]);
    tiles[k] = run.bitmaps().getGameBmp(name);
  }
  cairo_surface_t* floor = nullptr;
  std::size_t which = 0;
  for (auto _ : state) {
    Source parts[30];
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 6; ++r) parts[c * 6 + r] = {surfaceOf(tiles[which]), 128 * c, 128 * r};
    if (floor) cairo_surface_destroy(floor);
    floor = compose(640, 768, parts, 30);
    which ^= 1;
  }
  if (floor) cairo_surface_destroy(floor);
}
BENCHMARK(BM_FloorChangeCairoBaseline)->Unit(benchmark::kMicrosecond);

void BM_FloorChange(benchmark::State& state) {
  DressUpScene run;
  if (run.floors.size() < 2) {
    state.SkipWithError("fewer than two floors in the data");
    return;
  }
  run.e.scene->showKisekaeCafePop();
  auto* pop = run.open<game::KisekaeCafePop>(MainScene::SLOT_KISEKAE_CAFE);
  if (!pop) {
    state.SkipWithError("the cafe dress-up did not open");
    return;
  }
  std::size_t which = 0;
  for (auto _ : state) {
    pop->applyToPreview(ConstantTag::KISEKAE_CAFE_CATEGORY_FLOOR, run.floors[which]);
    which ^= 1;
  }
}
BENCHMARK(BM_FloorChange)->Unit(benchmark::kMicrosecond);

}  // namespace
