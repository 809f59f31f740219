// Sections: 1. declarations and extends (resolve, merge)  2. symbols  3. children  4. looks and
// text  5. ops  6. pictures and sounds  7. linking and validation  8. the load entry point.
#include "runtime/assets/LibraryLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "runtime/assets/Params.h"
#include "runtime/assets/SymbolBuilder.h"
#include "runtime/value/Errors.h"

namespace rt::assets {
namespace {

// Upper bound for a clip's "frames" and for the frame of a goto. frameKey() relies on it too,
// taking kMaxFrames + 1 as a number no clip can reach.
constexpr int kMaxFrames = 100000;
// Largest magnitude readProps() accepts for a position, scale or rotation.
constexpr double kBig = 1e7;

std::string qt(const std::string& s) { return "\"" + s + "\""; }

// The empty string does not count as digits, and neither does anything with a sign, a space or a
// point. frameKey() treats such keys as labels.
bool isDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A file named by a declaration stays inside its folder.
bool safeRelativePath(const std::string& p) {
  if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
  // Compares whole path components, so "a..b.png" passes while "sub/../b.png" is refused even
  // though it would end up inside the folder.
  for (const auto& part : std::filesystem::path(p))
    if (part == "..") return false;
  return true;
}

// A declaration as it stood in its file, moved out of that file's tree. The json may be something
// other than an object: addFile() checks just the name, and compileNamed() reports the wrong type.
struct RawDecl {
  std::string file;
  Json json;
  bool isTemplate = false;
};

// What a declaration becomes once its extends chain is merged and its arguments substituted.
struct Resolved {
  Json decl;
  // Candidate class names for binding, most derived first. Library::instantiate() takes the first
  // one that is bound, so the order matters.
  std::vector<std::string> classes;
  Json args = Json::object();
  // False when the extends chain broke or a parameter has no value. decl is then incomplete and
  // must not be compiled.
  bool ok = true;
};

// A place an op acts on: a clip, a sprite, or a leaf child.
struct Target {
  ChildKind kind = ChildKind::Clip;
  const SymbolDef* def = nullptr;  // clips and sprites
  // A leaf child has no def and so is never a clip. validateOps() counts on this before it reads
  // def->frames.
  bool isClip() const { return def ? !def->sprite : false; }
};

// Compiles a set of library files in two phases. addFile() only stores symbols and templates, but
// compiles pictures and sounds at once. finish() then does the work that needs every declaration
// present: merging extends chains, compiling, linking placed symbols, checking, and building
// timelines. One Loader serves one load, as its tables are moved from and handed over along the
// way.
class Loader {
 public:
  explicit Loader(std::string directory) : data_(std::make_shared<LibraryData>()) {
    data_->directory = std::move(directory);
  }

  void addFile(const std::string& file, const std::string& text);
  std::shared_ptr<LibraryData> finish();

 private:
  // --- 1. declarations and extends ---
  Resolved resolve(const Json& decl, const std::string& where, const std::string* ownName);
  // These take their layers by value: each merge step owns what it is given and moves it on
  // rather than copying whole declarations again.
  static Json normalized(Json layer, bool keepIdentity);
  Json mergeDecl(Json base, Json derived, bool keepIdentity, const std::string& where);
  Json mergeChildren(Json base, Json derived, const std::string& where);
  // --- 2. symbols ---
  void compileNamed(const std::string& name);
  void compileDecl(ObjectReader& r, SymbolDef& def, bool asChild);
  int frameKey(const std::string& key, const SymbolDef& def, ObjectReader& r,
               const std::string& what);
  int frameValue(const Json& v, const SymbolDef& def, ObjectReader& r, const std::string& what);
  // --- 3. children ---
  // The list belongs to the declaration being compiled, so a child's own parts move out of it.
  void compileChildren(Json& list, SymbolDef& owner, const std::string& where);
  bool compileChild(Json& cj, SymbolDef& owner, const std::string& where, ChildDef& out);
  Props readProps(ObjectReader& r, bool placement);
  // --- 4. looks and text ---
  LookSpec compileLook(const Json& j, const std::string& where);
  bool compileShape(const Json& j, const std::string& where, ShapeSpec& shape,
                    std::optional<CaptionSpec>& caption);
  void compileText(ObjectReader& r, TextSpec& spec, Props& props);
  // --- 5. ops ---
  std::vector<OpDef> compileOps(const Json& j, const std::string& where);
  void validateOps(const std::vector<OpDef>& ops, const Target& t, const std::string& tname,
                   const std::string& where);
  std::optional<Target> resolvePath(const SymbolDef& from, const std::string& path,
                                    const std::string& where);
  // --- 6. pictures and sounds ---
  void compilePictures(const std::string& file, const Json& section);
  void compileSounds(const std::string& file, const Json& section);
  // --- 7. linking ---
  void link(SymbolDef& def);
  void checkCycles();
  void validate(SymbolDef& def);
  void buildTimelines(SymbolDef& def);
  std::string whereOf(const SymbolDef& def) const;

