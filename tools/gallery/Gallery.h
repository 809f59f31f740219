// What every state pass of toffil-gallery draws with: the picture list, distinct file names,
// drawing an object under its title, and a game holder for views drawn outside a scene.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/Main.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/render/BitmapData.h"
#include "runtime/stage/HeadlessDriver.h"

namespace rt {
class Library;
}

namespace gallery {

namespace fs = std::filesystem;

// One picture written, as the index lists it.
struct Shot {
  std::string png;
  std::string libraryFile;
  std::string kind;  // "symbols", "sprites", "picture families", or a pass's kind of states
  std::string name;
  std::string what;  // frame and label, or the family's size, or the state
};

std::string fileSafe(const std::string& s);

// Distinct file names for names that differ only in characters fileSafe replaces.
class FileNames {
 public:
  std::string take(const std::string& stem);

 private:
  std::set<std::string> used_;
};

// The object over the backdrop, under its title.
std::unique_ptr<rt::BitmapData> render(const rt::DisplayObject& o, const std::string& title);
struct Window;
// The window's part of the object only (a screen as the player sees it, a strip of a picture).
std::unique_ptr<rt::BitmapData> renderWindow(const rt::DisplayObject& o, const std::string& title,
                                             const Window& window);
// Whether anything of the object is drawn: its bounds count hidden children too.
bool showsSomething(const rt::DisplayObject& o);
bool write(const rt::BitmapData& picture, const fs::path& file);

// The family's members in a grid, each scaled into its cell with its name below.
std::unique_ptr<rt::BitmapData> familySheet(rt::Library& lib, const std::string& family,
                                            const std::vector<std::string>& members);

// A game holder with the shipped data tables, a fresh state, the picture cache and the tap
// registry, for views drawn outside a scene.
std::shared_ptr<game::Main> gameMain();

// One state of a family of views: "<prefix>-<name>.png", listed under kind in libraryFile's
// section.
struct StateShot {
  const char* prefix;
  const char* libraryFile;
  const char* kind;
  std::string name;
  std::string what;
};

// The part of the object a picture shows, in the object's coordinates: by default the visible
// display the player sees a screen on, the stage and the margins a tall screen shows above and
// below it (Stage::displayRect on the desktop).
struct Window {
  double x = 0;
  double y = -(game::Main::desktopDisplayHeight - game::Main::stageHeight) / 2.0;
  double width = game::Main::desktopDisplayWidth;
  double height = game::Main::desktopDisplayHeight;
};

// The driver's options the passes draw with: the desktop's visible display around the stage.
rt::HeadlessDriver::Options driverOptions();

// What the passes draw into: a virtual clock and stage, the output folder and the pictures.
// With `inspect` set, every state is handed to it as it stands when it would be drawn, with the
// window drawn of it (tests check the states the gallery draws); with `drawing` false, nothing
// is drawn or written.
struct Gallery {
  rt::HeadlessDriver& driver;
  fs::path out;
  FileNames names;
  std::vector<Shot> shots;
  int failed = 0;
  std::function<void(rt::DisplayObject&, const Shot&, std::optional<Window>)> inspect;
  bool drawing = true;

  // Draws the state and lists it, or counts the failure; "<prefix>-<name>.png" (no prefix:
  // "<name>.png").
  void shoot(rt::DisplayObject& o, const StateShot& s, std::optional<Window> window = std::nullopt);
  // The same under a file stem of the caller's.
  void take(rt::DisplayObject& o, const std::string& stem, Shot shot,
            std::optional<Window> window = std::nullopt);
};

// The game's bound classes, registered so the pictures show their frame scripts.
void registerGameClips(rt::Library& lib);

// Every symbol at frame 1 and at each label, each from a fresh instance.
void renderSymbols(Gallery& g);

// The passes of states no frame or label of a symbol shows by itself, each in its own file.
void renderShell(Gallery& g);
void renderFloor(Gallery& g);
void renderList(Gallery& g);
void renderStory(Gallery& g);
void renderDialogStates(Gallery& g);
void renderPhoto(Gallery& g);
void renderMiniGame(Gallery& g);
void renderGachaStates(Gallery& g);
void renderCooking(Gallery& g);
void renderBonusStates(Gallery& g);
void renderMenuStates(Gallery& g);

// The passes of code-driven states, each run when the library has the symbol it draws.
struct StatePass {
  const char* needs;
  void (*draw)(Gallery&);
};
const std::vector<StatePass>& statePasses();
// The symbol pass, then every state pass the library can draw.
void renderStates(Gallery& g);

}  // namespace gallery
