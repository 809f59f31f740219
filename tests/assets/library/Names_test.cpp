// One thing, one name: every text a player reads (the library's captions and texts, the data
// files and the texts the game's code writes) calls each thing by the name the screen that
// introduces it uses, and never by another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Source {
  std::string path;
  std::string text;
};

// The shipped library, the data files, their generator and the game's sources, whole.
std::vector<Source> playerTexts() {
  std::vector<Source> out;
  const fs::path root(TOFFIL_SOURCE_DIR);
  auto add = [&](const fs::path& dir, const std::vector<std::string>& endings) {
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      const std::string name = e.path().string();
      bool wanted = false;
      for (const auto& end : endings)
        wanted = wanted || (name.size() >= end.size() &&
                            name.compare(name.size() - end.size(), end.size(), end) == 0);
      if (!wanted) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      out.push_back({fs::relative(e.path(), root).string(), s.str()});
    }
  };
  add(root / "assets" / "library", {".json"});
  add(root / "assets" / "textfile", {".txt"});
  add(root / "tools" / "datagen", {".py"});
  add(root / "game", {".cpp", ".h"});
  return out;
}

TEST(Names, EachThingHasOneNameWhereverThePlayerReadsIt) {
  struct Case {
    const char* name;   // the name its own screen gives it
    const char* other;  // a second name once seen elsewhere
  };
  const Case cases[] = {
      {"重複チケット", "ガチャチケット"},    // the gacha header's and notes' ticket
      {"重複チケット", "ダブりチケット"},    // the same ticket, as the balance sheet once said
      {"データ引き継ぎ", "データ引継ぎ"},    // the title's button, as the menu's once spelt it
      {"広告スキップチケット", "広告スキップ券"},  // the results' counter's tickets
      {"フワポン", "ガラポン"},              // the prize drum, as its challenges call it
      {"緑なカウンター", "緑のカウンター"},  // the furniture, as its own data row names it
      {"つぎの設備", "次の開店"},            // the next facility's price
  };
  const auto sources = playerTexts();
  ASSERT_GT(sources.size(), 50u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool named = false;
    for (const auto& s : sources) {
      named = named || s.text.find(c.name) != std::string::npos;
      EXPECT_EQ(s.text.find(c.other), std::string::npos) << s.path << " says " << c.other;
    }
    EXPECT_TRUE(named) << "nothing says " << c.name;
  }
}

}  // namespace
