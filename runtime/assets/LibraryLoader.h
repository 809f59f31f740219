#pragma once
// Reading, resolving and checking the library's JSON files (internal to runtime/assets).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/assets/SymbolDef.h"

namespace rt {
class BitmapData;
}

namespace rt::assets {

struct LibraryData {
  std::map<std::string, std::shared_ptr<SymbolDef>> symbols;
  std::vector<std::string> symbolOrder;
  std::set<std::string> templates;
  std::map<std::string, PictureDef> pictures;
  std::vector<std::string> pictureOrder;
  std::map<std::string, SoundDef> sounds;
  std::vector<std::string> soundOrder;
  std::string directory;  // the application folder (images/, sounds/)
  // Pictures drawn or read once; callers get copies.
  std::map<std::string, std::shared_ptr<BitmapData>> pictureCache;
};

// Loads the files (name, JSON text). directory is where images/ is looked up for pictures that
// are named but not declared. Throws rt::Error listing every problem, one per line.
std::shared_ptr<LibraryData> loadLibrary(
    const std::vector<std::pair<std::string, std::string>>& files, const std::string& directory);

}  // namespace rt::assets