  // Collects the errors of all stages, which finish() throws together. Each stage therefore has to
  // cope with half-valid results of the ones before it.
  Diagnostics diag_;
  std::shared_ptr<LibraryData> data_;
  // Symbols and templates share this table, so a name can be declared once across both and across
  // all files. A std::map keeps its elements in place, which lets resolve() hold pointers to them.
  std::map<std::string, RawDecl> decls_;
  // Symbols only, in declaration order; templates are never compiled on their own.
  std::vector<std::string> order_;
  // The file that first declared each picture or sound, quoted when a second declaration turns up.
  std::map<std::string, std::string> pictureFile_, soundFile_;
};

// ---------------------------------------------------------------- 1. declarations and extends

Json Loader::normalized(Json layer, bool keepIdentity) {
  // Brings one layer into the form mergeDecl() expects: "scripts" becomes "$scripts", a list of
  // script layers, so that {"scripts": S} turns into {"$scripts": [S]}. Other values are moved
  // across unchanged. A layer that is not an object gives an empty one.
  Json out = Json::object();
  if (!layer.is_object()) return out;
  // Room for every key up front: growing an object copies the values it holds.
  out.get_ptr<Json::object_t*>()->reserve(layer.size());
  for (auto it = layer.begin(); it != layer.end(); ++it) {
    const std::string& k = it.key();
    // These three describe the layer itself and not the merged result, and resolve() reads them
    // from the raw layers. Children still waiting for compileChild() pass keepIdentity, since
    // their own "extends" has not been followed yet.
    if (!keepIdentity && (k == "extends" || k == "params" || k == "class")) continue;
    if (k == "scripts") {
      if (!out.contains("$scripts")) out["$scripts"] = Json::array();
      out["$scripts"].push_back(std::move(it.value()));
    } else if (k == "$scripts") {
      // A child merged once already holds "$scripts" and may come through here again. Its
      // inherited layers go in front of a plain "scripts" layer whichever key comes first, because
      // later layers override earlier ones.
      Json layers = std::move(it.value());
      if (out.contains("$scripts"))
        for (auto& s : out["$scripts"]) layers.push_back(std::move(s));
      out["$scripts"] = std::move(layers);
    } else {
      out[k] = std::move(it.value());
    }
  }
  return out;
}

// Lays one derived layer over an already normalized base. Most keys simply replace the inherited
// value; children, labels, params and scripts are combined instead. A combined key whose value has
// the wrong type falls through to plain replacement, and the compile step reports it.
Json Loader::mergeDecl(Json base, Json derivedRaw, bool keepIdentity, const std::string& where) {
  Json out = std::move(base);
  Json derived = normalized(std::move(derivedRaw), keepIdentity);
  if (out.is_object()) out.get_ptr<Json::object_t*>()->reserve(out.size() + derived.size());
  for (auto it = derived.begin(); it != derived.end(); ++it) {
    const std::string& k = it.key();
    Json& v = it.value();
    if (k == "children" && v.is_array() &&
        (!out.contains("children") || out["children"].is_array())) {
      // With nothing inherited the merge still runs on an empty list, so a duplicate name or a
      // "remove" without a target is caught here as well.
      Json inherited = out.contains("children") ? std::move(out["children"]) : Json::array();
      out["children"] = mergeChildren(std::move(inherited), std::move(v), where);
    } else if ((k == "labels" || k == "params") && out.contains(k) && out[k].is_object() &&
               v.is_object()) {
      // Merged entry by entry: {"in": 1, "out": 5} under {"out": 8} gives in = 1 and out = 8.
      for (auto l = v.begin(); l != v.end(); ++l) out[k][l.key()] = std::move(l.value());
    } else if (k == "$scripts") {
      if (!out.contains("$scripts")) out["$scripts"] = Json::array();
      // Script layers are kept apart, base first, and not merged by key. One layer may name a
      // frame by number and another by label, and labels are known only once the whole declaration
      // is merged.
      for (auto& s : v) out["$scripts"].push_back(std::move(s));
    } else if (k == "look" || k == "looks") {
      out.erase("look");
      out.erase("looks");
      out[k] = std::move(v);
    } else {
      out[k] = std::move(v);
    }
  }
  return out;
}

// Matches children by name. An inherited child keeps its place in the list when it is overridden,
// and new or nameless ones go to the end in the order written.
Json Loader::mergeChildren(Json base, Json derived, const std::string& where) {
  Json out = std::move(base);
  // Entries below this index come from the base, the rest were added by this layer. With base [a,
  // b] and derived [c, a, c], the first c lands at index 2, a matches index 0 and is merged, and
  // the second c matches index 2, which makes it a duplicate.
  std::size_t inherited = out.size();  // children before this layer's own
  for (auto& dc : derived) {
    std::string name;
    if (dc.is_object() && dc.contains("name") && dc["name"].is_string())
      name = dc["name"].get<std::string>();
    std::ptrdiff_t idx = -1;
    if (!name.empty())
      for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i].is_object() && out[i].value("name", std::string()) == name)
          idx = static_cast<std::ptrdiff_t>(i);
    const bool remove = dc.is_object() && dc.contains("remove");
    if (idx >= static_cast<std::ptrdiff_t>(inherited)) {
      diag_.error(where, "two children are named " + qt(name));
      continue;
    }
    if (idx < 0) {
      if (remove)
        diag_.error(where, "child " + qt(name) + ": \"remove\" names no inherited child");
      else
        out.push_back(std::move(dc));
      continue;
    }
    if (remove) {
      // The child is taken out even when the entry is badly written; the reported error stops the
      // load anyway.
      if (dc["remove"] != true || dc.size() != 2)
        diag_.error(where, "child " + qt(name) + ": \"remove\" is written {\"name\": " + qt(name) +
                               ", \"remove\": true}");
      out.erase(static_cast<std::size_t>(idx));
      // Erasing shifts the boundary down. From base [a, b], removing a and adding c leaves [b, c]
      // with the boundary at 1. Left at 2, a second c would match index 1, pass for inherited and
      // be merged without an error.
      --inherited;
      continue;
    }
    Json& bc = out[static_cast<std::size_t>(idx)];
    // A child of another kind replaces the inherited one; the same kind merges into it.
    auto differs = [&](const char* key) {
      // A key the derived child leaves out does not count as different. So {"name": "a", "x": 5}
      // merges into an inherited a, while {"name": "a", "symbol": "Star"} replaces an a that was
      // placed from another symbol.
      return dc.contains(key) && (!bc.contains(key) || bc[key] != dc[key]);
    };
    if (differs("kind") || differs("symbol") || differs("picture") || differs("extends"))
      bc = std::move(dc);
    else
      bc = mergeDecl(normalized(std::move(bc), true), std::move(dc), true, where);
  }
  return out;
}

// Follows "extends" from the declaration to its base-most ancestor, collecting layers on the way,
// then works back from the base: arguments first, next the substituted layers merged one over the
// other. ownName is null for an inline child, which has no name that others could extend. When the
// chain breaks, the layers found so far are still merged but ok is false.
Resolved Loader::resolve(const Json& decl, const std::string& where, const std::string* ownName) {
  Resolved res;
  struct Layer {
    const Json* json;
    std::string name;
    bool isTemplate;
  };
  std::vector<Layer> layers{{&decl, ownName ? *ownName : std::string(), false}};
  std::vector<std::string> seen;
  // Starting with the symbol's own name catches a chain that returns to it. For A extends B
  // extends A, seen is {A, B} when A comes up again, and the message reads "A > B > A".
  if (ownName) seen.push_back(*ownName);
  const Json* cur = &decl;
  while (cur->is_object() && cur->contains("extends")) {
    const Json& e = (*cur)["extends"];
    if (!e.is_string()) {
      diag_.error(where, "\"extends\" must name a symbol or template, found " + describe(e));
      res.ok = false;
      break;
    }
    const std::string base = e.get<std::string>();
    if (std::find(seen.begin(), seen.end(), base) != seen.end()) {
      std::string chain;
      for (const auto& s : seen) chain += s + " > ";
      diag_.error(where, "\"extends\" goes round in a circle: " + chain + base);
      res.ok = false;
      break;
    }
    auto it = decls_.find(base);
    if (it == decls_.end()) {
      diag_.error(where, "\"extends\": unknown symbol or template " + qt(base));
      res.ok = false;
      break;
    }
    seen.push_back(base);
    // Points into decls_ without copying. That holds because decls_ gains no entries once
    // compiling has begun.
    layers.push_back({&it->second.json, base, it->second.isTemplate});
    cur = &it->second.json;
  }
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const Json& l = *layers[i].json;
    if (!l.is_object()) continue;
    // A symbol's name can serve as a class name, a template's cannot, though a template's "class"
    // does count. Symbol BigButton extending a template with class PointButton gives {"BigButton",
    // "PointButton"}.
    if (!layers[i].name.empty() && !layers[i].isTemplate) res.classes.push_back(layers[i].name);
    if (l.contains("class")) {
      if (l["class"].is_string() && !l["class"].get<std::string>().empty())
        res.classes.push_back(l["class"].get<std::string>());
      else
        diag_.error(where, "\"class\" must be a class name, found " + describe(l["class"]));
    }
  }
  // Arguments: the base-most defaults first, each derived layer's values over them.
  for (std::size_t i = layers.size(); i-- > 0;) {
    const Json& l = *layers[i].json;
    if (!l.is_object() || !l.contains("params")) continue;
    if (!l["params"].is_object()) {
      diag_.error(where, "\"params\" must be an object, found " + describe(l["params"]));
      continue;
    }
    // With base params {"w": null, "h": 20} and derived {"w": 50}, the result is w = 50 and h =
    // 20.
    for (auto p = l["params"].begin(); p != l["params"].end(); ++p) res.args[p.key()] = p.value();
  }
  // A template declares a required parameter by giving it null. Any null left after all layers
  // have been applied means that nobody supplied a value.
  for (auto p = res.args.begin(); p != res.args.end(); ++p)
    if (p.value().is_null()) {
      diag_.error(where, "parameter " + qt(p.key()) + " needs a value");
      res.ok = false;
    }
  // Each layer is substituted with the final arguments, so a placeholder written in the base sees
  // the value set by the most derived layer. The base-most layer is the starting point, which is
  // why the loop begins at the one before it and ends at layer 0, the declaration itself.
  Json merged = normalized(substitute(*layers.back().json, res.args, where, diag_), false);
  for (std::size_t i = layers.size() - 1; i-- > 0;)
    merged = mergeDecl(std::move(merged), substitute(*layers[i].json, res.args, where, diag_),
                       false, where);
  res.decl = std::move(merged);
  return res;
}

