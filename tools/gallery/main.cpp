// toffil-gallery: every library symbol at frame 1 and at each label, the states of the
// application shell and the screens, and every picture family as a sheet of its numbered
// members, as PNG files for review, with an index.html to browse them.
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "runtime/app/CommandLine.h"
#include "runtime/assets/Library.h"
#include "runtime/fs/AtomicFile.h"
#include "runtime/fs/File.h"
#include "runtime/stage/HeadlessDriver.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/HtmlText.h"
#include "runtime/value/Errors.h"
#include "tools/gallery/Gallery.h"

namespace {

using namespace gallery;

// One page: a section per library file, within it one per kind, each picture with its name,
// frame and label.
std::string indexPage(const std::vector<Shot>& shots) {
  using rt::text::escapeHtml;
  // The maps sort files and kinds by name, while each list keeps the order in which the pictures
  // were made. The pointers refer into the caller's vector, which must not change while the page
  // is built.
  std::map<std::string, std::map<std::string, std::vector<const Shot*>>> groups;
  for (const auto& s : shots) groups[s.libraryFile][s.kind].push_back(&s);
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>toffil asset library</title>\n<style>\n"
      "body{font-family:sans-serif;margin:1em 2em;background:#f4f4f4}\n"
      "figure{display:inline-block;vertical-align:top;margin:0 1em 1.5em 0;max-width:340px}\n"
      "img{max-width:320px;max-height:420px;border:1px solid #ccc;background:#fff}\n"
      "figcaption{font-size:13px;word-break:break-all}\n"
      "</style>\n</head>\n<body>\n<h1>toffil asset library</h1>\n";
  html += "<p>" + std::to_string(shots.size()) + " pictures.</p>\n";
  for (const auto& [file, kinds] : groups) {
    html += "<section>\n<h2>" + escapeHtml(file) + "</h2>\n";
    for (const auto& [kind, list] : kinds) {
      html += "<h3>" + escapeHtml(kind) + "</h3>\n";
      // The links are bare file names, so the index has to lie in the same folder as the pictures.
      // Names and captions are escaped because they come from library data and may hold markup
      // characters.
      for (const Shot* s : list) {
        // File names are fileSafe: letters, digits, '_', '-', '.', '~' and '@' only.
        html += "<figure><a href=\"" + escapeHtml(s->png) + "\"><img src=\"" + escapeHtml(s->png) +
                "\" alt=\"" + escapeHtml(s->name) + "\" loading=\"lazy\"></a><figcaption><b>" +
                escapeHtml(s->name) + "</b><br>" + escapeHtml(s->what) + "</figcaption></figure>\n";
      }
    }
    html += "</section>\n";
  }
  return html + "</body>\n</html>\n";
}

const char* const kUsage =
    "usage: toffil-gallery OUT_DIR [options]\n"
    "Draws every symbol of the asset library at frame 1 and at each of its labels, and every\n"
    "picture family as a numbered sheet, as PNG files in OUT_DIR, with an index.html to browse.\n"
    "  --data-dir DIR        application folder: library/, images/, fonts/ (default: the shipped\n"
    "                        assets)\n"
    "  --help                show this text\n"
    "  --version             print the version\n";

}  // namespace

