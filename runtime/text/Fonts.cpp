#include "runtime/text/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "runtime/app/Trace.h"

#ifndef TOFFIL_DEFAULT_ASSETS_DIR
#define TOFFIL_DEFAULT_ASSETS_DIR "assets"
#endif

namespace rt::text {
namespace {

PangoFontMap* gFontMap = nullptr;
PangoContext* gContext = nullptr;
FcConfig* gConfig = nullptr;

std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// The game's configuration keeps its cache in the user's xdg cache folder, which fontconfig
// finds through XDG_CACHE_HOME or HOME. Started with neither (a service, `env -i`), fontconfig
// would print an error and keep no cache. The home the password database names serves then, as
// it does for the save folder; where that takes no folder, a private folder for this start,
// removed once the fonts are built (the cache stays mapped). Returns that folder, if any.
std::string addCacheWithoutHome(FcConfig* config) {
  if (std::getenv("XDG_CACHE_HOME") || std::getenv("HOME")) return {};
  std::string dir;
  std::string made;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
    const std::filesystem::path cache = std::filesystem::path(pw->pw_dir) / ".cache" / "fontconfig";
    std::error_code ec;
    std::filesystem::create_directories(cache, ec);
    if (::access(cache.c_str(), W_OK) == 0) dir = cache.string();
  }
  if (dir.empty()) {
    std::error_code ec;
    const std::filesystem::path tempDir = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    std::string temp = (tempDir / "toffil-fonts-XXXXXX").string();
    if (!::mkdtemp(temp.data())) return {};
    dir = made = temp;
  }
  const std::string xml = "<fontconfig><cachedir>" + xmlEscaped(dir) + "</cachedir></fontconfig>";
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse);
  return made;
}

void build(const std::string& assetsDir) {
  const std::string dir = assetsDir.empty() ? std::string(TOFFIL_DEFAULT_ASSETS_DIR) : assetsDir;
  const std::string path = dir + "/fonts/fonts.conf";
  // Our configuration is made and made current before anything asks fontconfig for the
  // default one: FcInit (which Pango's font map also calls, from a thread of its own) would
  // otherwise read the system's whole configuration and every font cache it names, some 40 ms
  // of a launch, for faces the game never uses. Once a configuration is current, FcInit keeps it.
  FcConfig* config = FcConfigCreate();
  const std::string madeCache = addCacheWithoutHome(config);
  const bool built =
      std::filesystem::exists(path) &&
      FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue) &&
      FcConfigBuildFonts(config);
  if (!madeCache.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(madeCache, ignored);
  }
  if (built) {
    FcConfigSetCurrent(config);
    gConfig = config;
  } else {
    FcConfigDestroy(config);
    trace("[Fonts] cannot load " + path + "; using the system font configuration");
    gConfig = FcConfigGetCurrent();
    FcConfigReference(gConfig);
  }
  gFontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  // Cairo's face lookups use the current configuration; the font map is given ours outright.
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(gFontMap), gConfig);
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(gFontMap), 72.0);
  gContext = pango_font_map_create_context(gFontMap);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(gContext, options);
  cairo_font_options_destroy(options);
  pango_cairo_context_set_resolution(gContext, 72.0);
  pango_context_set_round_glyph_positions(gContext, FALSE);
}

}  // namespace

bool initFonts(const std::string& assetsDir) {
  if (gContext) return false;
  build(assetsDir);
  return true;
}

PangoContext* pangoContext() {
  if (!gContext) build("");
  return gContext;
}

std::string resolvedFamily(const std::string& requested) {
  pangoContext();
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(requested.c_str()));
  FcConfigSubstitute(gConfig, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(gConfig, pat, &result);
  std::string family;
  FcChar8* fam = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch) {
    family = reinterpret_cast<const char*>(fam);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pat);
  return family;
}

}  // namespace rt::text

// Fontconfig and Pango keep process-wide caches (and Pango fills them from a helper
// thread) that they never free, as does D-Bus under SDL's window; LeakSanitizer would
// report them at every exit of a sanitizer build. The list lives in this file because
// every program that draws links it, and a program may define it only once. Only
// stacks passing through these libraries are suppressed.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangocairo-1.0.so\n"
         "leak:libdbus-1.so\n";
}

// Those suppressions would otherwise be summed up on stderr at every exit, after what the
// program itself said there.
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
