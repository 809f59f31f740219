// The capsule gacha's, the lottery's and the dress-ups' states.
#include "tools/gallery/Gallery.h"

#include <array>
#include <iostream>
#include <stdexcept>
#include <string>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/gacha/GachaPage.h"
#include "game/clips/gacha/GachaPerformance.h"
#include "game/clips/gacha/GachaResult.h"
#include "game/clips/kisekae/KisekaeCafeContainersMC.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/clips/kisekae/KisekaeContainersMC.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/master/KisekaeDataMaster.h"
#include "game/pop/GachaSelectPop.h"
#include "game/pop/KisekaeCafePop.h"
#include "game/pop/KisekaeSkinPop.h"
#include "game/pop/KujiPlayKakuninPop.h"
#include "game/pop/KujiPop.h"
#include "game/pop/KujiResultPop.h"

namespace gallery {

namespace {

using game::ConstantTag;

// Steps the dialog on the stage as its owner does: a frame, then its own step.
template <class P, class Step>
void run(Gallery& g, P& pop, int frames, Step step) {
  for (int i = 0; i < frames; ++i) {
    g.driver.advanceFrames(1);
    step(pop);
  }
}

// A dialog as the player sees it, the 640 x 1120 screen: off-screen parts (the carousel's
// banners, the capsules waiting aside, the cafe preview's room beyond the view) would widen the
// picture to their bounds.
void screen(Gallery& g, rt::DisplayObject& o, const StateShot& s) { g.shoot(o, s, Window{}); }

// A dialog made, put on the stage, started and stepped through its opening.
template <class P, class Start, class Step>
std::shared_ptr<P> opened(Gallery& g, Start start, int frames, Step step) {
  auto pop = P::create();
  g.driver.stage().addChild(pop);
  start(*pop);
  run(g, *pop, frames, step);
  return pop;
}
// The dress-ups and the lottery's dialogs take no owner here.
constexpr auto ownerless = [](auto& pop) { pop._start(nullptr); };

template <class P>
void drop(const std::shared_ptr<P>& pop) {
  if (auto* p = pop->parent()) p->removeChild(pop.get());
  pop->_delete();
}

void dressUps(Gallery& g) {
  auto show = [&](rt::DisplayObject& o, const std::string& name, const std::string& what) {
    screen(g, o, {"kisekae", "kisekae.json", "dress-up states", name, what});
  };
  auto skinLoop = [](game::KisekaeSkinPop& p) { p.play_loop(); };
  {
    auto pop = opened<game::KisekaeSkinPop>(g, ownerless, 12, skinLoop);
    show(*pop, "KisekaeSkinPop@heads-page1",
         "the head tab, page 1 of the owned heads, nothing worn");
    // Two skins tapped in: slots 1 and 2, their frames and names, the preview dressed.
    for (int cell : {2, 4}) {
      pop->kisekaeContainersMC->kisekaeElements[std::size_t(cell)]->buttonFlg = 1;
      run(g, *pop, 1, skinLoop);
    }
    show(*pop, "KisekaeSkinPop@chosen", "two heads chosen: slots, frames and the preview");
    pop->nextPage();
    run(g, *pop, 1, skinLoop);
    show(*pop, "KisekaeSkinPop@heads-page2", "page 2: the chosen heads keep their slots");
    pop->changeTab(game::KisekaeSkinPop::CATEGORY_BODY);
    pop->kisekaeContainersMC->kisekaeElements[1]->buttonFlg = 1;
    run(g, *pop, 1, skinLoop);
    show(*pop, "KisekaeSkinPop@bodies", "the body tab with one body chosen");
    drop(pop);
  }
  auto cafeLoop = [](game::KisekaeCafePop& p) { p.play_loop(); };
  {
    auto pop = opened<game::KisekaeCafePop>(g, ownerless, 12, cafeLoop);
    show(*pop, "KisekaeCafePop@upper", "upper mode, main counters, the saved one framed");
    pop->container->kisekaeElements[2]->buttonFlg = 1;
    run(g, *pop, 1, cafeLoop);
    show(*pop, "KisekaeCafePop@preview", "another counter tapped: framed and in the preview");
    pop->changeMode(game::KisekaeCafePop::MODE_DOWN);
    pop->changeTab(ConstantTag::KISEKAE_CAFE_CATEGORY_FLOOR);
    run(g, *pop, 14, cafeLoop);
    pop->container->kisekaeElements[2]->buttonFlg = 1;
    run(g, *pop, 1, cafeLoop);
    show(*pop, "KisekaeCafePop@lower", "lower mode, the preview eased up, another floor chosen");
    drop(pop);
  }
}

void gachaScreen(Gallery& g, game::MainScene& scene) {
  auto show = [&](rt::DisplayObject& o, const std::string& name, const std::string& what) {
    screen(g, o, {"gacha", "gacha.json", "capsule gacha states", name, what});
  };
  scene.showGachaSelectPop();
  auto pop = std::dynamic_pointer_cast<game::GachaSelectPop>(
      scene.pop(game::MainScene::SLOT_GACHA_SELECT));
  if (!pop) throw std::runtime_error("the gacha screen did not open");
  auto loop = [](game::GachaSelectPop& p) { p.play_loop(); };
  run(g, *pop, 8, loop);
  show(*pop, "GachaSelectPop@series1", "the first series with the dressed character");
  pop->pageVec[1]->buttonFlg = 0;
  pop->pageVec[1]->tapAction();
  run(g, *pop, 6, loop);
  show(*pop, "GachaSelectPop@talk", "the character tapped: the series' line");
  pop->nextPage();
  run(g, *pop, 12, loop);
  show(*pop, "GachaSelectPop@series2", "the next series after a slide");

  if (!scene.createGachaPrize(true)) throw std::runtime_error("the series cannot be drawn");
  // Two SR prizes, whose lights turn behind their cells: one amid the grid, the last one.
  if (const auto* tables = game::Main::getInstance()->dataTables.get();
      tables && tables->kisekaeMaster)
    if (const auto& sr = tables->kisekaeMaster->gachaData_SR; !sr.empty())
      scene.gachaPrizeIds[5] = scene.gachaPrizeIds[10] = sr.front();
  pop->startResult(false);
  auto& perf = *pop->gachaPerformance;
  for (int i = 0; i < 200 && perf.animStat != game::GachaPerformance::STEP_TAP_TAIKI_1; ++i)
    run(g, *pop, 1, loop);
  show(*pop, "GachaSelectPop@machine", "a ten-draw: the machine waits for a tap");
  pop->tapGacha();
  for (int i = 0; i < 200 && perf.animStat != game::GachaPerformance::STEP_TAP_TAIKI_2; ++i)
    run(g, *pop, 1, loop);
  show(*pop, "GachaSelectPop@reveal", "the first capsule opened: its prize, name and rank");
  for (int i = 0; i < 4 && perf.visible(); ++i) {
    pop->skipPerformance();
    run(g, *pop, 10, loop);
  }
  run(g, *pop, 30, loop);
  show(*pop, "GachaSelectPop@result", "the ten-draw's grid, duplicates' ticket marks blinking");
  pop->endResult();
}

void lottery(Gallery& g, game::StatusManager& sm) {
  auto show = [&](rt::DisplayObject& o, const std::string& name, const std::string& what) {
    screen(g, o, {"kuji", "gacha.json", "lottery states", name, what});
  };
  auto boardLoop = [](game::KujiPop& p) { p.play_loop(); };
  {
    // Only the ready board: a turn's countdown runs on the server clock, which the gallery's
    // game holder has no client for.
    auto board = opened<game::KujiPop>(g, ownerless, 12, boardLoop);
    show(*board, "KujiPop@ready", "the turn ready: the sign and the play button");
    drop(board);
  }
  auto noLoop = [](game::BasePop&) {};
  for (bool ticket : {false, true}) {
    if (ticket) {
      sm.addPaidAdSkipTicketMax(1);
      sm.addPaidAdSkipTicketStock(1);
    }
    auto confirm = opened<game::KujiPlayKakuninPop>(g, ownerless, 12, noLoop);
    show(*confirm, ticket ? "KujiPlayKakuninPop@ticket" : "KujiPlayKakuninPop@video",
         ticket ? "an ad-skip ticket held: normal and ticket plays"
                : "no ticket: normal and video plays");
    drop(confirm);
  }
  auto resultLoop = [](game::KujiResultPop& p) { p.play_loop(); };
  const struct {
    int kind;
    std::array<std::int32_t, 4> prizes;
    const char* name;
    const char* what;
  } results[] = {{ConstantTag::KUJI_TYPE_NORMAL,
                  {0, 1, 4, 4},
                  "KujiResultPop@normal",
                  "a normal turn revealed: 1等 behind its light, 4等 twice"},
                 {ConstantTag::KUJI_TYPE_LUCKEY,
                  {0, 2, 3, 1},
                  "KujiResultPop@lucky",
                  "a lucky turn revealed: no 4等"}};
  for (const auto& r : results) {
    auto result = opened<game::KujiResultPop>(
        g, [&](game::KujiResultPop& p) { p._start(nullptr, r.prizes, r.kind); }, 10, resultLoop);
    if (r.kind == ConstantTag::KUJI_TYPE_LUCKEY)
      show(*result, "KujiResultPop@lucky-drop", "the lucky drum dropping in, sparkling");
    for (int i = 0; i < 600 && result->animStat != game::KujiResultPop::ANIM_SHOWN; ++i)
      run(g, *result, 1, resultLoop);
    run(g, *result, 10, resultLoop);
    show(*result, r.name, r.what);
    drop(result);
  }
}

}  // namespace

// The dress-ups on a state that owns a dozen heads, some bodies and more furniture: their pages,
// items chosen and the cafe's preview in both modes; the gacha screen with its character, the
// machine, a reveal and a ten-draw's grid; the lottery's board, confirmation and results.
void renderGachaStates(Gallery& g) {
  try {
    auto main = gameMain();
    auto& sm = *main->pro->statusManager;
    sm.isFinishedOpTutorial = sm.isFinishedCookingTutorial = true;
    sm.isFinishedFirstGachaTutorial = true;
    for (int i = 1; i <= 14; ++i) sm.addKisekaeSkinHead(i);
    for (int i = 1; i <= 6; ++i) sm.addKisekaeSkinBody(i);
    for (int id : {9, 10, 41, 42, 53, 54}) sm.addKisekaeCafeItem(id);
    dressUps(g);
    lottery(g, sm);
    for (int id : {2001, 2002, 2003}) {
      game::GachaInfo info;
      info.id = id;
      info.type = 2;
      info.name = id == 2001   ? "さくらカプセル"
                  : id == 2002 ? "マリンカプセル"
                               : "ハロウィンカプセル";
      info.endTime = "2026-04-30 23:59:59";
      sm.gachaList.push_back(info);
    }
    auto scene = game::MainScene::create();
    g.driver.stage().addChild(scene);
    gachaScreen(g, *scene);
    g.driver.stage().removeChild(scene.get());
  } catch (const std::exception& e) {
    std::cerr << "toffil-gallery: gacha pictures: " << e.what() << "\n";
    ++g.failed;
  }
}

}  // namespace gallery
