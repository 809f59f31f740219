// The management list's states.
#include "tools/gallery/Gallery.h"

#include <iostream>
#include <set>
#include <string>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/list/AdvertiseSelect.h"
#include "game/clips/list/FacilitySelect.h"
#include "game/clips/list/UniformSelect.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/pop/MealNoticePop.h"
#include "game/pop/SharePop.h"
#include "game/pop/list/FacilityBuyKakuninPop.h"
#include "game/pop/list/ListPop.h"
#include "game/pop/list/MealDetailPop.h"
#include "game/pop/list/SendenAreaExpandKakuninPop.h"
#include "game/pop/list/UniformChangeConfirmPop.h"
#include "game/pop/list/UniformDetailPop.h"
#include "game/pop/list/UniformGetKakuninPop.h"
#include "runtime/assets/Library.h"

namespace gallery {

// The management list's rows in each state and its dialogs before and after their purchase,
// on a state with facilities 1 and 2 owned (2 at level 100), 3 buyable and area 1 open, the
// uniform rows and dialogs, the list on each tab, and the new meals' notice.
void renderList(Gallery& g) {
  // No window is passed, so these pictures are not cut to the screen: a row or dialog is drawn
  // over its own extent.
  auto show = [&](rt::DisplayObject& o, const std::string& name, const std::string& what) {
    g.shoot(o, {"list", "list.json", "management list states", name, what});
  };
  // The list covers the screen, its rows cut to their scrolling window: drawn as the screen.
  auto screen = [&](rt::DisplayObject& o, const std::string& name, const std::string& what) {
    // A default Window reaches above the stage by half of what the display is taller than it,
    // which keeps the stage vertically centred in the picture.
    g.shoot(o, {"list", "list.json", "management list states", name, what}, Window{});
  };
  // One game state runs through the whole pass, and the blocks below change it as they go. Their
  // order matters: a block moved up or down would be drawn with other facilities, areas or
  // uniforms unlocked.
  try {
    auto main = gameMain();
    // The reference owns nothing; the local `main` keeps the status manager alive until the pass
    // ends.
    auto& sm = *main->pro->statusManager;
    sm.isFinishedOpTutorial = sm.isFinishedCookingTutorial = true;
    // Facilities 1 and 2 go through buyable to owned. Facility 3 stops at buyable here, so that
    // its row and its purchase dialog can still be drawn as an offer.
    for (int n = 1; n <= 2; ++n) {
      sm.changeStageStat(n, game::ConstantTag::STEP_STAGE_BUYABLE);
      sm.changeStageStat(n, game::ConstantTag::STEP_STAGE_KAIHO);
    }
    sm.changeStageStat(3, game::ConstantTag::STEP_STAGE_BUYABLE);
    sm.updateStageSearchMaxId();
    while (sm.getFacilityLevel(2) < 100) sm.addFacilityLevel(2);
    // The unlock is skipped for a meal that is already unlocked, while the stock is added either
    // way. Facility 1's meal details show these two as cooked further down.
    for (int meal : {1, 2}) {
      if (!sm.isUnlockedMeal(meal)) sm.changeMealUnlock(meal);
      sm.addMealStock(meal);
    }
    sm.addCoin(1e15);
    // Area 1 has to be open before the area rows are built, or their loop would have no "open" row
    // to find at its first step.
    sm.changeAdvertizeAreaUnlocked(1);

    // The rows rely on the setup above: facility 2 was raised to level 100, 3 was left buyable and
    // 4 was never touched.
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
    // Areas are tried in ascending order until three different states have been pictured or the
    // areas run out. A state that no area is in simply gets no picture.
    for (int a = 1; a <= game::ConstantTag::ADVERTIZE_LEVEL_MAX && areaStates.size() < 3; ++a) {
      auto row = rt::Library::instance().create<game::AdvertiseSelect>("AdvertiseSelect");
      row->updateDisp(a);
      // The unlocked flag is asked first, so an open area counts as open whatever its button does.
      // The button's visibility is read after updateDisp has set the row up for this area.
      const std::string state = sm.isUnlockedAdvertizeArea(a)   ? "open"
                                : row->advertizeButtonVisible() ? "offer"
                                                                : "condition";
      // insert reports true for a state's first area only; a later area in the same state is built
      // and deleted without a picture.
      if (areaStates.insert(state).second)
        show(*row, "AdvertiseSelect@" + state, "area " + std::to_string(a) + ", " + state);
      row->_delete();
    }

    // Uniform 3 waits for facility 3, uniform 2 is offered, then bought, then worn; uniform 1
    // is worn until then; paid uniform 101 is owned.
    sm.changeUniformUnlocked(1);
    sm.setUniformSelectedId(1);
    // The points must be there before the rows are built, because uniformRow compares the balance
    // with the row's cost.
    sm.addPoint(10000);
    // A new row is built per call, so a change made to the status between two calls shows in the
    // next picture; uniform 2 is drawn three times this way.
    auto uniformRow = [&](int id, const char* state, const std::string& what) {
      auto row = game::UniformSelect::create();
      row->initUniform(id);
      // The cost is read once initUniform has given the row its uniform. A balance equal to the
      // cost is enough to enable the button.
      row->changeEnableUnlockButton(row->unlockCost <= sm.point());
      show(*row, std::string("UniformSelect@") + state, what);
      row->_delete();
    };
    uniformRow(3, "hidden", "uniform 3 hidden until facility 3 is bought");
    uniformRow(2, "offered", "uniform 2 offered for happy coins");
    sm.changeUniformUnlocked(2);
    uniformRow(2, "bought", "uniform 2 bought, not worn: its check box can be ticked");
    sm.setUniformSelectedId(2);
    uniformRow(2, "worn", "uniform 2 worn: its check box ticked");
    // Paid uniforms keep their state in an array of their own, so this one is marked as owned
    // there and not through changeUniformUnlocked.
    sm.uniformBillingStats[1] = game::ConstantTag::STEP_BILLING_UNIFORM_UNLOCKED;
    uniformRow(101, "paid", "paid uniform 101 owned, without a bonus");

    // A dialog on the stage, stepped as its owner steps it.
    auto step = [&](game::BasePop& pop, auto&& playLoop, int frames) {
      // The driver moves on one frame before the dialog's own loop runs, and the two alternate
      // until the count is used up.
      for (int i = 0; i < frames; ++i) {
        g.driver.advanceFrames(1);
        playLoop(pop);
      }
    };
    // For dialogs that are drawn here by advancing the driver alone.
    auto noLoop = [](game::BasePop&) {};
    {
      const double price = main->dataTables->getAdvertizeAreaUnlockePrice(2);
      auto pop = game::SendenAreaExpandKakuninPop::create();
      // The dialog joins the stage before it starts. The local handle still holds it after
      // removeChild, which is why _delete can follow.
      g.driver.stage().addChild(pop);
      pop->_start(nullptr, 2, price);
      step(*pop, noLoop, 12);
      show(*pop, "SendenAreaExpandKakuninPop@before", "area 2 offered: silhouettes, price");
      // The purchase is entered in the status by hand, before the result is played. Area 2 stays
      // open from here on, also for the list's advertising tab below.
      sm.changeAdvertizeAreaUnlocked(2);
      pop->startGetEnshutsu();
      step(*pop, noLoop, 12);
      show(*pop, "SendenAreaExpandKakuninPop@after",
           "area 2 opened: its name, customers in colour");
      g.driver.stage().removeChild(pop.get());
      pop->_delete();
    }
    {
      auto pop = game::UniformGetKakuninPop::create();
      g.driver.stage().addChild(pop);
      pop->_start(nullptr, 4, main->dataTables->uniformDataMaster->getData(4)->pointCost());
      step(*pop, noLoop, 12);
      show(*pop, "UniformGetKakuninPop@before", "uniform 4 offered: ???, bonus and price");
      // Uniform 4 stays unlocked for the choice and detail dialogs that follow.
      sm.changeUniformUnlocked(4);
      pop->startGetEnshutsu();
      step(*pop, noLoop, 12);
      show(*pop, "UniformGetKakuninPop@after", "uniform 4 unlocked: its name and the result");
      g.driver.stage().removeChild(pop.get());
      pop->_delete();
    }
    {
      // Uniform 1 worn: its choice cannot be closed; any other can.
      const struct {
        int uniform;
        const char* state;
        const char* what;
      } choices[] = {{4, "choice", "who wears uniform 4: staff only or everyone, or close"},
                     {1, "mustChoose", "uniform 1 just bought: the close button dimmed"}};
      for (const auto& c : choices) {
        // The uniform is put on before its dialog starts, because whether the dialog may be closed
        // depends on the one being worn.
        sm.setUniformSelectedId(c.uniform);
        auto pop = game::UniformChangeConfirmPop::create();
        g.driver.stage().addChild(pop);
        pop->_start(c.uniform);
        step(*pop, noLoop, 10);
        show(*pop, std::string("UniformChangeConfirmPop@") + c.state, c.what);
        g.driver.stage().removeChild(pop.get());
        pop->_delete();
      }
      // The loop ends with uniform 1 worn; uniform 2 is put back on for the pictures still to
      // come, such as the list's uniforms tab.
      sm.setUniformSelectedId(2);
    }
    {
      auto pop = game::UniformDetailPop::create();
      g.driver.stage().addChild(pop);
      pop->_start(4);
      step(*pop, noLoop, 10);
      show(*pop, "UniformDetailPop@uniform4", "uniform 4 on the five friends, name and text");
      g.driver.stage().removeChild(pop.get());
      pop->_delete();
    }
    {
      auto confirm = game::FacilityBuyKakuninPop::create();
      g.driver.stage().addChild(confirm);
      // The price is a fixed figure for the picture, unlike those of the area and uniform dialogs,
      // which come from the data tables.
      confirm->_start(nullptr, 3, 1e6);
      step(*confirm, noLoop, 12);
      show(*confirm, "FacilityBuyKakuninPop@before", "facility 3 offered: ??? and its silhouette");
      g.driver.stage().removeChild(confirm.get());
      confirm->_delete();
      // Facility 3 becomes owned between its two dialogs: the confirmation needs it unbought, the
      // presentation needs it bought. The lists drawn later show it as owned too.
      sm.changeStageStat(3, game::ConstantTag::STEP_STAGE_KAIHO);
      auto presentation = game::FacilityBuyEnshutsuPop::create();
      g.driver.stage().addChild(presentation);
      presentation->_start(nullptr, 3);
      auto loop = [](game::BasePop& p) {
        // The cast is unchecked, so this loop may only be handed to step together with a
        // FacilityBuyEnshutsuPop. The similar loops below are tied to their own dialogs in the
        // same way.
        static_cast<game::FacilityBuyEnshutsuPop&>(p).play_loop();
      };
      // Steps one frame at a time until the close button appears, so the presentation's length
      // need not be known: if it appears in the 90th step, 90 are run. After 300 steps the loop
      // gives up and the dialog is drawn as it stands.
      for (int i = 0; i < 300 && !presentation->closeButton->visible(); ++i)
        step(*presentation, loop, 1);
      show(*presentation, "FacilityBuyEnshutsuPop@after",
           "facility 3 bought: the presentation's result");
      g.driver.stage().removeChild(presentation.get());
      presentation->_delete();
    }
    {
      auto detail = game::MealDetailPop::create();
      g.driver.stage().addChild(detail);
      detail->_start(1);
      auto loop = [](game::BasePop& p) { static_cast<game::MealDetailPop&>(p).play_loop(); };
      step(*detail, loop, 12);
      show(*detail, "MealDetailPop@facility1", "facility 1's meals, two of them cooked");
      g.driver.stage().removeChild(detail.get());
      detail->_delete();
      // The share dialog is opened directly, after the meal details have left the stage, so the
      // two never overlap in a picture.
      auto share = game::SharePop::create();
      g.driver.stage().addChild(share);
      share->_start(game::ConstantTag::SHARE_TAG_MEAL, 1);
      step(*share, noLoop, 12);
      show(*share, "SharePop@meal1", "the share of meal 1 from the meal details");
      g.driver.stage().removeChild(share.get());
      share->_delete();
    }
    {
      // Before the first delivery the advertising tab cannot be used yet.
      auto list = rt::Library::instance().create<game::ListPop>("ListPop");
      list->build();  // its rows, as the main screen builds its list once
      g.driver.stage().addChild(list);
      list->_start(nullptr, 0, false);
      step(*list, noLoop, 12);
      screen(*list, "ListPop@advertisingLocked",
           "the facility tab; the advertising tab locked until the first delivery");
      g.driver.stage().removeChild(list.get());
      list->_delete();
    }
    {
      // The list itself on each tab, as the player opens it from the footer.
      auto list = rt::Library::instance().create<game::ListPop>("ListPop");
      // This is a new list, so it needs its rows built again before it starts.
      list->build();
      g.driver.stage().addChild(list);
      list->_start(nullptr);
      auto loop = [](game::BasePop& p) { static_cast<game::ListPop&>(p).play_loop(); };
      step(*list, loop, 12);
      const struct {
        std::int32_t tab;
        const char* name;
        const char* what;
      } tabs[] = {{game::ListPop::TAB_FACILITY, "ListPop@facilities", "the facilities' tab"},
                  {game::ListPop::TAB_ADVERTIZE, "ListPop@advertising",
                   "the advertising tab: its areas, page 1"},
                  {game::ListPop::TAB_UNIFORM, "ListPop@uniforms", "the uniforms' tab"}};
      // The same list is switched from tab to tab without being reopened, with six frames after a
      // switch for the new tab to settle before it is drawn.
      for (const auto& t : tabs) {
        list->changeTab(t.tab, false);
        step(*list, loop, 6);
        screen(*list, t.name, t.what);
      }
      g.driver.stage().removeChild(list.get());
      list->_delete();
    }
    {
      // Facility 1's new meals announced on the main screen, landed on their cards.
      auto notice = game::MealNoticePop::create();
      g.driver.stage().addChild(notice);
      notice->_start(1);
      auto loop = [](game::BasePop& p) { static_cast<game::MealNoticePop&>(p).play_loop(); };
      // The landing is waited for with a fixed count of 240 frames, not by asking the notice
      // whether it has finished.
      step(*notice, loop, 240);
      // Calls shoot directly because `show` would list the picture under list.json; this one
      // belongs to cookingpops.json but keeps the "list" prefix in its file name.
      g.shoot(*notice, {"list", "cookingpops.json", "management list states",
                        "MealNoticePop@facility1", "facility 1's new meals landed"});
      g.driver.stage().removeChild(notice.get());
      notice->_delete();
    }
  } catch (const std::exception& e) {
    // An exception ends the pass at the point where it was thrown. The pictures already taken stay
    // listed, and the skipped ones add one failure together, not one apiece.
    std::cerr << "toffil-gallery: list pictures: " << e.what() << "\n";
    ++g.failed;
  }
}

}  // namespace gallery
