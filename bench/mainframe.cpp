// One frame of the main screen at its busiest, headless and without drawing: eighteen stages
// and advertising areas, every seat in use in mixed states, runners and dishes on their way, six
// souvenir buyers, eight rising labels, the take-out street in view and the dialogs the screen
// can open, open and polled. Between timed stretches the scene is topped up (paused) so it stays
// that busy.
// Baseline: one tick of the same run loop with nothing on the stage.
// Goal: the busy frame's game logic under 1 ms; the ratio shows what the screen adds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

#include "game/MainScene.h"
#include "game/clips/AreaMC.h"
#include "game/clips/PointButton.h"
#include "game/clips/character/Customer.h"
#include "game/lib/ConstantTag.h"
#include "game/manager/StatusManager.h"
#include "game/pop/list/ListPop.h"
#include "runtime/stage/HeadlessDriver.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::AreaMC;
using game::ConstantTag;
using game::Customer;

void BM_EmptyRunLoopTickBaseline(benchmark::State& state) {
  rt::HeadlessDriver driver;
  for (auto _ : state) driver.advanceFrames(1);
}
BENCHMARK(BM_EmptyRunLoopTickBaseline)->Unit(benchmark::kMicrosecond);

struct BusyScene {
  BusyScene() : e(30) {
    e.preset(mainscenetest::Preset::AllOpen);
    auto& s = e.sm();
    for (int n = 1; n <= ConstantTag::STAGE_MAX; ++n) {
      s.changeStageStat(n, ConstantTag::STEP_STAGE_BUYABLE);
      s.changeStageStat(n, ConstantTag::STEP_STAGE_KAIHO);
    }
    s.updateStageSearchMaxId();
    for (std::size_t a = 1; a < s.advertizeStats.size(); ++a)
      s.advertizeStats[a] = ConstantTag::STEP_ADVERTIZE_UNLOCKED;
    s.updateAdvertizeSearchMaxLevel();
    e.startDirect();
    e.pastOpening();
    floor = e.scene->areaMC.get();
    // Every waiting seat comes in, a few frames apart, so that their states differ.
    floor->raitenTaikiCustoerLimited = 0;
    while (!floor->raitenTaikiCustomerList.empty()) {
      callIn();
      e.frames(7);
    }
    e.frames(300);
    // The street in view.
    floor->setY(-1400);
    openDialogs();
    topUp();
  }
  void openDialogs() {
    auto& scene = *e.scene;
    // The management list stands open under its dialogs; it lives in the layout, so it is
    // counted by its own state.
    scene.showListPop(0, false);
    e.frames(12);
    listOpen = scene.listPop && scene.listPop->isOpen();
    const std::function<void()> openers[] = {
        [&] { scene.showMealDetailPop(1); },
        [&] { scene.showSharePop(ConstantTag::SHARE_TAG_MEAL, 1); },
        [&] { scene.showFacilityBuyKakuninPop(2, 1); },
        [&] { scene.showFacilityBuyEnshutsuPop(2); },
        [&] { scene.showSendenAreaExpandKakuninPop(2, 1); },
        [&] { scene.showNoAdPop(); },
        [&] { scene.showDateChangeGotoTitlePop(); },
        [&] { scene.showMaintenanceErrorPop(); },
        [&] { scene.showNetworkErrorPop(500); },
    };
    for (const auto& open : openers) {
      try {
        const auto before = e.scene->numChildren();
        open();
        dialogs += e.scene->numChildren() > before ? 1 : 0;
      } catch (const std::exception&) {
      }
    }
    e.frames(20);
  }
  void callIn() {
    const int seat = floor->raitenTaikiCustomerList.back();
    floor->raitenTaikiCustomerList.pop_back();
    floor->mobCustomers[seat]->changeCharType();
    floor->mobCustomers[seat]->startCafeMobLoopAnim_Raiten();
  }
  // Back to every seat in use, six buyers and eight labels.
  void topUp() {
    while (!floor->raitenTaikiCustomerList.empty()) callIn();
    for (int i = 0; i < 100 && floor->omiyageCustomers.size() < AreaMC::OMIYAGE_MAX; ++i) {
      floor->initCustomer(9, true);
      floor->raitenTaikiCustomerList.pop_back();
    }
    for (int seat = 1; seat <= ConstantTag::CAFE_SEAT_NUM; ++seat) {
      floor->openPointButton(seat);
      if (floor->pointButtons[seat]) e.scene->tapPoints(*floor->pointButtons[seat]);
    }
  }
  mainscenetest::MainSceneEnv e;
  AreaMC* floor = nullptr;
  int dialogs = 0;
  bool listOpen = false;
};

void BM_BusyMainSceneFrame(benchmark::State& state) {
  BusyScene busy;
  int sinceTopUp = 0;
  for (auto _ : state) {
    busy.e.env.driver.advanceFrames(1);
    if (++sinceTopUp == 20) {
      state.PauseTiming();
      busy.topUp();
      sinceTopUp = 0;
      state.ResumeTiming();
    }
  }
  int inUse = 0;
  for (int s = 1; s <= AreaMC::ORDER_CUSTOMER_MAX; ++s)
    inUse += busy.floor->mobCustomers[s]->isDisp ? 1 : 0;
  state.counters["seats"] = inUse;
  state.counters["dialogs"] = busy.dialogs;
  state.counters["list"] = busy.listOpen ? 1 : 0;
  state.counters["buyers"] = static_cast<double>(busy.floor->omiyageCustomers.size());
}
BENCHMARK(BM_BusyMainSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
