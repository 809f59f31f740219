// The cafe floor's states.
#include "tools/gallery/Gallery.h"

#include <iostream>
#include <string>

#include "game/Main.h"
#include "game/clips/AreaMC.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Sprite.h"

namespace gallery {

void renderFloor(Gallery& g) {
  try {
    auto main = gameMain();
    auto& sm = *main->pro->statusManager;
    sm.isFinishedOpTutorial = sm.isFinishedCookingTutorial = true;
    // Starts at 1, leaving entry 0 as it is.
    for (std::size_t a = 1; a < sm.advertizeStats.size(); ++a)
      sm.advertizeStats[a] = game::ConstantTag::STEP_ADVERTIZE_UNLOCKED;
    sm.updateAdvertizeSearchMaxLevel();
    // The counts must rise: the state is shared and no stage is ever closed again, so each round
    // only adds to the last. Four counts by three views give twelve pictures.
    for (int stages : {1, 9, 10, 18}) {
      for (int n = 1; n <= stages; ++n) {
        sm.changeStageStat(n, game::ConstantTag::STEP_STAGE_BUYABLE);
        sm.changeStageStat(n, game::ConstantTag::STEP_STAGE_KAIHO);
      }
      sm.updateStageSearchMaxId();
      auto floor = rt::Library::instance().create<game::AreaMC>("AreaMC");
      floor->_start(nullptr, true);
      floor->updateAllCafeInterior();
      // Steps the floor through sixty seconds' worth of frames at the game's rate, without
      // advancing the driver.
      for (int f = 0; f < 60 * main->fps; ++f) floor->play_loop();
      const struct {
        const char* name;
        double y;
      } views[] = {{"cafe", 0}, {"kitchen", -600}, {"street", main->pro->areaScrollMinStdY()}};
      // A negative y lifts the floor, so at -600 the part 600 below its top meets the window's
      // upper edge.
      for (const auto& v : views) {
        auto screen = rt::make<rt::Sprite>();
        screen->graphics().beginFill(0xFFFFFF);
        screen->graphics().drawRect(0, 0, 640, 1120);
        screen->graphics().endFill();
        screen->addChild(floor);
        floor->setY(v.y);
        // Follows setY so that it works from the view's position, not the previous one.
        floor->checkDisp();
        const std::string name = "AreaMC@" + std::to_string(stages) + "-stages-" + v.name;
        g.take(*screen, fileSafe(name),
               {"", "floor.json", "the cafe floor by stages and view", name,
                std::to_string(stages) + " stages, " + v.name + " view"},
               Window{});
        // The same floor goes into the next view's new screen, so it is taken out of this one
        // first.
        screen->removeChild(floor.get());
      }
      floor->_delete();
    }
  } catch (const std::exception& e) {
    std::cerr << "toffil-gallery: floor pictures: " << e.what() << "\n";
    ++g.failed;
  }
}

}  // namespace gallery
