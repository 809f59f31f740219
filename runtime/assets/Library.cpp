/*
 * Turns a compiled library into live display objects, pixels and registered sounds. load() gathers
 * the files, loadSources() has them compiled, and install() swaps the result into data_, which the
 * lookups read. create() finds a definition, then instantiate(), fill() and instantiateChild()
 * call each other down the tree until the whole instance stands. bindings_ lives apart from data_,
 * so it outlasts clear() and a reload, but a class has to be bound before the symbols that use it
 * are created.
 */
#include "runtime/assets/Library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/app/Trace.h"
#include "runtime/assets/LibraryLoader.h"
#include "runtime/assets/SymbolBuilder.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/fs/File.h"
#include "runtime/render/BitmapData.h"
#include "runtime/sound/SoundLibrary.h"

namespace rt {

using assets::ChildDef;
using assets::ChildKind;
using assets::SymbolDef;

namespace {
std::string qt(const std::string& s) { return "\"" + s + "\""; }

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw Error("Cannot read the library file " + p.string() + ".");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

Library& Library::instance() {
  static Library lib;
  return lib;
}

Library::Library() = default;
Library::~Library() = default;

// Nothing is reloaded here. Loaded definitions stay as they are, while bitmap() looks under the
// new folder for the next picture it has not cached.
void Library::setDirectory(std::string dir) { directory_ = std::move(dir); }

std::string Library::directory() const {
  return directory_.empty() ? File::applicationDirectory().nativePath() : directory_;
}

void Library::load() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(directory()) / "library";
  std::error_code ec;
  // The error_code overload answers false instead of throwing, so a missing folder and one that
  // cannot be examined both end in this rt::Error.
  if (!fs::is_directory(folder, ec))
    throw Error("The asset library folder " + folder.string() + " does not exist.");
  std::vector<fs::path> paths;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") paths.push_back(e.path());
  // Directory order is unspecified, so sorting fixes the declaration order and decides which of
  // two files counts as the first to declare a name.
  std::sort(paths.begin(), paths.end());
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& p : paths) files.emplace_back(p.filename().string(), readFile(p));
  loadSources(files);
}

void Library::loadSources(const std::vector<std::pair<std::string, std::string>>& files) {
  // loadLibrary() throws before install() is reached, so a library with problems leaves the loaded
  // one untouched.
  install(assets::loadLibrary(files, directory()));
}

void Library::install(std::shared_ptr<assets::LibraryData> data) {
  data_ = std::move(data);
  reportedMissing_.clear();
  SoundLibrary& sounds = sounds_ ? *sounds_ : SoundLibrary::instance();
  for (const auto& name : data_->soundOrder) {
    const auto& s = data_->sounds.at(name);
    const auto kind = s.tone ? SoundPlaceholder::Tone : SoundPlaceholder::Silence;
    if (s.file.empty())
      sounds.registerPlaceholder(s.name, s.lengthMs, kind, s.toneHz);
    else
      sounds.registerFile(s.name, (std::filesystem::path(directory()) / "sounds" / s.file).string(),
                          s.lengthMs, kind);
  }
}

// The picture cache goes with the definitions; bindings and sounds already registered stay.
void Library::clear() {
  data_.reset();
  reportedMissing_.clear();
}

void Library::bindFactory(const std::string& className, bool clip, Factory f) {
  bindings_[className] = Binding{clip, std::move(f)};
}

void Library::unbind(const std::string& className) { bindings_.erase(className); }

bool Library::isBound(const std::string& className) const { return bindings_.count(className) > 0; }

// The reference points into data_, so it must not be kept across an install() or clear().
const SymbolDef& Library::symbolOrThrow(const std::string& name) const {
  if (data_) {
    auto it = data_->symbols.find(name);
    if (it != data_->symbols.end()) return *it->second;
    if (data_->templates.count(name))
      throw Error("Library symbol " + qt(name) + " is a template; only symbols are created.");
  }
  throw Error("The asset library has no symbol " + qt(name) + ".");
}

