// Every load-time check as a table of bad declarations and the line it must report.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "runtime/value/Errors.h"
#include "tests/runtime/assets/LibraryFixture.h"

namespace {

// One broken set of declarations with a line its report must contain. To cover a new load-time
// check, add a row to the table in the test below.
struct BadCase {
  const char* name;
  // File name and JSON text, handed to the library in this order. The order matters for
  // duplicates: with "A" in a.json and then in b.json, the report blames b.json and points back to
  // a.json.
  std::vector<std::pair<std::string, std::string>> files;
  // The end of the line is not compared, so a row may stop early: "not readable as JSON" leaves
  // room for whatever detail follows it.
  const char* expected;  // one line of the error, file and symbol included
};

// Loads the given texts into a fresh library and sound registry and returns the error text.
// Starting fresh matters because many rows declare the same names, such as "A", which would
// otherwise meet those of an earlier row. A load that succeeds gives an empty string, which cannot
// contain an expected line, so a check that stops working fails its row.
std::string loadError(const std::vector<std::pair<std::string, std::string>>& files) {
  rt::SoundLibrary sounds;
  rt::Library lib;
  lib.setDirectory(assets_test::fixtureDir());
  lib.setSoundLibrary(&sounds);
  try {
    lib.loadSources(files);
  } catch (const rt::Error& e) {
    return e.what();
  }
  return "";
}

// Fixes the file name for rows that need a single file, which is why their expected lines begin
// with a.json.
std::vector<std::pair<std::string, std::string>> one(const std::string& json) {
  return {{"a.json", json}};
}

// The expected lines go from the outside in: file, then symbol, then child or script, then the
// fault itself. An unnamed child is given by its position counted from 1, as in "#1", so the
// message still leads to it.
TEST(LibraryValidation, EveryProblemNamesItsFileAndSymbol) {
  // A fragment without outer braces, to be spliced in front of another symbol. The clip has three
  // frames, one label and no children, so a path to "c.ghost" and a jump to "loop" both fail
  // inside the placed symbol and not in the symbol that places it.
  const std::string chara = R"("C": {"frames": 3, "labels": {"go": 2}})";
  // An object too big to search key by key when a key comes again.
  std::string many;
  // Gives S1 to S40, each followed by a comma, so the row can append "S7" as the 41st key and have
  // a duplicate far from its first use.
  for (int i = 1; i <= 40; ++i) many += "\"S" + std::to_string(i) + "\": {}, ";
  // Most rows are valid but for one detail. A script key of digits is read as a frame and other
  // text as a label, so "9" is out of range while "opn" is unknown. Circles are told as a path
  // back to the start, as in A > B > A. A null parameter in a template means that the symbol
  // extending it must supply a value. The pattern meal{n:03} with range 1 to 3 stands for meal001
  // to meal003, so a separate meal002 in the second file collides with it.
  const std::vector<BadCase> cases = {
      {"unreadable JSON", one(R"({"symbols": {)"), "a.json: not readable as JSON"},
      {"a key twice in one object", one(R"({"symbols": {"A": {"frames": 2, "frames": 3}}})"),
       "a.json: key \"frames\" appears twice in symbols.A"},
      {"a key twice in a large object", one(R"({"symbols": {)" + many + R"("S7": {}}})"),
       "a.json: key \"S7\" appears twice in symbols"},
      {"a symbol in two files",
       {{"a.json", R"({"symbols": {"A": {}}})"}, {"b.json", R"({"symbols": {"A": {}}})"}},
       "b.json: symbol \"A\" is already declared in a.json"},
      {"a symbol and a template of one name",
       {{"a.json", R"({"templates": {"A": {}}})"}, {"b.json", R"({"symbols": {"A": {}}})"}},
       "b.json: symbol \"A\" is already declared in a.json"},
      {"an unknown top-level section", one(R"({"symbol": {}})"), "a.json: unknown key \"symbol\""},
      {"an unknown key in a symbol", one(R"({"symbols": {"A": {"chidren": []}}})"),
       "a.json: symbol \"A\": unknown key \"chidren\""},
      {"an unknown symbol placed",
       one(R"({"symbols": {"A": {"children": [{"name": "x", "symbol": "Nope"}]}}})"),
       "a.json: symbol \"A\": child \"x\": unknown symbol \"Nope\""},
      {"a template placed as a symbol",
       one(R"({"templates": {"T": {}}, "symbols": {"A": {"children": [{"name": "x", "symbol": "T"}]}}})"),
       "a.json: symbol \"A\": child \"x\": \"T\" is a template"},
      {"a label beyond the last frame",
       one(R"({"symbols": {"A": {"frames": 3, "labels": {"open": 5}}}})"),
       "a.json: symbol \"A\": label \"open\" is on frame 5, out of range (the clip has 3 frames)"},
      {"two labels on one frame",
       one(R"({"symbols": {"A": {"frames": 3, "labels": {"a": 2, "b": 2}}}})"),
       "a.json: symbol \"A\": labels \"a\" and \"b\" are both on frame 2"},
      {"a script beyond the last frame",
       one(R"({"symbols": {"A": {"frames": 3, "scripts": {"9": "stop"}}}})"),
       "a.json: symbol \"A\": scripts: frame 9 is out of range (the clip has 3 frames)"},
      {"a script under an unknown label",
       one(R"({"symbols": {"A": {"frames": 3, "scripts": {"opn": "stop"}}}})"),
       "a.json: symbol \"A\": scripts: unknown label \"opn\""},
      {"an unknown op", one(R"({"symbols": {"A": {"scripts": {"1": "halt"}}}})"),
       "a.json: symbol \"A\": scripts of \"1\": unknown op \"halt\""},
      {"an op naming a missing child",
       one(R"({"symbols": {"A": {"scripts": {"1": {"child": "ghost", "do": "hide"}}}}})"),
       "a.json: symbol \"A\": scripts of frame 1: child op names \"ghost\", but the clip has no "
       "child named \"ghost\""},
      {"a dotted path through a placed symbol",
       one(R"({"symbols": {)" + chara + R"(, "A": {"children": [{"name": "c", "symbol": "C"}],
             "scripts": {"1": {"child": "c.ghost", "do": "hide"}}}}})"),
       "a.json: symbol \"A\": scripts of frame 1: child op names \"c.ghost\", but \"c\" has no "
       "child named \"ghost\""},
      {"a jump to an unknown label",
       one(R"({"symbols": {"A": {"frames": 3, "scripts": {"1": {"gotoAndStop": "closeEnd"}}}}})"),
       "a.json: symbol \"A\": scripts of frame 1: jump to unknown label \"closeEnd\" of the clip"},
      {"a child jump to an unknown label",
       one(R"({"symbols": {)" + chara + R"(, "A": {"children": [{"name": "c", "symbol": "C"}],
             "scripts": {"1": {"child": "c", "do": {"gotoAndPlay": "loop"}}}}}})"),
       "a.json: symbol \"A\": scripts of frame 1: jump to unknown label \"loop\" of child \"c\""},
      {"a jump beyond the last frame",
       one(R"({"symbols": {"A": {"frames": 3, "scripts": {"1": {"gotoAndStop": 9}}}}})"),
       "a.json: symbol \"A\": scripts of frame 1: jump to frame 9 of the clip, which has 3 frames"},
      {"stopping a shape",
       one(R"({"symbols": {"A": {"children": [{"name": "s", "kind": "shape", "look": {"box": [0, 0, 1, 1]}}],
             "scripts": {"1": {"child": "s", "do": "stop"}}}}})"),
       "a.json: symbol \"A\": scripts of frame 1: child \"s\" is not a clip, so it cannot stop, "
       "play or jump"},
      {"two children of one name",
       one(R"({"symbols": {"A": {"children": [{"name": "a"}, {"name": "a"}]}}})"),
       "a.json: symbol \"A\": two children are named \"a\""},
      {"two children of one name in a derived symbol",
       one(R"({"templates": {"T": {}}, "symbols": {"A": {"extends": "T", "children": [{"name": "a"}, {"name": "a"}]}}})"),
       "a.json: symbol \"A\": two children are named \"a\""},
      {"keys on an unnamed child",
       one(R"({"symbols": {"A": {"frames": 2, "children": [{"keys": [{"frame": 2, "x": 1}]}]}}})"),
       "a.json: symbol \"A\": child \"#1\": a child with a span or keys needs a name"},
      {"a keyframe beyond the last frame",
       one(R"({"symbols": {"A": {"frames": 2, "children": [{"name": "m", "keys": [{"frame": 4, "x": 1}]}]}}})"),
       "a.json: symbol \"A\": child \"m\": keys: keys: frame 4 is out of range (the clip has 2 "
       "frames)"},
      {"a span under an unknown label",
       one(R"({"symbols": {"A": {"frames": 2, "children": [{"name": "m", "span": ["late"]}]}}})"),
       "a.json: symbol \"A\": child \"m\": span: unknown label \"late\""},
      {"a sprite with frames", one(R"({"symbols": {"A": {"kind": "sprite", "frames": 2}}})"),
       "a.json: symbol \"A\": a sprite has one frame"},
      {"extends an unknown base", one(R"({"symbols": {"A": {"extends": "nope"}}})"),
       "a.json: symbol \"A\": \"extends\": unknown symbol or template \"nope\""},
      {"extends in a circle", one(R"({"symbols": {"A": {"extends": "B"}, "B": {"extends": "A"}}})"),
       "a.json: symbol \"A\": \"extends\" goes round in a circle: A > B > A"},
      {"a symbol inside itself",
       one(R"({"symbols": {"A": {"children": [{"name": "b", "symbol": "B"}]},
                           "B": {"children": [{"name": "a", "symbol": "A"}]}}})"),
       "a.json: symbol \"A\": contains itself: A > B > A"},
      {"a template parameter without a value",
       one(R"({"templates": {"T": {"params": {"caption": null}}}, "symbols": {"A": {"extends": "T"}}})"),
       "a.json: symbol \"A\": parameter \"caption\" needs a value"},
      {"an unknown parameter",
       one(R"({"templates": {"T": {"frames": "${count}"}}, "symbols": {"A": {"extends": "T"}}})"),
       "a.json: symbol \"A\": \"frames\": unknown parameter in \"${count}\""},
      {"a child removing nothing",
       one(R"({"templates": {"T": {}}, "symbols": {"A": {"extends": "T", "children": [{"name": "x", "remove": true}]}}})"),
       "a.json: symbol \"A\": child \"x\": \"remove\" names no inherited child"},
      {"a bad colour", one(R"({"symbols": {"A": {"look": {"box": [0, 0, 1, 1], "fill": "red"}}}})"),
       "a.json: symbol \"A\": look: \"fill\": expected a colour \"#RRGGBB\", found \"red\""},
      {"a caption on a shape",
       one(R"({"symbols": {"A": {"children": [{"name": "s", "kind": "shape", "look": {"box": [0, 0, 1, 1], "caption": "x"}}]}}})"),
       "a.json: symbol \"A\": child \"s\": a shape holds no caption field; make it a sprite"},
      {"a rectangle without its box", one(R"({"symbols": {"A": {"look": {"fill": "#FF0000"}}}})"),
       "a.json: symbol \"A\": look: a rect needs its \"box\": [x, y, width, height]"},
      {"an unknown picture in a bitmap",
       one(R"({"symbols": {"A": {"children": [{"name": "p", "picture": "nope"}]}}})"),
       "a.json: symbol \"A\": child \"p\": unknown picture \"nope\""},
      {"a picture in two files",
       {{"a.json", R"({"pictures": {"meal{n:03}": {"range": [1, 3]}}})"},
        {"b.json", R"({"pictures": {"meal002": {}}})"}},
       "b.json: picture \"meal002\": picture \"meal002\" is already declared in a.json"},
      {"a picture file outside images/", one(R"({"pictures": {"p": {"file": "../secret.png"}}})"),
       "a.json: picture \"p\": \"file\": must be a path inside images/, found \"../secret.png\""},
      {"a pattern without its range", one(R"({"pictures": {"meal{n:03}": {}}})"),
       "a.json: picture \"meal{n:03}\": name pattern needs a \"range\""},
      {"a sound in two files",
       {{"a.json", R"({"sounds": {"se": {"length": 10}}})"},
        {"b.json", R"({"sounds": {"se": {"length": 10}}})"}},
       "b.json: sound \"se\": sound \"se\" is already declared in a.json"},
      {"a sound without its length", one(R"({"sounds": {"se": {}}})"),
       "a.json: sound \"se\": a sound needs its \"length\" in ms"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = loadError(c.files);
    // The newline and two blanks in front tie the match to the start of a report line, so the file
    // name must come first there. On failure the whole report is printed, which shows the wording
    // that was produced instead.
    EXPECT_NE(error.find(std::string("\n  ") + c.expected), std::string::npos) << error;
  }
}