// ---------------------------------------------------------------- 2. symbols

std::string Loader::whereOf(const SymbolDef& def) const {
  // Inline definitions are named "Owner/a.b". Since addFile() refuses "/" in declared names, the
  // first slash ends the owner: "Menu/panel.icon" is reported as symbol "Menu": child
  // "panel.icon".
  const auto slash = def.name.find('/');
  if (slash == std::string::npos) return def.file + ": symbol " + qt(def.name);
  return def.file + ": symbol " + qt(def.name.substr(0, slash)) + ": child " +
         qt(def.name.substr(slash + 1));
}

// Resolves and compiles one declared symbol. The name must be in decls_, and all files must have
// been added, because its bases may sit in any of them.
void Loader::compileNamed(const std::string& name) {
  const RawDecl& raw = decls_.at(name);
  auto def = std::make_shared<SymbolDef>();
  def->name = name;
  def->file = raw.file;
  def->named = true;
  const std::string where = whereOf(*def);
  if (!raw.json.is_object()) {
    diag_.error(where, "a symbol is an object, found " + describe(raw.json));
    return;
  }
  Resolved res = resolve(raw.json, where, &name);
  def->classes = res.classes;
  for (auto p = res.args.begin(); p != res.args.end(); ++p) {
    // Only numbers and texts are kept for symbolInfo(); arguments of other types have done their
    // work in the substitution.
    if (p.value().is_number()) def->numericParams[p.key()] = p.value().get<double>();
    if (p.value().is_string()) def->textParams[p.key()] = p.value().get<std::string>();
  }
  ObjectReader r(res.decl, diag_, where);
  if (res.ok) compileDecl(r, *def, false);
  r.finish();
  // The symbol is stored even when its chain failed, so that link() finds it and a placement of it
  // raises no second error. Only a declaration that is not an object returns earlier and leaves no
  // entry.
  data_->symbols[name] = def;
  data_->symbolOrder.push_back(name);
}

// Turns a key into a frame of def, by number or by label. Frames count from 1, so 0 means the key
// was bad and has been reported; callers must test for it.
int Loader::frameKey(const std::string& key, const SymbolDef& def, ObjectReader& r,
                     const std::string& what) {
  if (isDigits(key)) {
    // Numbers longer than six digits are not converted at all, which keeps std::stol() from
    // throwing on huge input. "1234567" becomes 100001, above every permitted frame count, and
    // fails the range check below.
    const long f = key.size() > 6 ? kMaxFrames + 1 : std::stol(key);
    if (f < 1 || f > def.frames) {
      r.error(what + ": frame " + key + " is out of range (the clip has " +
              std::to_string(def.frames) + " frame" + (def.frames == 1 ? "" : "s") + ")");
      return 0;
    }
    return static_cast<int>(f);
  }
  // A placeholder still standing here was not replaced by any argument. Naming that is clearer
  // than calling it an unknown label.
  if (key.find("${") != std::string::npos) {
    r.error(what + ": unknown parameter in " + qt(key));
    return 0;
  }
  const int f = def.frameOfLabel(key);
  if (f == 0) r.error(what + ": unknown label " + qt(key));
  return f;
}

int Loader::frameValue(const Json& v, const SymbolDef& def, ObjectReader& r,
                       const std::string& what) {
  // Whole numbers written as 3.0 count as 3. The number goes through its text form so that
  // frameKey() does the range check and words the error in one place.
  if (v.is_number_integer() ||
      (v.is_number() && v.get<double>() == static_cast<int>(v.get<double>())))
    return frameKey(std::to_string(static_cast<long>(v.get<double>())), def, r, what);
  if (v.is_string()) return frameKey(v.get<std::string>(), def, r, what);
  r.error(what + ": expected a frame number or a label, found " + describe(v));
  return 0;
}

