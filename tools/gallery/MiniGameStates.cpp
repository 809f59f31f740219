// The delivery dialogs' states.
#include <algorithm>
#include <iostream>
#include <string>

#include "game/Main.h"
#include "game/MiniGameScene.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/pop/MiniGameReleasePop.h"
#include "game/pop/MiniGameResultPop.h"
#include "game/pop/MiniGameStartPop.h"
#include "runtime/display/TextField.h"
#include "tools/gallery/Gallery.h"

namespace gallery {

// The result filled at its buttons (video offer, new record, ticket in the video's place,
// doubled), the bonus gauge on its way and full; the start dialog open, on a locked level and
// counting down; the level-unlocked notice for each level.
void renderMiniGame(Gallery& g) {
  // The dialogs below share one sheet name, data file and heading, so a call gives only the
  // picture's own name and caption.
  auto show = [&](rt::DisplayObject& o, const std::string& name, const std::string& what) {
    g.shoot(o, {"minigame", "minigame.json", "delivery dialog states", name, what});
  };
  using game::MiniGameResultPop;
  try {
    auto main = gameMain();
    auto& sm = *main->pro->statusManager;
    while (sm.totalAdSkipTicket() > 0) sm.useAdSkipTicket();
    // A played run: 12 plain, 6 pastel and 3 rainbow clouds (72 points) on level 2.
    auto scene = game::MiniGameScene::create();
    // The three loops build the score through addPoint(), so the dialogs later read it from the
    // scene with totalPoint(). The coins are simply assigned afterwards.
    for (int i = 0; i < 12; ++i) scene->addPoint(game::ConstantTag::ENEMY_NORMAL_CLOUD);
    for (int i = 0; i < 6; ++i) scene->addPoint(game::ConstantTag::ENEMY_PASTEL_CLOUD);
    for (int i = 0; i < 3; ++i) scene->addPoint(game::ConstantTag::ENEMY_RAINBOW_CLOUD);
    scene->rewardCoin = 1234567;

    // The dialog as its presentation leaves it: body played through, gauge at `share` of the
    // bar (below 0: where the play took it).
    auto result = [&](int stock, bool record, double share) {
      // The stock goes into the status manager before the dialog is created, and the same number
      // decides the bonus flag passed to _start(). With 72 points, a stock of 120 gives 192 and no
      // bonus, while 250 gives 322, which reaches 300.
      sm.miniGameStockPoint = stock;
      auto pop = MiniGameResultPop::create();
      pop->_start(scene.get(), 2, record, stock + scene->totalPoint() >= 300, 1);
      // The opening is jumped over rather than played, so openEnd() is called by hand and the body
      // is then moved to its last frame.
      pop->gotoAndStop(MiniGameResultPop::OPEN_END_FRAME);
      pop->openEnd();
      if (auto body = std::dynamic_pointer_cast<rt::MovieClip>(pop->mc))
        body->gotoAndStop(body->totalFrames());
      if (record) pop->newRecord->gotoAndStop(pop->newRecord->totalFrames());
      // A share of 1 is a full bar of 300 points. A negative share takes the dialog's own
      // afterBonusPoint instead. For 0.52 the meter gets 52% of its default width and the text
      // reads 300 - 156 = 144; max() keeps the text from going below 0.
      const double to = share >= 0 ? share : pop->afterBonusPoint / 300.0;
      pop->gaugeMeter->setWidth(pop->defaultGaugeWidth * to);
      pop->remainingText->setText(std::to_string(std::max(0, 300 - static_cast<int>(to * 300))));
      return pop;
    };

    auto buttons = result(120, false, -1);
    buttons->displayButtons();
    buttons->shareButton->gotoAndStop(buttons->shareButton->totalFrames());
    show(*buttons, "MiniGameResultPop@buttons", "72 points on level 2, the video offered");

    auto record = result(120, true, -1);
    record->displayButtons();
    record->shareButton->gotoAndStop(record->shareButton->totalFrames());
    show(*record, "MiniGameResultPop@newRecord", "a new high score");

    // 36 is half of the 72 points won, so the bar stands midway, at 156 of 300. displayButtons()
    // is not called, as the gauge is still moving.
    auto gauge = result(120, false, (120 + 36) / 300.0);
    show(*gauge, "MiniGameResultPop@gauge", "the bonus gauge easing from 120 towards 192");

    auto full = result(250, false, 1);
    show(*full, "MiniGameResultPop@bonus", "the gauge full: the bonus item is paid");

    // The tickets were used up at the start, so the dialogs above offer the video. This one is
    // added only after their pictures and before the next dialog is made.
    sm.addPaidAdSkipTicketMax(1);
    sm.addPaidAdSkipTicketStock(1);
    auto ticket = result(120, false, -1);
    ticket->displayButtons();
    ticket->shareButton->gotoAndStop(ticket->shareButton->totalFrames());
    show(*ticket, "MiniGameResultPop@ticket", "an ad-skip ticket held: the ticket button instead");
    // The callback is called directly, without an advertisement. It changes the same dialog, so
    // the ticket picture has to be taken first.
    ticket->adCallBack();
    ticket->powerUpEffect->gotoAndStop(8);
    show(*ticket, "MiniGameResultPop@doubled", "paid twice: no more offer, the coins doubled");
    // The dialogs were given a raw pointer to the scene, so they are deleted before it.
    for (auto& pop : {buttons, record, gauge, full, ticket}) pop->_delete();
    scene->_delete();

    // The start dialog: levels 1 and 2 open.
    sm.changeMiniGameLevelUnlock(1);
    sm.changeMiniGameLevelUnlock(2);
    const struct {
      int level, remaining;
      const char* name;
      const char* what;
    } starts[] = {{2, 0, "open", "level 2 open and the play recharged: start"},
                  {3, 0, "locked", "level 3 locked behind its advertising area"},
                  {1, 1800, "countdown", "the play recharging: the countdown in start's place"}};
    for (const auto& s : starts) {
      // Level 3 is not selected directly: level 2 is stored, and nextLevel() moves the dialog on
      // once _start() has run.
      sm.setMiniGameSelectLevel(s.level <= 2 ? s.level : 2);
      // Set for each entry before the dialog is created, so no wait carries over from another one.
      // 1800 seconds is a 30-minute countdown.
      sm.miniGameChargeRemainingSec = s.remaining;
      auto pop = game::MiniGameStartPop::create();
      pop->_start();
      if (s.level == 3) pop->nextLevel();
      pop->gotoAndStop(game::MiniGameStartPop::OPEN_END_FRAME);
      show(*pop, std::string("MiniGameStartPop@") + s.name, s.what);
      pop->_delete();
    }
    for (int level = 1; level <= 4; ++level) {
      auto pop = game::MiniGameReleasePop::create();
      pop->_start(level);
      pop->gotoAndStop(7);
      show(*pop, "MiniGameReleasePop@level" + std::to_string(level),
           "level " + std::to_string(level) + " can be played now");
      pop->_delete();
    }
  } catch (const std::exception& e) {
    // An exception ends this whole pass, so the pictures after it are not drawn, yet it adds just
    // one to the failure count. The other passes still run.
    std::cerr << "toffil-gallery: delivery dialogs: " << e.what() << "\n";
    ++g.failed;
  }
}

}  // namespace gallery
