// The cooking screen's states: the stage select after the tutorial (the ticket stocks shown),
// the start popup in each ticket kind, with and without tickets, a turn's lane running, and a
// combo after a Stop on the ordered meal.
#include "tools/gallery/Gallery.h"

#include <iostream>
#include <string>

#include "game/CookingScene.h"
#include "game/SelectScene.h"
#include "game/Main.h"
#include "game/clips/develop/LaneFrame.h"
#include "game/clips/develop/Lanes.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/manager/StatusManager.h"
#include "game/pop/CookingStartPop.h"

namespace gallery {

void renderCooking(Gallery& g) {
  // The screen as the player sees it: the lane's cells beyond its right edge are cut off.
  auto show = [&](rt::DisplayObject& o, const std::string& name, const std::string& what) {
    g.shoot(o, {"cooking", "cookingpops.json", "cooking screen states", name, what}, Window{});
  };
  try {
    auto main = gameMain();
    // The tickets' recharge runs on the server's clock.
    auto server = std::make_shared<game::MyServerAccessManager>(false);
    server->anchorServerTime(rt::Date(2026, 5, 10, 12, 0, 0));
    main->serverAccess = server;
    auto& sm = *main->pro->statusManager;
    sm.isFinishedOpTutorial = sm.isFinishedCookingTutorial = true;
    sm.changeStageStat(1, game::ConstantTag::STEP_STAGE_BUYABLE);
    sm.changeStageStat(1, game::ConstantTag::STEP_STAGE_KAIHO);
    sm.updateStageSearchMaxId();

    // The stage select as a player comes back to it: the header, the ticket stocks under it
    // and the first page of cards, past the opening.
    auto select = game::SelectScene::create();
    g.driver.stage().addChild(select);
    select->_start();
    for (int f = 0; f < 20; ++f) {
      g.driver.advanceFrames(1);
      select->play_loop();
    }
    show(*select, "SelectScene@after-tutorial",
         "the stage select after the cooking tutorial: header, ticket stocks, the first cards");
    select->_remove();
    select->_delete();
    g.driver.stage().removeChild(select.get());

    sm.addRainbowTicketStock(1);
    while (sm.goldCookingTicketStock() > 0) sm.goldHeartUsed();

    auto scene = game::CookingScene::create();
    g.driver.stage().addChild(scene);
    scene->_start();
    // Past the opening and the start popup's own.
    g.driver.advanceFrames(20);
    auto& start = *scene->cookingStartPop;
    // A kind redrawn, and the charge button's appearance played out.
    auto kind = [&](int mode) {
      while (scene->playBetMode != mode) scene->changeMode(1);
      start.changeBetMode(mode);
      start.refreshTimerDisp();
      scene->updateHeader();
      g.driver.advanceFrames(20);
    };
    kind(game::ConstantTag::COOKING_PLAY_MODE_NORMAL);
    show(*scene, "CookingScene@start-normal", "the start popup, normal tickets left: Start");
    kind(game::ConstantTag::COOKING_PLAY_MODE_GOLD);
    show(*scene, "CookingScene@start-gold-charge",
         "no gold ticket: the dummy and the charge button that offers a video");
    kind(game::ConstantTag::COOKING_PLAY_MODE_RAINBOW);
    show(*scene, "CookingScene@start-rainbow", "the rainbow kind with a ticket left: Start");
    for (int i = 0; i < 5; ++i) sm.normalCookingTicketUsed();
    kind(game::ConstantTag::COOKING_PLAY_MODE_NORMAL);
    show(*scene, "CookingScene@start-normal-recharging",
         "no normal ticket: the countdown and the charge button");

    sm.normalTicketChargeNow();
    kind(game::ConstantTag::COOKING_PLAY_MODE_NORMAL);
    scene->startTurn();
    g.driver.advanceFrames(14);
    show(*scene, "CookingScene@lane-running",
         "a turn: the order bubble, the lane scrolling under the window, Stop and Home");

    // The ordered meal put under the open window, as a lucky Stop finds it, at combo 4.
    scene->comboLevel = 4;
    auto& lane = *scene->lane;
    for (int n = 1; n <= game::Lanes::LANE_FRAME_MAX; ++n) {
      lane.frames[n]->setX(64 + 128 * (n - 1));
      lane.frames[n]->changeFrame(n == 3 ? lane.targetMealId : 1, lane.targetMealId);
    }
    scene->stop();
    for (int f = 0; f < 40 && scene->comboText->text().empty(); ++f) g.driver.advanceFrames(1);
    g.driver.advanceFrames(6);
    show(*scene, "CookingScene@combo",
         "combo 5: the combo bubble, the added happy coins, the badge and the header's count");

    scene->_remove();
    scene->_delete();
    g.driver.stage().removeChild(scene.get());
  } catch (const std::exception& e) {
    std::cerr << "toffil-gallery: cooking pictures: " << e.what() << "\n";
    ++g.failed;
  }
}

}  // namespace gallery
