// The application shell's states.
#include "tools/gallery/Gallery.h"

#include <iostream>
#include <string>

#include "game/Tables.h"
#include "game/TitleScene.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/system/Loading.h"
#include "game/system/SaveErrorScreen.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/display/Sprite.h"

namespace gallery {

// States of the application shell that no frame or label of a symbol shows by itself: the
// loading curtain as a switch drives it, the quit confirmation opened, the title with its
// version line, and the error screen of a data file that could not be read.
void renderShell(Gallery& g) {
  auto show = [&](rt::DisplayObject& o, const std::string& name, const std::string& what) {
    g.shoot(o, {"shell", "shell.json", "application shell states", name, what});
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
    ++g.failed;
  }
}

}  // namespace gallery