// Compiles what a symbol and an inline clip or sprite have in common. The order is binding: frames
// come first because every frame is checked against def.frames, then labels because looks, spans,
// keyframes and scripts may name frames by label. The caller runs finish() on the reader, since it
// may have keys of its own to read.
void Loader::compileDecl(ObjectReader& r, SymbolDef& def, bool asChild) {
  // For a child, compileChild() has already read the kind, and its mouse settings are part of its
  // placement.
  if (!asChild) {
    if (auto k = r.oneOf("kind", {"clip", "sprite"})) def.sprite = *k == "sprite";
    def.mouseEnabled = r.boolean("mouseEnabled");
    def.mouseChildren = r.boolean("mouseChildren");
  }
  if (auto f = r.integer("frames", 1, kMaxFrames)) def.frames = *f;
  if (const Json* labels = r.get("labels")) {
    if (!labels->is_object()) {
      r.errorAt("labels", "expected an object of label: frame, found " + describe(*labels));
    } else {
      for (auto it = labels->begin(); it != labels->end(); ++it) {
        const Json& v = it.value();
        if (!v.is_number_integer() &&
            !(v.is_number() && v.get<double>() == std::floor(v.get<double>()))) {
          r.error("label " + qt(it.key()) + ": expected a frame number, found " + describe(v));
          continue;
        }
        const double f = v.get<double>();
        if (f < 1 || f > def.frames) {
          r.error("label " + qt(it.key()) + " is on frame " + describe(v) +
                  ", out of range (the clip has " + std::to_string(def.frames) + " frame" +
                  (def.frames == 1 ? "" : "s") + ")");
          continue;
        }
        // frameKey() takes digits for a frame number, so a label such as "12" could never be
        // reached.
        if (isDigits(it.key())) {
          r.error("label " + qt(it.key()) + ": a label is not a number");
          continue;
        }
        for (const auto& l : def.labels)
          if (l.frame == static_cast<int>(f))
            r.error("labels " + qt(l.name) + " and " + qt(it.key()) + " are both on frame " +
                    describe(v));
        def.labels.push_back({it.key(), static_cast<int>(f)});
      }
      std::stable_sort(def.labels.begin(), def.labels.end(),
                       [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    }
  }
  if (const Json* look = r.get("look")) {
    // A plain "look" is the look of frame 1. Giving "looks" an entry for frame 1 as well is
    // reported below as two looks.
    def.looks.push_back({1, compileLook(*look, r.where() + ": look")});
  }
  if (const Json* looks = r.get("looks")) {
    if (!looks->is_object()) {
      r.errorAt("looks", "expected an object of frame: look, found " + describe(*looks));
    } else {
      for (auto it = looks->begin(); it != looks->end(); ++it) {
        const int f = frameKey(it.key(), def, r, "looks");
        if (f == 0) continue;
        for (const auto& l : def.looks)
          if (l.first == f) r.error("looks: frame " + std::to_string(f) + " has two looks");
        def.looks.push_back({f, compileLook(it.value(), r.where() + ": look of " + qt(it.key()))});
      }
      std::stable_sort(def.looks.begin(), def.looks.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
    }
  }
  // One caption in the look of any frame is enough, as the field is created once and has to be
  // there for all frames.
  for (const auto& l : def.looks) def.hasCaption = def.hasCaption || l.second.caption.has_value();
  // Every reader compiled here reads a declaration this loader made (resolved or normalized),
  // never a file's own text, so its children may be taken apart.
  if (const Json* children = r.get("children"))
    compileChildren(const_cast<Json&>(*children), def, r.where());
  if (const Json* layers = r.get("$scripts")) {
    for (const auto& layer : *layers) {
      if (!layer.is_object()) {
        r.errorAt("scripts", "expected an object of frame: ops, found " + describe(layer));
        continue;
      }
      // Each layer is gathered separately, so two entries for one frame are an error inside a
      // layer but an override between layers. If the base scripts "1" and the derived layer
      // scripts "start", a label on frame 1, the derived ops replace the base ones.
      std::map<int, std::vector<OpDef>> mine;
      for (auto it = layer.begin(); it != layer.end(); ++it) {
        if (it.key() == "//") continue;
        const int f = frameKey(it.key(), def, r, "scripts");
        if (f == 0) continue;
        if (mine.count(f))
          r.error("scripts: frame " + std::to_string(f) +
                  " has two entries (by number and by label)");
        mine[f] = compileOps(it.value(), r.where() + ": scripts of " + qt(it.key()));
      }
      // A derived declaration's frame replaces the inherited one.
      for (auto& m : mine) def.scripts[m.first] = std::move(m.second);
    }
  }
  if (def.sprite) {
    if (def.frames != 1) r.error("a sprite has one frame");
    if (!def.scripts.empty()) r.error("a sprite has no timeline, so no scripts");
    if (!def.labels.empty()) r.error("a sprite has no timeline, so no labels");
  }
}

// ---------------------------------------------------------------- 3. children

void Loader::compileChildren(Json& list, SymbolDef& owner, const std::string& where) {
  if (!list.is_array()) {
    diag_.error(where, "\"children\": expected a list, found " + describe(list));
    return;
  }
  std::size_t index = 0;
  for (auto& cj : list) {
    // Nameless children are reported by position, counted from 1: the third is "#3".
    ++index;
    std::string label = "#" + std::to_string(index);
    if (cj.is_object() && cj.contains("name") && cj["name"].is_string())
      label = cj["name"].get<std::string>();
    const std::string cwhere = where + ": child " + qt(label);
    ChildDef c;
    if (!compileChild(cj, owner, cwhere, c)) continue;
    // Compares with the children already stored, so it must come before the push. It covers lists
    // that mergeChildren() never saw, as when a symbol extends nothing.
    if (!c.name.empty() && owner.child(c.name))
      diag_.error(where, "two children are named " + qt(c.name));
    owner.children.push_back(std::move(c));
  }
}

// Reads the properties shared by placed children, keyframes and "set" ops. Absent keys stay unset,
// which lets later code tell "not given" from zero. With placement false the mouse keys are left
// unread, and the caller's finish() then reports them as unknown.
Props Loader::readProps(ObjectReader& r, bool placement) {
  Props p;
  p.x = r.number("x");
  p.y = r.number("y");
  p.scaleX = r.number("scaleX");
  p.scaleY = r.number("scaleY");
  // Shorthand for both axes: "scale": 2 gives scaleX = scaleY = 2.
  if (auto s = r.number("scale")) {
    if (p.scaleX || p.scaleY) r.error("give \"scale\" or \"scaleX\"/\"scaleY\", not both");
    p.scaleX = p.scaleY = s;
  }
  p.rotation = r.number("rotation");
  p.alpha = r.number("alpha");
  p.visible = r.boolean("visible");
  if (placement) {
    p.mouseEnabled = r.boolean("mouseEnabled");
    p.mouseChildren = r.boolean("mouseChildren");
  }
  for (const auto* v : {&p.x, &p.y, &p.scaleX, &p.scaleY, &p.rotation})
    if (*v && std::fabs(**v) > kBig)
      r.error("a position, scale or rotation beyond " + describe(kBig));
  if (p.alpha && (*p.alpha < 0 || *p.alpha > 1)) r.errorAt("alpha", "expected 0 to 1");
  return p;
}

// Compiles one entry of a child list, taking cj apart in the process. A false result means there
// is nothing usable to store. Otherwise the child is kept even if it has errors, so that names in
// ops and duplicate checks still find it and one mistake does not set off others.
bool Loader::compileChild(Json& cj, SymbolDef& owner, const std::string& where, ChildDef& c) {
  if (!cj.is_object()) {
    diag_.error(where, "a child is an object, found " + describe(cj));
    return false;
  }
  Json merged;
  std::vector<std::string> classes;
  if (cj.contains("extends")) {
    Resolved res = resolve(cj, where, nullptr);
    if (!res.ok) return false;
    merged = std::move(res.decl);
    classes = std::move(res.classes);
  } else {
    if (cj.contains("class")) {
      if (cj["class"].is_string() && !cj["class"].get<std::string>().empty())
        classes.push_back(cj["class"].get<std::string>());
      else
        diag_.error(where, "\"class\" must be a class name, found " + describe(cj["class"]));
    }
    // Without "extends" there is no template for the arguments to go to.
    if (cj.contains("params")) diag_.error(where, "\"params\" belong with \"extends\"");
    merged = normalized(std::move(cj), false);
  }
  ObjectReader r(merged, diag_, where);
  if (auto n = r.string("name")) c.name = *n;
  static const std::vector<std::string> kinds{"symbol", "clip",   "sprite",
                                              "shape",  "bitmap", "text"};
  std::optional<std::string> kind = r.oneOf("kind", kinds);
  // The kind can be left out when another key implies it: {"picture": "meal001"} is a bitmap and
  // {"symbol": "Star"} a placed symbol. Shapes, texts and sprites have to say what they are.
  if (!kind) kind = r.has("symbol") ? "symbol" : r.has("picture") ? "bitmap" : "clip";
  c.kind = *kind == "symbol"   ? ChildKind::Symbol
           : *kind == "sprite" ? ChildKind::Sprite
           : *kind == "shape"  ? ChildKind::Shape
           : *kind == "bitmap" ? ChildKind::Bitmap
           : *kind == "text"   ? ChildKind::Text
                               : ChildKind::Clip;
  // On the path without "extends", cj was moved from above and is null by now, for which
  // contains() is false. Test nothing else on cj from here on; the content is in merged.
  if (cj.contains("extends") && c.kind != ChildKind::Clip && c.kind != ChildKind::Sprite)
    r.error("only an inline clip or sprite can use \"extends\"");
  if (!classes.empty() && c.kind != ChildKind::Clip && c.kind != ChildKind::Sprite)
    r.error("only an inline clip or sprite has a \"class\" (a placed symbol has its own)");
  c.props = readProps(r, true);
  if (const Json* span = r.get("span")) {
    if (!span->is_array() || span->empty() || span->size() > 2) {
      r.errorAt("span", "expected [first] or [first, last], found " + describe(*span));
    } else {
      c.spanFirst = frameValue((*span)[0], owner, r, "span");
      // Span frames belong to the owner's timeline, not the child's. [3] gives first 3 and last 0,
      // where 0 stands for no last frame; [3, 8] gives 3 and 8.
      c.spanLast = span->size() == 2 ? frameValue((*span)[1], owner, r, "span") : 0;
      if (c.spanFirst == 0) c.spanFirst = 1;
      if (c.spanLast != 0 && c.spanLast < c.spanFirst) r.errorAt("span", "ends before it begins");
    }
  }
  if (const Json* keys = r.get("keys")) {
    if (!keys->is_array()) {
      r.errorAt("keys", "expected a list of keyframes, found " + describe(*keys));
    } else {
      for (const auto& kj : *keys) {
        ObjectReader kr(kj, diag_, where + ": keys");
        if (!kj.is_object()) {
          kr.error("a keyframe is an object, found " + describe(kj));
          continue;
        }
        Keyframe k;
        const Json* fj = kr.get("frame");
        if (!fj) {
          kr.error("a keyframe needs its \"frame\"");
          continue;
        }
        // Like the span, keyframes are counted on the owner's timeline and may use the owner's
        // labels.
        k.frame = frameValue(*fj, owner, kr, "keys");
        Props p = readProps(kr, false);
        if (p.visible)
          kr.error("keyframes move x, y, scale, rotation and alpha; use a span or ops for visible");
        k.x = p.x;
        k.y = p.y;
        k.scaleX = p.scaleX;
        k.scaleY = p.scaleY;
        k.rotation = p.rotation;
        k.alpha = p.alpha;
        if (auto t = kr.boolean("tween")) k.tween = *t;
        kr.finish();
        // Tested after finish(), so that misspelt keys in a keyframe with a bad frame are reported
        // in the same load.
        if (k.frame == 0) continue;
        for (const auto& other : c.keys)
          if (other.frame == k.frame) kr.error("two keyframes on frame " + std::to_string(k.frame));
        c.keys.push_back(k);
      }
      std::stable_sort(c.keys.begin(), c.keys.end(),
                       [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
    }
  }
  if ((r.has("span") || r.has("keys")) && c.name.empty())
    r.error("a child with a span or keys needs a name");
  switch (c.kind) {
    case ChildKind::Symbol:
      if (auto s = r.string("symbol"))
        c.symbol = *s;
      else
        r.error("a placed symbol needs \"symbol\"");
      break;
    case ChildKind::Clip:
    case ChildKind::Sprite: {
      c.def = std::make_shared<SymbolDef>();
      // "Owner/a.b": the owner symbol, then the path of inline children.
      c.def->name = owner.name + (owner.name.find('/') == std::string::npos ? "/" : ".") +
                    (c.name.empty() ? "#" : c.name);
      c.def->file = owner.file;
      c.def->classes = classes;
      c.def->sprite = c.kind == ChildKind::Sprite;
      // Placement and content of an inline child share one object, so both are read through the
      // same reader. finish() therefore waits until after the switch.
      compileDecl(r, *c.def, true);
      break;
    }
    case ChildKind::Shape:
      if (const Json* look = r.get("look"))
        c.look = compileLook(*look, where + ": look");
      else
        r.error("a shape needs its \"look\"");
      if (c.look.caption) r.error("a shape holds no caption field; make it a sprite");
      break;
    case ChildKind::Bitmap:
      if (auto p = r.string("picture"))
        c.picture = *p;
      else
        r.error("a bitmap needs \"picture\"");
      if (auto s = r.boolean("smoothing")) c.smoothing = *s;
      break;
    case ChildKind::Text:
      // Must follow readProps(), because the text's "box" sets x and y and has to see whether they
      // were given separately.
      compileText(r, c.text, c.props);
      break;
  }
  r.finish();
  return true;
}

// ---------------------------------------------------------------- 4. looks and text

bool Loader::compileShape(const Json& j, const std::string& where, ShapeSpec& s,
                          std::optional<CaptionSpec>& caption) {
  ObjectReader r(j, diag_, where);
  if (!j.is_object()) {
    r.error("a look is an object, found " + describe(j));
    return false;
  }
  const auto kind = r.oneOf("shape", {"rect", "roundRect", "ellipse", "polygon"}).value_or("rect");
  s.kind = kind == "roundRect" ? ShapeSpec::Kind::RoundRect
           : kind == "ellipse" ? ShapeSpec::Kind::Ellipse
           : kind == "polygon" ? ShapeSpec::Kind::Polygon
                               : ShapeSpec::Kind::Rect;
  // Leaves out untouched when the key is absent or wrong, so a default put there beforehand
  // survives.
  auto readBox = [&](const char* key, Rectangle& out) {
    const Json* b = r.get(key);
    if (!b) return false;
    if (!b->is_array() || b->size() != 4 ||
        !std::all_of(b->begin(), b->end(), [](const Json& v) { return v.is_number(); }) ||
        (*b)[2].get<double>() < 0 || (*b)[3].get<double>() < 0) {
      r.errorAt(key, "expected [x, y, width, height], found " + describe(*b));
      return false;
    }
    out = {(*b)[0].get<double>(), (*b)[1].get<double>(), (*b)[2].get<double>(),
           (*b)[3].get<double>()};
    return true;
  };
  if (s.kind == ShapeSpec::Kind::Polygon) {
    const Json* pts = r.get("points");
    if (!pts || !pts->is_array() || pts->size() < 3) {
      r.error("a polygon needs \"points\": [[x, y], …] with three or more corners");
    } else {
      // The box of a polygon is worked out from its corners, starting from limits that any real
      // corner beats. Corners (0, 0), (10, 0) and (5, 8) give left 0, top 0, width 10 and height
      // 8.
      double l = 1e300, t = 1e300, rt = -1e300, b = -1e300;
      for (const auto& p : *pts) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
          r.errorAt("points", "expected [x, y], found " + describe(p));
          continue;
        }
        const Point pt{p[0].get<double>(), p[1].get<double>()};
        s.points.push_back(pt);
        l = std::min(l, pt.x), t = std::min(t, pt.y), rt = std::max(rt, pt.x),
        b = std::max(b, pt.y);
      }
      if (!s.points.empty()) s.box = {l, t, rt - l, b - t};
    }
  } else {
    if (!readBox("box", s.box)) r.error("a " + kind + " needs its \"box\": [x, y, width, height]");
    if (r.has("points")) r.error("only a polygon has \"points\"");
  }
  if (auto rad = r.number("radius")) {
    if (s.kind != ShapeSpec::Kind::RoundRect) r.errorAt("radius", "only a roundRect has a radius");
    s.radius = std::max(0.0, *rad);
  }
  // "fill": null asks for no fill, which differs from leaving the key out. It has to be caught
  // before color() and remembered for the default below; get() also marks the key as read.
  const bool noFill = r.has("fill") && r.get("fill")->is_null();
  if (!noFill) s.fill = r.color("fill");
  if (auto a = r.number("fillAlpha")) s.fillAlpha = std::clamp(*a, 0.0, 1.0);
  s.outline = r.color("outline");
  if (auto w = r.number("outlineWidth")) s.outlineWidth = std::max(0.0, *w);
  if (auto a = r.number("alpha")) s.alpha = std::clamp(*a, 0.0, 1.0);
  // A shape with neither fill nor outline would be invisible, so it gets a grey fill, unless null
  // asked for exactly that.
  if (!s.fill && !s.outline && !noFill) s.fill = 0xDDDDDD;
  if (auto text = r.string("caption")) {
    CaptionSpec c;
    c.text = *text;
    c.box = s.box;
    if (auto sz = r.number("captionSize")) c.size = std::clamp(*sz, 4.0, 200.0);
    if (auto col = r.color("captionColor")) c.color = *col;
    if (auto bold = r.boolean("captionBold")) c.bold = *bold;
    // The caption fills the shape's box, assigned above, unless a valid "captionBox" replaces it.
    readBox("captionBox", c.box);
    caption = c;
  } else {
    for (const char* k : {"captionSize", "captionColor", "captionBold", "captionBox"})
      if (r.has(k)) r.errorAt(k, "belongs with a \"caption\"");
  }
  r.finish();
  return true;
}

LookSpec Loader::compileLook(const Json& j, const std::string& where) {
  LookSpec look;
  // A look is one shape or a list of them. Wrapping the single case lets one loop serve both;
  // shapes keep their order and malformed ones are dropped after their error.
  const Json list = j.is_array() ? j : Json::array({j});
  for (const auto& sj : list) {
    ShapeSpec s;
    std::optional<CaptionSpec> caption;
    if (!compileShape(sj, where, s, caption)) continue;
    look.shapes.push_back(s);
    if (caption) {
      if (look.caption) diag_.error(where, "a look has one caption");
      look.caption = caption;
    }
  }
  return look;
}

void Loader::compileText(ObjectReader& r, TextSpec& t, Props& props) {
  if (const Json* b = r.get("box")) {
    if (!b->is_array() || b->size() != 4 ||
        !std::all_of(b->begin(), b->end(), [](const Json& v) { return v.is_number(); }) ||
        (*b)[2].get<double>() < 0 || (*b)[3].get<double>() < 0) {
      r.errorAt("box", "expected [x, y, width, height], found " + describe(*b));
    } else {
      t.box = {(*b)[0].get<double>(), (*b)[1].get<double>(), (*b)[2].get<double>(),
               (*b)[3].get<double>()};
      if (props.x || props.y) r.error("give \"box\" or \"x\"/\"y\", not both");
      // The box position becomes the child's own x and y, so text is placed through the same
      // properties as other children. Only the size is then of further use to t.box.
      props.x = t.box.x;
      props.y = t.box.y;
    }
  }
  // Read after "box", so a separate width or height wins over the one in the box. Negative values
  // become 0.
  if (auto w = r.number("width")) t.box.width = std::max(0.0, *w);
  if (auto h = r.number("height")) t.box.height = std::max(0.0, *h);
  t.font = r.string("font");
  if (auto s = r.number("size")) t.size = std::clamp(*s, 1.0, 400.0);
  if (auto c = r.color("color")) t.color = *c;
  if (auto a = r.oneOf("align", {"left", "center", "right", "justify"})) t.align = *a;
  if (auto v = r.boolean("bold")) t.bold = *v;
  if (auto v = r.boolean("italic")) t.italic = *v;
  if (auto v = r.boolean("multiline")) t.multiline = *v;
  if (auto v = r.boolean("wordWrap")) t.wordWrap = *v;
  if (auto a = r.oneOf("autoSize", {"none", "left", "center", "right"})) t.autoSize = *a;
  if (auto v = r.boolean("html")) t.html = *v;
  if (auto s = r.string("text")) t.text = *s;
  if (auto ty = r.oneOf("type", {"dynamic", "input"})) t.type = *ty;
  t.restrict = r.string("restrict");
  if (auto m = r.integer("maxChars", 0, 1000000)) t.maxChars = *m;
  if (auto v = r.boolean("selectable")) t.selectable = *v;
  t.border = r.color("border");
  t.background = r.color("background");
}

// ---------------------------------------------------------------- 5. ops

std::vector<OpDef> Loader::compileOps(const Json& j, const std::string& where) {
  std::vector<OpDef> out;
  // A single op may be written without its list.
  const Json list = j.is_array() ? j : Json::array({j});
  for (const auto& e : list) {
    OpDef op;
    if (e.is_string()) {
      static const std::map<std::string, OpDef::Type> words{
          {"stop", OpDef::Type::Stop},
          {"play", OpDef::Type::Play},
          {"show", OpDef::Type::Show},
          {"hide", OpDef::Type::Hide},
          {"removeSelf", OpDef::Type::RemoveSelf}};
      auto it = words.find(e.get<std::string>());
      if (it == words.end()) {
        diag_.error(where, "unknown op " + describe(e) +
                               " (ops: stop, play, show, hide, removeSelf, {gotoAndStop}, "
                               "{gotoAndPlay}, {set}, {child, do})");
        continue;
      }
      op.type = it->second;
      out.push_back(op);
      continue;
    }
    if (!e.is_object()) {
      diag_.error(where, "an op is a word or an object, found " + describe(e));
      continue;
    }
    ObjectReader r(e, diag_, where);
    if (r.has("gotoAndStop") || r.has("gotoAndPlay")) {
      // With both keys present gotoAndStop is taken; gotoAndPlay stays unread and finish() reports
      // it.
      const bool stop = r.has("gotoAndStop");
      op.type = stop ? OpDef::Type::GotoAndStop : OpDef::Type::GotoAndPlay;
      const Json& t = *r.get(stop ? "gotoAndStop" : "gotoAndPlay");
      // Only the general limit can be checked here. Which clip the jump applies to is not settled
      // until children are linked, so its own frame count and labels are left to validateOps(),
      // along with the question whether it is a clip at all.
      if (t.is_number_integer() && t.get<long>() >= 1 && t.get<long>() <= kMaxFrames)
        op.frame = t.get<int>();
      else if (t.is_string() && !t.get<std::string>().empty() &&
               t.get<std::string>().find("${") == std::string::npos)
        op.label = t.get<std::string>();
      else if (t.is_string() && t.get<std::string>().find("${") != std::string::npos)
        r.error("unknown parameter in " + describe(t));
      else
        r.error("a goto takes a frame number or a label, found " + describe(t));
    } else if (const Json* set = r.get("set")) {
      op.type = OpDef::Type::Set;
      ObjectReader sr(*set, diag_, where + ": set");
      if (!set->is_object()) sr.error("expected an object of properties, found " + describe(*set));
      op.props = readProps(sr, false);
      sr.finish();
    } else if (const Json* child = r.get("child")) {
      op.type = OpDef::Type::Child;
      // One "do" list may serve several children; each path later gets the same ops.
      const Json names = child->is_array() ? *child : Json::array({*child});
      for (const auto& n : names) {
        if (n.is_string() && !n.get<std::string>().empty())
          op.paths.push_back(n.get<std::string>());
        else
          r.errorAt("child", "expected a child's name or dotted path, found " + describe(n));
      }
      if (const Json* d = r.get("do"))
        op.ops = compileOps(*d, where);
      else
        r.error("a child op needs \"do\": the ops done to the child");
    } else {
      // Leaves out finish(), so that one line stands for the whole op and its keys are not each
      // reported again.
      r.error("unknown op " + describe(e));
      out.push_back(op);
      continue;
    }
    r.finish();
    out.push_back(std::move(op));
  }
  return out;
}

std::optional<Target> Loader::resolvePath(const SymbolDef& from, const std::string& path,
                                          const std::string& where) {
  // Walks a dotted path from one definition down through its children. For "panel.icon" the first
  // round looks up "panel" and makes its definition current, the second looks up "icon" there and
  // ends, as no dot is left. Placed symbols are entered as well, so link() must have filled in
  // their def first. No result means that the path failed and that the error is already noted.
  Target t{ChildKind::Clip, &from};
  std::size_t start = 0;
  std::string walked;
  while (start <= path.size()) {
    const auto dot = path.find('.', start);
    const std::string part =
        path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // The path goes on below a leaf such as a text or bitmap.
    if (!t.def) {
      diag_.error(where, "child " + qt(path) + ": " + qt(walked) + " has no children");
      return std::nullopt;
    }
    const ChildDef* c = t.def->child(part);
    if (!c) {
      diag_.error(where, "child op names " + qt(path) + ", but " +
                             (walked.empty() ? "the clip" : qt(walked)) + " has no child named " +
                             qt(part));
      return std::nullopt;
    }
    walked += (walked.empty() ? "" : ".") + part;
    t.kind = c->kind;
    t.def = c->def.get();  // null for leaves and for unknown symbols (already reported)
    // The unknown symbol was reported when linking, so the walk stops without a second error.
    if (c->kind == ChildKind::Symbol && !c->def) return std::nullopt;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return t;
}

// Checks ops against the thing they act on, calling itself for the ops handed to children. Only
// jumps, stop, play and child ops depend on the target; the rest apply to any display object and
// pass unchecked. tname is how messages refer to the target.
void Loader::validateOps(const std::vector<OpDef>& ops, const Target& t, const std::string& tname,
                         const std::string& where) {
  for (const auto& op : ops) {
    switch (op.type) {
      case OpDef::Type::Stop:
      case OpDef::Type::Play:
      case OpDef::Type::GotoAndStop:
      case OpDef::Type::GotoAndPlay: {
        // From here on t.def is set, because isClip() is false without it.
        if (!t.isClip()) {
          diag_.error(where, tname + " is not a clip, so it cannot stop, play or jump");
          break;
        }
        if (op.type != OpDef::Type::GotoAndStop && op.type != OpDef::Type::GotoAndPlay) break;
        if (!op.label.empty() && t.def->frameOfLabel(op.label) == 0)
          diag_.error(where, "jump to unknown label " + qt(op.label) + " of " + tname);
        if (op.label.empty() && op.frame > t.def->frames)
          diag_.error(where, "jump to frame " + std::to_string(op.frame) + " of " + tname +
                                 ", which has " + std::to_string(t.def->frames) + " frame" +
                                 (t.def->frames == 1 ? "" : "s"));
        break;
      }
      case OpDef::Type::Child:
        if (!t.def) {
          diag_.error(where, tname + " has no children");
          break;
        }
        for (const auto& p : op.paths) {
          // The nested ops are checked once for each path, since the same label may exist in one
          // child and be missing in another.
          auto target = resolvePath(*t.def, p, where);
          if (target) validateOps(op.ops, *target, "child " + qt(p), where);
        }
        break;
      default:
        break;
    }
  }
}

// ---------------------------------------------------------------- 6. pictures and sounds

void Loader::compilePictures(const std::string& file, const Json& section) {
  if (!section.is_object()) {
    diag_.error(file,
                "\"pictures\": expected an object of name: picture, found " + describe(section));
    return;
  }
  for (auto it = section.begin(); it != section.end(); ++it) {
    const std::string where = file + ": picture " + qt(it.key());
    ObjectReader r(it.value(), diag_, where);
    if (!it.value().is_object()) {
      r.error("a picture is an object, found " + describe(it.value()));
      continue;
    }
    // One declaration can stand for a whole series of pictures. The shared settings are read once
    // into base, and each name of the series then gets a copy with its own file and caption filled
    // in.
    const auto names = expandPattern(it.key(), r.get("range"), where, diag_);
    PictureDef base;
    const auto fileName = r.string("file");
    if (fileName && !safeRelativePath(*fileName))
      r.errorAt("file", "must be a path inside images/, found " + qt(*fileName));
    if (const Json* size = r.get("size")) {
      if (size->is_array() && size->size() == 2 && (*size)[0].is_number_integer() &&
          (*size)[1].is_number_integer() && (*size)[0].get<int>() >= 1 &&
          (*size)[1].get<int>() >= 1 && (*size)[0].get<int>() <= 4096 &&
          (*size)[1].get<int>() <= 4096) {
        base.width = (*size)[0].get<int>();
        base.height = (*size)[1].get<int>();
      } else {
        r.errorAt("size", "expected [width, height] from 1 to 4096, found " + describe(*size));
      }
    }
    if (auto t = r.boolean("transparent")) base.transparent = *t;
    if (auto f = r.color("fill", true))
      base.fill = *f;
    else if (base.transparent)
      base.fill = 0x80E8E8E8;
    base.outline = r.color("outline");
    const auto caption = r.string("caption");
    base.captionSize = r.number("captionSize");
    if (auto c = r.color("captionColor")) base.captionColor = *c;
    r.finish();
    for (const auto& n : names) {
      PictureDef d = base;
      d.name = n.name;
      d.family = it.key();
      d.source = file;
      if (fileName) d.file = fillPattern(*fileName, n.vars);
      // Without a caption the placeholder shows the picture's own name, so members of a series can
      // be told apart.
      d.caption = caption ? fillPattern(*caption, n.vars) : n.name;
      // Checked for each expanded name and not for the key, because a series may overlap a picture
      // declared singly or another series, in this file or an earlier one.
      if (auto prev = pictureFile_.find(d.name); prev != pictureFile_.end()) {
        diag_.error(where, "picture " + qt(d.name) + " is already declared in " + prev->second);
        continue;
      }
      pictureFile_[d.name] = file;
      data_->pictureOrder.push_back(d.name);
      // Comes last because d is given away here. Its name is still intact as the key: std::move()
      // is only a cast, and the contents move inside the assignment.
      data_->pictures[d.name] = std::move(d);
    }
  }
}

// Works like compilePictures(): common settings first, then one entry for each name the key
// expands to.
void Loader::compileSounds(const std::string& file, const Json& section) {
  if (!section.is_object()) {
    diag_.error(file, "\"sounds\": expected an object of name: sound, found " + describe(section));
    return;
  }
  for (auto it = section.begin(); it != section.end(); ++it) {
    const std::string where = file + ": sound " + qt(it.key());
    ObjectReader r(it.value(), diag_, where);
    if (!it.value().is_object()) {
      r.error("a sound is an object, found " + describe(it.value()));
      continue;
    }
    const auto names = expandPattern(it.key(), r.get("range"), where, diag_);
    SoundDef base;
    if (auto len = r.number("length")) {
      if (*len <= 0 || *len > 3.6e6) r.errorAt("length", "expected 1 to 3600000 ms");
      base.lengthMs = *len;
    } else {
      r.error("a sound needs its \"length\" in ms");
    }
    const auto fileName = r.string("file");
    if (fileName && !safeRelativePath(*fileName))
      r.errorAt("file", "must be a path inside sounds/, found " + qt(*fileName));
    if (auto p = r.oneOf("placeholder", {"silence", "tone"})) base.tone = *p == "tone";
    if (auto hz = r.number("hz")) {
      if (*hz < 20 || *hz > 20000) r.errorAt("hz", "expected 20 to 20000");
      base.toneHz = *hz;
    }
    r.finish();
    for (const auto& n : names) {
      SoundDef d = base;
      d.name = n.name;
      if (fileName) d.file = fillPattern(*fileName, n.vars);
      if (auto prev = soundFile_.find(d.name); prev != soundFile_.end()) {
        diag_.error(where, "sound " + qt(d.name) + " is already declared in " + prev->second);
        continue;
      }
      soundFile_[d.name] = file;
      data_->soundOrder.push_back(d.name);
      data_->sounds[d.name] = std::move(d);
    }
  }
}

// ---------------------------------------------------------------- 7. linking and validation

void Loader::link(SymbolDef& def) {
  // Connects placed symbols to their definitions and checks that pictures exist. It runs after all
  // symbols are compiled, so a symbol may place one declared later or in another file. Placed
  // definitions are shared by pointer, not copied.
  const std::string where = whereOf(def);
  for (auto& c : def.children) {
    const std::string cwhere = where + ": child " + qt(c.name.empty() ? "#" : c.name);
    if (c.kind == ChildKind::Symbol) {
      auto it = data_->symbols.find(c.symbol);
      if (it != data_->symbols.end()) {
        c.def = it->second;
      } else if (data_->templates.count(c.symbol)) {
        diag_.error(cwhere, qt(c.symbol) + " is a template; place a symbol, or use \"extends\"");
      } else if (decls_.count(c.symbol)) {
        // declared, but its declaration failed (reported there)
      } else {
        diag_.error(cwhere, "unknown symbol " + qt(c.symbol));
      }
    } else if (c.kind == ChildKind::Bitmap) {
      const auto images = std::filesystem::path(data_->directory) / "images";
      const auto inImages = [&](const char* ext) {
        return std::filesystem::exists(images / (c.picture + ext));
      };
      // An undeclared picture is accepted if a file of that name lies in images/, with the same
      // three extensions that Library::bitmap() tries.
      if (!data_->pictures.count(c.picture) && !inImages(".png") && !inImages(".jpg") &&
          !inImages(".jpeg"))
        diag_.error(cwhere, "unknown picture " + qt(c.picture));
    } else if (c.def) {
      // Goes into inline children only. A placed symbol is linked under its own name by finish(),
      // and following it here would never end if symbols placed each other.
      link(*c.def);
    }
  }
}

// Searches the definitions depth first and reports the first circle it meets, where a definition
// comes up again while still being visited. A symbol that is merely placed twice is marked done by
// then and passes.
void Loader::checkCycles() {
  // A symbol that contains itself, directly or deeper, would be built for ever.
  std::map<const SymbolDef*, int> state;  // 1 visiting, 2 done
  std::vector<std::string> path;
  std::function<bool(const SymbolDef&)> visit = [&](const SymbolDef& d) {
    auto& s = state[&d];
    if (s == 2) return true;
    if (s == 1) {
      std::string chain;
      for (const auto& p : path) chain += p + " > ";
      // Reduces an inline name to its owner, "Menu/panel" to "Menu", because the symbol is what
      // the reader can find in the file.
      const auto top = d.name.substr(0, d.name.find('/'));
      diag_.error(d.file + ": symbol " + qt(top), "contains itself: " + chain + top);
      return false;
    }
    s = 1;
    // Only declared symbols enter the chain. If A holds an inline clip that places B, and B places
    // A, the message reads "A > B > A".
    if (d.named) path.push_back(d.name);
    bool ok = true;
    for (const auto& c : d.children)
      if (c.def && !visit(*c.def)) {
        ok = false;
        break;
      }
    if (d.named) path.pop_back();
    state[&d] = 2;
    return ok;
  };
  // Stops at the first circle, as the others often run through the same symbols.
  for (const auto& name : data_->symbolOrder)
    if (!visit(*data_->symbols[name])) return;
}

// Checks the scripts of a definition and of its inline children. Placed symbols are skipped
// because finish() validates each under its own name, which also keeps every problem to a single
// line.
void Loader::validate(SymbolDef& def) {
  const std::string where = whereOf(def);
  for (const auto& [frame, ops] : def.scripts)
    validateOps(ops, Target{def.sprite ? ChildKind::Sprite : ChildKind::Clip, &def}, "the clip",
                where + ": scripts of frame " + std::to_string(frame));
  for (auto& c : def.children)
    if (c.kind != ChildKind::Symbol && c.def) validate(*c.def);
}

// Sprites get no timeline themselves but may hold inline clips that need one, so the children are
// visited either way.
void Loader::buildTimelines(SymbolDef& def) {
  if (!def.sprite) def.timeline = buildTimeline(def);
  for (auto& c : def.children)
    if (c.kind != ChildKind::Symbol && c.def) buildTimelines(*c.def);
}

// ---------------------------------------------------------------- 8. the load entry point

void Loader::addFile(const std::string& file, const std::string& text) {
  Json root = parseStrict(text, file, diag_);
  // parseStrict() has reported the unreadable text already.
  if (root.is_discarded()) return;
  if (!root.is_object()) {
    diag_.error(file,
                "the top level is an object with \"symbols\", \"templates\", \"pictures\" "
                "and \"sounds\"");
    return;
  }
  ObjectReader r(root, diag_, file);
  for (const char* section : {"templates", "symbols"}) {
    const Json* s = r.get(section);
    if (!s) continue;
    const bool isTemplate = std::string(section) == "templates";
    if (!s->is_object()) {
      r.errorAt(section, "expected an object of name: declaration, found " + describe(*s));
      continue;
    }
    // The file's own tree is this function's: its declarations move into the table.
    Json& owned = root[section];
    for (auto it = owned.begin(); it != owned.end(); ++it) {
      const std::string& name = it.key();
      const char* what = isTemplate ? "template " : "symbol ";
      // Both characters have a meaning of their own: "/" separates owner and inline child in
      // definition names, and "." separates the steps of a child path.
      if (name.empty() || name.find('/') != std::string::npos ||
          name.find('.') != std::string::npos) {
        diag_.error(file, std::string(what) + qt(name) + ": a name has no \"/\" or \".\"");
        continue;
      }
      if (auto prev = decls_.find(name); prev != decls_.end()) {
        diag_.error(file,
                    std::string(what) + qt(name) + " is already declared in " + prev->second.file);
        continue;
      }
      // Moves the declaration out of the tree, which leaves a null behind; the key stays, and name
      // refers to it.
      decls_[name] = {file, std::move(it.value()), isTemplate};
      if (isTemplate)
        data_->templates.insert(name);
      else
        order_.push_back(name);
    }
  }
  if (const Json* p = r.get("pictures")) compilePictures(file, *p);
  if (const Json* s = r.get("sounds")) compileSounds(file, *s);
  r.finish();
}

// Runs the stages in the order they depend on each other. Linking needs every symbol compiled, and
// validation needs the links, because ops may reach into placed symbols. Timelines come last and
// only for a library without errors, so buildTimeline() never sees a frame or label that failed a
// check.
std::shared_ptr<LibraryData> Loader::finish() {
  for (const auto& name : order_) compileNamed(name);
  for (const auto& name : data_->symbolOrder) link(*data_->symbols[name]);
  checkCycles();
  for (const auto& name : data_->symbolOrder) validate(*data_->symbols[name]);
  if (!diag_.empty()) {
    // Placed symbols point at each other; a library with a cycle would keep itself alive.
    std::function<void(SymbolDef&)> unlink = [&](SymbolDef& d) {
      for (auto& c : d.children) {
        if (c.kind == ChildKind::Symbol)
          c.def.reset();
        else if (c.def)
          unlink(*c.def);
      }
    };
    // Cuts the shared pointers between symbols in every failed load, not just one with a circle.
    // Inline definitions are walked too, since they can place symbols of their own.
    for (auto& [name, def] : data_->symbols) unlink(*def);
    std::string msg = "The asset library has " + std::to_string(diag_.lines().size()) + " problem" +
                      (diag_.lines().size() == 1 ? "" : "s") + ":";
    for (const auto& l : diag_.lines()) msg += "\n  " + l;
    throw Error(msg);
  }
  for (const auto& name : data_->symbolOrder) buildTimelines(*data_->symbols[name]);
  return data_;
}

}  // namespace

// Files are added in the order given, which sets the order of symbols, pictures and sounds and
// decides which of two equal names is the duplicate. Either a complete library comes back or an
// Error with all problems is thrown.
std::shared_ptr<LibraryData> loadLibrary(
    const std::vector<std::pair<std::string, std::string>>& files, const std::string& directory) {
  Loader loader(directory);
  for (const auto& [name, text] : files) loader.addFile(name, text);
  return loader.finish();
}

}  // namespace rt::assets
