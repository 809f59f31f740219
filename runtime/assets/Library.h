#pragma once
// The asset library: every clip symbol, picture and sound the game asks for by name, declared in
// the application folder's library/*.json (format: assets/library/README.md).
//
//   auto& lib = rt::Library::instance();
//   lib.bind<PointButton>("PointButton");      // at start-up, before anything is created
//   lib.load();                                // every library/*.json; throws rt::Error
//   auto pop = lib.create<MenuPop>("MenuPop"); // frame 1 has run when this returns
//   auto meal = lib.bitmap("meal001");         // a copy of the picture, or a placeholder
//
// Binding: a symbol is built as the first bound class among its own name, its "class" and those
// of what it extends; unbound symbols are plain MovieClips (or Sprites). A bound clip class gets
// its timeline and children before its constructor body runs, so the constructor can reach its
// named children and add frame scripts; a bound Sprite class gets them after its constructor.
// Children of a symbol are built the same way, and each runs its frame 1 as it is attached.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/FrameStep.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/value/Errors.h"

namespace rt {

class BitmapData;
class SoundLibrary;

namespace assets {
struct SymbolDef;
struct PictureDef;
struct ChildDef;
struct LibraryData;
}  // namespace assets

class Library {
 public:
  // What is known of a symbol without creating it.
  struct SymbolInfo {
    std::string name;
    std::string file;
    bool sprite = false;
    int totalFrames = 1;
    std::vector<FrameLabel> labels;
    // The arguments of the templates it extends (numbers and texts).
    std::vector<std::pair<std::string, double>> numericParams;
    std::vector<std::pair<std::string, std::string>> textParams;
  };

  static Library& instance();
  Library();
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // The folder holding library/, images/ and sounds/ (default, or ""): the application folder,
  // rt::File::applicationDirectory().
  void setDirectory(std::string dir);
  std::string directory() const;
  // Where sounds are registered (default: SoundLibrary::instance()).
  void setSoundLibrary(SoundLibrary* sounds) { sounds_ = sounds; }

  // Loads every library/*.json of the folder in file-name order, replacing what was loaded.
  // Every problem found is reported in one rt::Error, one line per problem, each naming the file
  // and the symbol. Nothing is replaced when it throws.
  void load();
  // The same from texts: (file name, JSON) pairs, as if they were the files.
  void loadSources(const std::vector<std::pair<std::string, std::string>>& files);
  void clear();
  bool loaded() const { return data_ != nullptr; }

  // A bound class derives from rt::MovieClip or rt::Sprite and is default-constructible.
  template <class T>
  void bind(const std::string& className) {
    static_assert(std::is_base_of_v<Sprite, T>, "a bound class derives from MovieClip or Sprite");
    bindFactory(className, std::is_base_of_v<MovieClip, T>, [](const Filler& fill) {
      std::shared_ptr<DisplayObjectContainer> made;
      if constexpr (std::is_base_of_v<MovieClip, T>) {
        made = makeClip<T>(fill);
      } else {
        auto p = makeUnstarted<T>();
        fill(*p);
        made = p;
      }
      return made;
    });
  }
  void unbind(const std::string& className);
  bool isBound(const std::string& className) const;

  // A new instance of a symbol, frame 1 run. Throws rt::Error naming the symbol when the library
  // has none of that name, and when the symbol cannot be built as its bound class.
  std::shared_ptr<DisplayObject> create(const std::string& symbol) const;
  // As create(), also throwing when the instance is not a T.
  template <class T>
  std::shared_ptr<T> create(const std::string& symbol) const {
    auto o = create(symbol);
    auto t = std::dynamic_pointer_cast<T>(o);
    if (!t) throw Error("Library symbol \"" + symbol + "\" is not of the requested class.");
    return t;
  }

  bool hasSymbol(const std::string& name) const;
  // Symbols (not templates) in declaration order, files in name order.
  std::vector<std::string> symbolNames() const;
  // Throws rt::Error naming the symbol when there is none.
  SymbolInfo symbolInfo(const std::string& name) const;

  bool hasPicture(const std::string& name) const;
  std::vector<std::string> pictureNames() const;
  // Where a declared picture comes from: its family (the name or pattern it was declared under)
  // and the library file. Throws rt::Error naming the picture when it is not declared.
  struct PictureInfo {
    std::string name;
    std::string family;
    std::string file;
  };
  PictureInfo pictureInfo(const std::string& name) const;
  // A new copy of the picture's pixels. A picture the library does not have, or whose file is
  // missing or unreadable, gives a placeholder and one debug trace line per name.
  std::shared_ptr<BitmapData> bitmap(const std::string& name) const;

  std::vector<std::string> soundNames() const;

 private:
  using Filler = std::function<void(DisplayObjectContainer&)>;
  using Factory = std::function<std::shared_ptr<DisplayObjectContainer>(const Filler&)>;
  struct Binding {
    bool clip = false;
    Factory factory;
  };

  template <class T>
  static std::shared_ptr<DisplayObjectContainer> makeClip(const Filler& fill) {
    // The base constructor takes the pending builder; a class that bypasses it is filled after.
    bool used = false;
    MovieClip::setPendingBuilder([&](MovieClip& c) {
      used = true;
      fill(c);
    });
    std::shared_ptr<T> p;
    try {
      p = makeUnstarted<T>();
    } catch (...) {
      MovieClip::setPendingBuilder(nullptr);
      throw;
    }
    if (!used) {
      MovieClip::setPendingBuilder(nullptr);
      fill(*p);
    }
    return p;
  }

  void bindFactory(const std::string& className, bool clip, Factory f);
  void install(std::shared_ptr<assets::LibraryData> data);
  std::shared_ptr<DisplayObject> instantiate(const assets::SymbolDef& def) const;
  std::shared_ptr<DisplayObject> instantiateChild(const assets::ChildDef& child,
                                                  const assets::SymbolDef& owner) const;
  void fill(DisplayObjectContainer& target, const assets::SymbolDef& def) const;
  const assets::SymbolDef& symbolOrThrow(const std::string& name) const;

  std::string directory_;
  SoundLibrary* sounds_ = nullptr;
  std::shared_ptr<assets::LibraryData> data_;
  std::map<std::string, Binding> bindings_;
  mutable std::set<std::string> reportedMissing_;
};

}  // namespace rt