bool Library::hasSymbol(const std::string& name) const {
  return data_ && data_->symbols.count(name) > 0;
}

std::vector<std::string> Library::symbolNames() const {
  return data_ ? data_->symbolOrder : std::vector<std::string>{};
}

Library::SymbolInfo Library::symbolInfo(const std::string& name) const {
  const SymbolDef& d = symbolOrThrow(name);
  SymbolInfo info;
  info.name = d.name;
  info.file = d.file;
  info.sprite = d.sprite;
  info.totalFrames = d.frames;
  info.labels = d.labels;
  info.numericParams.assign(d.numericParams.begin(), d.numericParams.end());
  info.textParams.assign(d.textParams.begin(), d.textParams.end());
  return info;
}

std::shared_ptr<DisplayObject> Library::create(const std::string& symbol) const {
  const SymbolDef& def = symbolOrThrow(symbol);
  auto o = instantiate(def);
  // The root is started only after its whole tree is built. Nested instances come from
  // instantiate() and are left to their parent's addChild().
  rt::start(*o);
  return o;
}

std::shared_ptr<DisplayObject> Library::instantiate(const SymbolDef& def) const {
  const Binding* binding = nullptr;
  std::string className;
  // The list runs from the symbol's own name towards its bases, so the most derived bound class
  // wins: with {"BigButton", "PointButton"} and only PointButton bound, PointButton is built.
  for (const auto& c : def.classes) {
    auto it = bindings_.find(c);
    if (it != bindings_.end()) {
      binding = &it->second;
      className = c;
      break;
    }
  }
  const auto filler = [&](DisplayObjectContainer& t) { fill(t, def); };
  if (binding) {
    // A class that is not a MovieClip has nowhere to put a timeline. A one-frame clip without
    // scripts still passes, while frames = 3 or a script on frame 1 throws.
    if (!binding->clip && !def.sprite && (def.frames > 1 || !def.scripts.empty()))
      throw Error("Library symbol " + qt(def.name) + " has a timeline, but its class " + className +
                  " is not a MovieClip.");
    return binding->factory(filler);
  }
  if (def.sprite) {
    auto s = makeUnstarted<Sprite>();
    fill(*s, def);
    return s;
  }
  auto m = makeUnstarted<MovieClip>();
  fill(*m, def);
  return m;
}

void Library::fill(DisplayObjectContainer& target, const SymbolDef& def) const {
  auto* sprite = dynamic_cast<Sprite*>(&target);
  if (auto* clip = target.asMovieClip(); clip && def.timeline) clip->setTimeline(def.timeline);
  const assets::LookSpec* look = assets::lookForFrame(def, 1);
  // Drawn without a container to search, because the caption field does not exist yet.
  if (look && sprite) assets::applyLook(nullptr, sprite->graphics(), *look);
  for (const auto& c : def.children) {
    auto child = instantiateChild(c, def);
    target.addChild(child);  // runs the child's frame 1
  }
  // hasCaption is set when the look of any frame has a caption, so the field exists even if frame
  // 1 shows none. It is added after the declared children, and the look is applied a second time
  // now that there is a field for its caption.
  if (def.hasCaption) {
    target.addChild(assets::makeCaptionField());
    if (look && sprite) assets::applyLook(&target, sprite->graphics(), *look);
  }
  if (def.mouseEnabled) target.setMouseEnabled(*def.mouseEnabled);
  if (def.mouseChildren) target.setMouseChildren(*def.mouseChildren);
}

