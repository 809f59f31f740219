// Pictures (name patterns, generated placeholders, PNG files, missing ones) and sounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "runtime/app/Trace.h"
#include "runtime/render/BitmapData.h"
#include "runtime/sound/SoundLibrary.h"
#include "tests/runtime/assets/LibraryFixture.h"

namespace {

using assets_test::LibraryTest;

// Counts lines that hold the fragment, not occurrences within a line. Callers put the quotes into
// the fragment, so a picture name does not match a longer name that contains it.
int countLines(const rt::TraceCapture& t, const std::string& fragment) {
  int n = 0;
  for (const auto& l : t.lines()) n += l.find(fragment) != std::string::npos;
  return n;
}

// Pixels that differ from the fill: a caption or an outline was drawn.
int pixelsOtherThan(const rt::BitmapData& bd, std::uint32_t argb, int x0, int y0, int x1, int y1) {
  // The right and bottom edges are excluded: 10, 10, 30, 30 covers 20 by 20 pixels.
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += bd.getPixel32(x, y) != argb;
  return n;
}

TEST_F(LibraryTest, PatternFamiliesExpandToEveryName) {
  EXPECT_TRUE(lib.hasPicture("meal001"));
  EXPECT_TRUE(lib.hasPicture("meal108"));
  EXPECT_FALSE(lib.hasPicture("meal109"));
  // The pattern itself must not be left behind as a name once it has been expanded.
  EXPECT_FALSE(lib.hasPicture("meal{n:03}"));
  EXPECT_TRUE(lib.hasPicture("eye1_01"));
  EXPECT_TRUE(lib.hasPicture("eye2_03"));
  EXPECT_FALSE(lib.hasPicture("eye3_01"));
  const auto names = lib.pictureNames();
  EXPECT_EQ(std::count_if(names.begin(), names.end(),
                          [](const std::string& n) { return n.rfind("meal", 0) == 0; }),
            108);
  // Names keep a fixed order. The 108 meals take indexes 0 to 107, so the eyes start at 108, and
  // the last counter runs fastest: eye1_02 comes next, not eye2_01.
  EXPECT_EQ(names[108], "eye1_01");
  EXPECT_EQ(names[109], "eye1_02");
}

TEST_F(LibraryTest, PlaceholderPicturesHaveTheirSizeFillAndCaption) {
  auto meal = lib.bitmap("meal042");
  ASSERT_TRUE(meal);
  EXPECT_EQ(meal->width(), 120);
  EXPECT_EQ(meal->height(), 120);
  EXPECT_FALSE(meal->transparent());
  // This point lies inside the outline and away from the caption, so it shows the plain fill.
  EXPECT_EQ(meal->getPixel32(10, 10), 0xFFFFE0B0u);
  EXPECT_EQ(meal->getPixel32(0, 0), 0xFF888888u);  // the outline
  // The caption ("料理 42") is drawn across the middle band, not in the corners.
  EXPECT_GT(pixelsOtherThan(*meal, 0xFFFFE0B0u, 10, 45, 110, 75), 30);
  EXPECT_EQ(pixelsOtherThan(*meal, 0xFFFFE0B0u, 10, 10, 30, 30), 0);

  auto eye = lib.bitmap("eye2_03");
  EXPECT_TRUE(eye->transparent());
  EXPECT_EQ(eye->width(), 40);
  // Shifting by 24 leaves the alpha byte alone; 0x80 is about half opaque, whatever the colour is.
  EXPECT_EQ(eye->getPixel32(20, 2) >> 24, 0x80u);
}

TEST_F(LibraryTest, EachCallGivesItsOwnCopy) {
  auto a = lib.bitmap("meal001");
  auto b = lib.bitmap("meal001");
  EXPECT_NE(a.get(), b.get());
  a->dispose();
  EXPECT_EQ(b->width(), 120);
  // A third request after the dispose shows that the library's own data was not released along
  // with the first copy.
  EXPECT_EQ(lib.bitmap("meal001")->width(), 120);
}

TEST_F(LibraryTest, MissingPicturesGivePlaceholdersAndOneDebugLineEach) {
  rt::TraceCapture trace;
  auto a = lib.bitmap("no_such_picture");
  auto b = lib.bitmap("no_such_picture");
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  // An undeclared name has no size to go by, so the placeholder falls back to a width of 100.
  EXPECT_EQ(a->width(), 100);
  EXPECT_EQ(countLines(trace, "\"no_such_picture\""), 1);
  EXPECT_TRUE(trace.contains("[Library] picture \"no_such_picture\" is not in the library"));

  // Declared with a file that is not there: the declared size, and one line.
  auto bg = lib.bitmap("bg_missing");
  // The result is dropped on purpose: the second request is there to show that the message is not
  // repeated.
  lib.bitmap("bg_missing");
  EXPECT_EQ(bg->width(), 64);
  EXPECT_EQ(bg->height(), 48);
  EXPECT_EQ(countLines(trace, "\"bg_missing\""), 1);
  EXPECT_TRUE(trace.contains("cannot be read from images/bg_missing.png"));
}

TEST(LibraryPictures, PngFilesAreReadDeclaredOrNot) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("toffil_assets_" + std::to_string(::getpid()));
  fs::create_directories(dir / "images");
  {
    rt::BitmapData png(3, 2, true, 0xFF102030);
    // One half-transparent pixel in the far corner of a 3 by 2 picture shows up lost alpha as well
    // as swapped rows and columns.
    png.setPixel32(2, 1, 0x80FF0000);
    ASSERT_TRUE(png.writePng((dir / "images" / "photo.png").string()));
    ASSERT_TRUE(png.writePng((dir / "images" / "loose.png").string()));
  }
  rt::SoundLibrary sounds;
  rt::Library lib;
  lib.setDirectory(dir.string());
  lib.setSoundLibrary(&sounds);
  // "photo" is declared with its file, while "loose" has no entry under pictures and is merely
  // named by a child. Loading must accept that name because images/loose.png exists.
  lib.loadSources({{"a.json", R"({"pictures": {"photo": {"file": "photo.png"}},
      "symbols": {"S": {"children": [{"name": "p", "picture": "loose"}]}}})"}});
  for (const char* name : {"photo", "loose"}) {
    SCOPED_TRACE(name);
    auto bd = lib.bitmap(name);
    EXPECT_EQ(bd->width(), 3);
    EXPECT_EQ(bd->getPixel32(0, 0), 0xFF102030u);
    EXPECT_EQ(bd->getPixel32(2, 1), 0x80FF0000u);
  }
  fs::remove_all(dir);
}

// JPEG pictures are read where PNG ones are: declared by file, or found by name in images/.
TEST(LibraryPictures, JpegFilesAreReadDeclaredOrNot) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("toffil_jpeg_" + std::to_string(::getpid()));
  fs::create_directories(dir / "images");
  {
    // One flat colour, since JPEG is lossy and edges would blur. Even so the channels are compared
    // with a tolerance of 3: a red of 0x30, which is 48, may read back as 45 to 51.
    const auto bytes = rt::BitmapData(6, 4, false, 0xFF3060C0).encodeJpeg(95);
    for (const char* file : {"photo.jpg", "loose.jpg"})
      std::ofstream(dir / "images" / file, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  rt::SoundLibrary sounds;
  rt::Library lib;
  lib.setDirectory(dir.string());
  lib.setSoundLibrary(&sounds);
  // Starts before loading, so a placeholder message from the load or from the bitmap calls below
  // would be seen at the end.
  rt::TraceCapture trace;
  lib.loadSources({{"a.json", R"({"pictures": {"photo": {"file": "photo.jpg"}},
      "symbols": {"S": {"children": [{"name": "p", "picture": "loose"}]}}})"}});
  for (const char* name : {"photo", "loose"}) {
    SCOPED_TRACE(name);
    auto bd = lib.bitmap(name);
    EXPECT_EQ(bd->width(), 6);
    // JPEG carries no alpha channel, so the picture must come back opaque.
    EXPECT_FALSE(bd->transparent());
    const std::uint32_t p = bd->getPixel32(3, 2);
    EXPECT_NEAR(int(p >> 16 & 0xFF), 0x30, 3);
    EXPECT_NEAR(int(p >> 8 & 0xFF), 0x60, 3);
    EXPECT_NEAR(int(p & 0xFF), 0xC0, 3);
  }
  EXPECT_FALSE(trace.contains("placeholder")) << ::testing::PrintToString(trace.lines());
  fs::remove_all(dir);
}

TEST_F(LibraryTest, SoundsAreRegisteredWithTheirLengths) {
  ASSERT_TRUE(sounds.has("se_button"));
  EXPECT_DOUBLE_EQ(sounds.find("se_button")->lengthMs(), 300);
  for (int n = 1; n <= 7; ++n) {
    const std::string name = "bgm_0" + std::to_string(n);
    ASSERT_TRUE(sounds.has(name)) << name;
    EXPECT_DOUBLE_EQ(sounds.find(name)->lengthMs(), 60000);
  }
  EXPECT_FALSE(sounds.has("bgm_08"));
  // Seven tunes, se_button and se_absent make nine; a declaration that was dropped or registered
  // under a further name would change the count.
  EXPECT_EQ(lib.soundNames().size(), 9u);
  // A declared file that is missing plays as a placeholder of the declared length.
  rt::TraceCapture trace;
  ASSERT_TRUE(sounds.has("se_absent"));
  EXPECT_DOUBLE_EQ(sounds.find("se_absent")->lengthMs(), 500);
  // A missing file must not stop playback code: creating the sound still has to give an object.
  EXPECT_TRUE(sounds.create("se_absent"));
}

}  // namespace