// Returns 0 on success, 1 when the library fails to load or something could not be drawn or
// written, and 2 for a bad command line.
int main(int argc, char** argv) {
  std::string out, dataDir;
  bool help = false, version = false;
  // Only prints and hands back the exit status; the caller has to return it.
  auto refuse = [](const std::string& why) {
    std::cerr << "toffil-gallery: " << why << "; try 'toffil-gallery --help'\n";
    return 2;
  };
  // The options only record what was asked and are acted on after the whole line has parsed. So
  // "--version --help" prints the help, whichever comes first. An empty folder for --data-dir is
  // turned down.
  rt::CommandLine line{{{"--help", [&] { help = true; }},
                        {"-h", [&] { help = true; }},
                        {"--version", [&] { version = true; }}},
                       {{"--data-dir", [&](const std::string& v) {
                           dataDir = v;
                           return !v.empty();
                         }}}};
  // An empty return value accepts the operand, and other text is the error to show. A second
  // folder is refused rather than replacing the first.
  line.operands = [&](const std::string& a) -> std::string {
    if (!out.empty()) return "one output folder only: " + out + " and " + a;
    out = a;
    return {};
  };
  if (const auto error = line.parse(std::vector<std::string>(argv + 1, argv + argc));
      !error.empty())
    return refuse(error);
  // Help and version are answered before the output folder is checked, so they work without one.
  if (help) {
    std::cout << kUsage;
    return 0;
  }
  if (version) {
    std::cout << "toffil-gallery " << TOFFIL_VERSION << "\n";
    return 0;
  }
  if (out.empty()) return refuse("name the output folder");
  // This must come before the application folder is read below, as the fonts are looked up from
  // it.
  if (!dataDir.empty()) rt::File::setApplicationDirectory(dataDir);
  const std::string appDir = rt::File::applicationDirectory().nativePath();
  // Without a fonts.conf in the application folder, this font setup is skipped and the run goes
  // on.
  if (fs::exists(fs::path(appDir) / "fonts" / "fonts.conf")) rt::text::initFonts(appDir);

  // A virtual clock and a stage, so a symbol can be played frame by frame.
  rt::HeadlessDriver driver(driverOptions());
  auto& lib = rt::Library::instance();
  // The clip classes are registered before the library loads, and both steps come before
  // renderStates() creates its first symbol.
  registerGameClips(lib);
  try {
    lib.load();
  } catch (const rt::Error& e) {
    std::cerr << "toffil-gallery: " << e.what() << "\n";
    // Without a library there is nothing to draw, so the run stops here, before the output folder
    // is made.
    return 1;
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  Gallery g{driver, out, {}, {}, 0, {}, true};
  // These are references into the gallery, so the passes and the code below add to the same names,
  // pictures and failure count.
  auto& names = g.names;
  auto& shots = g.shots;
  int& failed = g.failed;
  renderStates(g);
  // Pictures by the declaration that made them, in declaration order.
  std::vector<std::string> families;
  // The map sorts by name, so the separate vector keeps the families in the order first met. For
  // families b, a, b it holds b, a.
  std::map<std::string, std::vector<std::string>> members;
  std::map<std::string, std::string> familyFile;
  for (const auto& picture : lib.pictureNames()) {
    const auto info = lib.pictureInfo(picture);
    // The test has to come before the push below, which creates the entry.
    if (!members.count(info.family)) families.push_back(info.family);
    members[info.family].push_back(picture);
    familyFile[info.family] = info.file;
  }
  for (const auto& family : families) {
    const auto& list = members[family];
    const std::string png = names.take("pictures@" + fileSafe(family));
    // A sheet is listed only once its file is written, so the index does not link to a failed one.
    if (write(*familySheet(lib, family, list), fs::path(out) / png))
      shots.push_back({png, familyFile[family], "picture families", family,
                       list.size() == 1 ? "1 picture" : std::to_string(list.size()) + " pictures"});
    else
      ++failed;
  }
  // Written last, when the list of pictures is complete. A failure is counted rather than ending
  // the run, so the summary still prints.
  try {
    rt::fs::writeFileAtomic((fs::path(out) / "index.html").string(), indexPage(shots),
                            rt::fs::Durability::Unsynced);
  } catch (const rt::Error& e) {
    std::cerr << "toffil-gallery: " << e.what() << "\n";
    ++failed;
  }
  std::cout << shots.size() << " pictures of " << lib.symbolNames().size() << " symbols and "
            << families.size() << " picture families in " << out << "; open "
            << (fs::path(out) / "index.html").string() << "\n";
  // The count is reduced to 0 or 1 because systems commonly keep just the low 8 bits of an exit
  // status, where 256 failures would read as success.
  return failed ? 1 : 0;
}