std::shared_ptr<DisplayObject> Library::instantiateChild(const ChildDef& c,
                                                         const SymbolDef& owner) const {
  std::shared_ptr<DisplayObject> o;
  switch (c.kind) {
    case ChildKind::Symbol:
    case ChildKind::Clip:
    case ChildKind::Sprite:
      if (!c.def)
        throw Error("Library symbol " + qt(owner.name) + ": child " + qt(c.name) +
                    " has no declaration.");
      o = instantiate(*c.def);
      break;
    case ChildKind::Shape: {
      auto s = makeUnstarted<Shape>();
      assets::applyLook(nullptr, s->graphics(), c.look);
      o = s;
      break;
    }
    case ChildKind::Bitmap:
      o = makeUnstarted<Bitmap>(bitmap(c.picture), c.smoothing);
      break;
    case ChildKind::Text:
      o = assets::makeTextField(c.text);
      break;
  }
  // Name and properties are set while the child has no parent; fill() attaches it afterwards, so
  // they are in place when its frame 1 runs.
  if (!c.name.empty()) o->setName(c.name);
  const auto& p = c.props;
  if (p.x) o->setX(*p.x);
  if (p.y) o->setY(*p.y);
  if (p.scaleX) o->setScaleX(*p.scaleX);
  if (p.scaleY) o->setScaleY(*p.scaleY);
  if (p.rotation) o->setRotation(*p.rotation);
  if (p.alpha) o->setAlpha(*p.alpha);
  if (p.visible) o->setVisible(*p.visible);
  if (p.mouseEnabled && o->isInteractive())
    static_cast<InteractiveObject&>(*o).setMouseEnabled(*p.mouseEnabled);
  if (p.mouseChildren)
    if (auto* container = o->asContainer()) container->setMouseChildren(*p.mouseChildren);
  // Sized to its text only once it stands at its box: a centred or right-aligned field then
  // keeps its box's centre or right edge (sized at the origin, the box's place would undo it).
  if (c.kind == ChildKind::Text) static_cast<TextField&>(*o).setAutoSize(c.text.autoSize);
  return o;
}

bool Library::hasPicture(const std::string& name) const {
  return data_ && data_->pictures.count(name) > 0;
}

std::vector<std::string> Library::pictureNames() const {
  return data_ ? data_->pictureOrder : std::vector<std::string>{};
}

Library::PictureInfo Library::pictureInfo(const std::string& name) const {
  if (data_)
    if (auto it = data_->pictures.find(name); it != data_->pictures.end())
      return {name, it->second.family, it->second.source};
  throw Error("the library declares no picture " + qt(name));
}

std::vector<std::string> Library::soundNames() const {
  return data_ ? data_->soundOrder : std::vector<std::string>{};
}

std::shared_ptr<BitmapData> Library::bitmap(const std::string& name) const {
  namespace fs = std::filesystem;
  if (data_) {
    auto cached = data_->pictureCache.find(name);
    if (cached != data_->pictureCache.end()) return cached->second->clone();
  }
  std::shared_ptr<BitmapData> bd;
  const assets::PictureDef* def = nullptr;
  if (data_) {
    auto it = data_->pictures.find(name);
    if (it != data_->pictures.end()) def = &it->second;
  }
  const fs::path images = fs::path(directory()) / "images";
  auto missing = [&](const std::string& why) {
    if (reportedMissing_.insert(name).second)
      trace("[Library] picture " + qt(name) + " " + why + ": a placeholder is drawn");
  };
  if (def) {
    if (!def->file.empty()) {
      bd = BitmapData::loadImage((images / def->file).string());
      if (!bd) missing("cannot be read from images/" + def->file);
    }
    if (!bd) bd = assets::drawPlaceholder(*def);
  } else {
    std::error_code ec;
    // An undeclared picture may still exist as a file. The first extension that loads wins, so an
    // unreadable meal001.png falls through to meal001.jpg.
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
      const fs::path file = images / (name + ext);
      if (!bd && fs::is_regular_file(file, ec)) bd = BitmapData::loadImage(file.string());
    }
    if (!bd) {
      missing("is not in the library");
      assets::PictureDef p;
      p.name = name;
      p.fill = 0xFFFF80C0;
      p.caption = "?" + name;
      bd = assets::drawPlaceholder(p);
    }
  }
  // A placeholder is cached too, so an image file added later is not seen until the library is
  // loaded again. With no library loaded nothing is cached and each call searches the disk anew.
  if (data_) data_->pictureCache[name] = bd;
  // The caller gets its own pixels, so drawing on them cannot alter the cached picture.
  return bd->clone();
}

}  // namespace rt
