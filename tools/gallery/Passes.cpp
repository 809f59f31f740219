// The symbol pass and the table of state passes: what the gallery draws, in one place for the
// tool and for the tests that check every state it draws.
#include <algorithm>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "game/clips/challenge/registerBonusClips.h"
#include "game/clips/develop/registerCookingClips.h"
#include "game/clips/game/registerMiniGameClips.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/clips/registerMainSceneClips.h"
#include "game/clips/story/registerStoryClips.h"
#include "game/lib/TapEffect/registerEffectClips.h"
#include "game/system/registerShellClips.h"
#include "runtime/assets/Library.h"
#include "runtime/display/MovieClip.h"
#include "runtime/stage/HeadlessDriver.h"
#include "tools/gallery/Gallery.h"

namespace gallery {

namespace {
// Frames a symbol that shows nothing at frame 1 is played through to find one that does.
constexpr int kSearchFrames = 120;
}  // namespace

void registerGameClips(rt::Library& lib) {
  game::registerEffectClips(lib);
  game::registerShellClips(lib);
  game::registerMainSceneClips(lib);
  game::registerMiniGameClips(lib);
  game::registerCookingClips(lib);
  game::registerGachaClips(lib);
  game::registerStoryClips(lib);
  game::registerBonusClips(lib);
}

void renderSymbols(Gallery& g) {
  auto& lib = rt::Library::instance();
  for (const auto& name : lib.symbolNames()) {
    const auto info = lib.symbolInfo(name);
    const std::string kind = info.sprite ? "sprites" : "symbols";
    // Frame 1, then each label: each state from a fresh instance, as a jump from rest reaches it.
    std::vector<std::pair<std::string, std::string>> states{{"1", "frame 1"}};
    for (const auto& l : info.labels)
      states.push_back({l.name, "frame " + std::to_string(l.frame) + " \"" + l.name + "\""});
    // A dialog rests closed on frame 1 and its body pops in over "open": its picture is the
    // frame where the opening ends, as a player sees it.
    int openEnd = 0;
    for (const auto& [param, value] : info.numericParams)
      if (param == "openEnd") openEnd = static_cast<int>(value);
    const bool dialog = openEnd > 1 && std::any_of(info.labels.begin(), info.labels.end(),
                                                   [](const auto& l) { return l.name == "open"; });
    if (dialog)
      states.front().second = "frame " + std::to_string(openEnd) + ", open (its opening's end)";
    for (auto [key, what] : states) {
      try {
        auto o = lib.create(name);
        auto* clip = o->asMovieClip();
        if (key != "1" && clip) clip->gotoAndStop(key);
        if (key == "1" && clip && dialog) clip->gotoAndStop(openEnd);
        if (key == "1" && clip && !dialog && !showsSomething(*o)) {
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
            g.driver.stage().addChild(o);
            clip->play();
            for (int f = 1; f <= kSearchFrames && !found; ++f) {
              g.driver.advanceFrames(1);
              found = showsSomething(*o);
            }
            what = found ? "frame " + std::to_string(clip->currentFrame()) +
                               " of a play (frame 1 shows nothing)"
                         : "frame 1 (shows nothing)";
            clip->stop();
            g.driver.stage().removeChild(o);
          }
        }
        g.take(*o, fileSafe(name) + "@" + fileSafe(key), {"", info.file, kind, name, what});
      } catch (const std::exception& e) {
        std::cerr << "toffil-gallery: " << name << " at " << what << ": " << e.what() << "\n";
        ++g.failed;
      }
    }
  }
}

const std::vector<StatePass>& statePasses() {
  static const std::vector<StatePass> passes = {
      {"Loading", renderShell},
      {"AreaMC", renderFloor},
      {"StoryPop", renderStory},
      {"ListPop", renderList},
      {"HikitugiPop", renderDialogStates},
      {"CameraPop", renderPhoto},
      {"MiniGameResultPop", renderMiniGame},
      {"GachaSelectPop", renderGachaStates},
      {"CookingScene", renderCooking},
      {"ShopPop", renderBonusStates},
      {"JewelAmountPop", renderMenuStates},
  };
  return passes;
}

void renderStates(Gallery& g) {
  renderSymbols(g);
  for (const auto& pass : statePasses())
    if (rt::Library::instance().hasSymbol(pass.needs)) pass.draw(g);
}

}  // namespace gallery