TEST(LibraryValidation, ReportsEveryProblemAtOnceAndKeepsThePreviousLibrary) {
  // Two unrelated faults in two symbols: a label on frame 3 of a two-frame clip, and a child
  // placing a symbol that does not exist.
  const std::string error = loadError(one(R"({"symbols": {
      "A": {"frames": 2, "labels": {"x": 3}},
      "B": {"children": [{"name": "c", "symbol": "Nope"}]}}})"));
  // A result of 0 from rfind with position 0 means that the text starts with this header. A count
  // of 2 shows that checking went on after the first fault.
  EXPECT_EQ(error.rfind("The asset library has 2 problems:", 0), 0u) << error;

  rt::SoundLibrary sounds;
  rt::Library lib;
  lib.setSoundLibrary(&sounds);
  lib.loadSources(one(R"({"symbols": {"Kept": {}}})"));
  // The same instance is loaded again, this time with a frame count of 0, which is refused. The
  // two checks below need this reuse: the old symbol must survive the failed load, and none of the
  // new ones may appear, so a load has to finish its checks before it replaces anything.
  EXPECT_THROW(lib.loadSources(one(R"({"symbols": {"Bad": {"frames": 0}}})")), rt::Error);
  EXPECT_TRUE(lib.hasSymbol("Kept"));
  EXPECT_FALSE(lib.hasSymbol("Bad"));
}

