// Photo mode's states.
#include "tools/gallery/Gallery.h"

#include <iostream>
#include <string>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/AreaMC.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/pop/CameraPop.h"
#include "game/pop/CameraSharePop.h"
#include "game/pop/UiHiddenPop.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

namespace gallery {

// Photo mode with the six in a uniform and the main character in dress-up items, its poses,
// the view at the shutter, the picture it takes, that picture in its share dialog, and the
// hidden-interface overlay over the cafe floor.
void renderPhoto(Gallery& g) {
  // The scenery's cloud strip runs past the stage's right edge: draw the display only.
  auto show = [&](rt::DisplayObject& o, const std::string& name, const std::string& what,
                  Window window = {}) {
    g.shoot(o, {"photo", "photo.json", "photo mode states", name, what}, window);
  };
  try {
    auto main = gameMain();
    // A host, so the message's app link reads as a player's would.
    main->domain = "game.example.jp";
    auto& sm = *main->pro->statusManager;
    sm.isFinishedOpTutorial = true;
    sm.kisekaeSkinHeadSelectedList = {0, 3, 0, 0};
    sm.kisekaeSkinBodySelectedList = {0, 5, 0, 0};
    sm.setUniformSelectedId(2);

    auto camera = game::CameraPop::create();
    g.driver.stage().addChild(camera);
    camera->_start();
    auto step = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        g.driver.advanceFrames(1);
        camera->play_loop();
      }
    };
    step(6);
    show(*camera, "CameraPop@open", "the six in their dress-up, face 1");
    camera->pauseButtonFlg = 5;
    step(1);
    show(*camera, "CameraPop@pose5", "pose 5 for everyone (face 6)");
    camera->pauseButtonFlg = game::CameraPop::POSE_BUTTON_RANDOM;
    step(1);
    show(*camera, "CameraPop@random", "a pose of its own for each");
    camera->beforeShutterProcess();
    show(*camera, "CameraPop@shutter", "at the shutter: logo and credit in, focus frame out");
    auto picture = game::MainScene::drawPhoto(*camera);
    camera->afterShutterProcess();
    auto photo = rt::make<rt::Bitmap>(picture);
    show(*photo, "CameraPop@picture", "the picture taken: the strip from y 100 to 520",
         Window{0, 0, 640, 420});

    auto share = game::CameraSharePop::create();
    g.driver.stage().addChild(share);
    share->_start(picture);
    for (int i = 0; i < 8; ++i) g.driver.advanceFrames(1);
    show(*share, "CameraSharePop@photo", "the picture just taken with its message");
    g.driver.stage().removeChild(share.get());
    share->_delete();
    g.driver.stage().removeChild(camera.get());
    camera->_delete();

    // The cafe as the overlay leaves it to be looked at.
    auto floor = rt::Library::instance().create<game::AreaMC>("AreaMC");
    floor->_start(nullptr, true);
    floor->updateAllCafeInterior();
    for (int f = 0; f < 10 * main->fps; ++f) floor->play_loop();
    auto screen = rt::make<rt::Sprite>();
    screen->addChild(floor);
    auto overlay = game::UiHiddenPop::create();
    screen->addChild(overlay);
    overlay->_start();
    for (int i = 0; i < 6; ++i) g.driver.advanceFrames(1);
    show(*screen, "UiHiddenPop@cafe", "header and footer hidden over the cafe floor");
    overlay->_delete();
    floor->_delete();
  } catch (const std::exception& e) {
    std::cerr << "toffil-gallery: photo pictures: " << e.what() << "\n";
    ++g.failed;
  }
}

}  // namespace gallery