// Unlike loadSources, which is given its texts, load reads from the folder, so a wrong path must
// throw and not pass for an empty library.
TEST(LibraryValidation, AMissingFolderIsAnError) {
  rt::Library lib;
  lib.setDirectory("/nonexistent/toffil");
  EXPECT_THROW(lib.load(), rt::Error);
}

}  // namespace

namespace {

// The format's documentation ends with a full example; it must load as written.
TEST(LibraryValidation, TheDocumentedExampleLoads) {
  // The README is test input here: changing the heading, the code fence or the names used in the
  // example can break this test. If the file cannot be opened, the text is empty and the search
  // for the heading fails the test.
  std::ifstream in(std::string(TOFFIL_SOURCE_DIR) + "/assets/library/README.md");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string doc = ss.str();
  const auto section = doc.find("## A full example");
  ASSERT_NE(section, std::string::npos);
  // Searching from the heading skips any JSON block that comes earlier in the document.
  const auto begin = doc.find("```json\n", section);
  // The 8 is the length of the opening fence: three backquotes, the word json and the newline.
  // Without it the search would find the opening fence again and not the closing one.
  const auto end = doc.find("```", begin + 8);
  ASSERT_NE(begin, std::string::npos);
  rt::SoundLibrary sounds;
  rt::Library lib;
  lib.setSoundLibrary(&sounds);
  // Cuts out the text between the fences. With begin at 100 and end at 400 it starts at 108 and is
  // 400 - 100 - 8 = 292 characters long.
  lib.loadSources({{"README.md", doc.substr(begin + 8, end - begin - 8)}});
  EXPECT_EQ(lib.symbolInfo("MenuPop").totalFrames, 14);
  auto pop = lib.create<rt::MovieClip>("MenuPop");
  // A newly created clip already stands on frame 2, before any jump by the test, and its
  // background is still hidden there.
  EXPECT_EQ(pop->currentFrame(), 2);
  EXPECT_FALSE(pop->get("bg")->visible());
  // Jumping to the label must apply that frame's state at once, since the next line reads the
  // visibility without advancing the clip.
  pop->gotoAndStop("open");
  EXPECT_TRUE(pop->get("bg")->visible());
  // The dotted path goes through a child into its own child, so this also shows that the nested
  // dialog was built.
  EXPECT_TRUE(pop->find("mc_dialog.closeBtn"));
  // The registry was empty before this load, so the sound can only have come from the example.
  EXPECT_TRUE(sounds.has("se_button"));
}

}  // namespace
