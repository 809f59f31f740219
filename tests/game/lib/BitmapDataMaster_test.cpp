/*
 * Checks the picture cache against a small library of plain-coloured pictures declared in JSON.
 * Each test starts with a freshly loaded library and a new cache, asks for pictures by name,
 * number or set, and compares the returned pointers: equal pointers mean a shared cache entry,
 * different ones a picture built for that call. Sizes and single pixels then show which scale or
 * source was used. Some tests load another library midway, which replaces the first.
 */
#include "game/lib/BitmapDataMaster.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/app/Trace.h"
#include "runtime/assets/Library.h"
#include "runtime/render/BitmapData.h"

namespace {

using game::BitmapDataMaster;

// The cache is made in SetUp and outlives TearDown, since the fixture itself frees it; the library
// is a process-wide instance, so it is cleared by hand.
class BitmapCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::setTraceToStdout(false);
    // A name with {n} stands for one picture per number in its range: "meal{n:03}" gives meal001
    // to meal012, and "uniform10{n}" gives uniform101 and uniform102.
    rt::Library::instance().loadSources({{"cache().json", R"({"pictures": {
      "meal{n:03}": {"caption": "", "range": [1, 12], "size": [40, 40], "fill": "#FF0000"},
      "mainEye{n}": {"caption": "", "range": [1, 9], "size": [20, 20]},
      "mainEye1{n}": {"caption": "", "range": [1, 9], "size": [20, 20]},
      "uniform{n}": {"caption": "", "range": [1, 3], "size": [10, 10]},
      "uniform10{n}": {"caption": "", "range": [1, 2], "size": [10, 10]},
      "IMG_MANEKIN_BODY": {"caption": "", "size": [10, 10], "fill": "#0000FF"},
      "IMG_MANEKIN_HEAD": {"caption": "", "size": [10, 10], "fill": "#00FF00"},
      "kisekaeSkin1001": {"caption": "", "size": [20, 20], "fill": "#FF0000"},
      "strip": {"caption": "", "size": [80, 400], "fill": "#112233"},
      "tile": {"caption": "", "size": [128, 128], "fill": "#445566"}
    }})"}});
    owned = std::make_unique<BitmapDataMaster>(nullptr);
  }
  void TearDown() override {
    rt::Library::instance().clear();
    rt::setTraceToStdout(true);
  }
  std::unique_ptr<BitmapDataMaster> owned;
  BitmapDataMaster& cache() { return *owned; }
};

TEST_F(BitmapCacheTest, OnePicturePerNameAndScale) {
  const auto a = cache().getGameBmp("meal001");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(cache().getGameBmp("meal001"), a);
  // The scale is part of the cache key, so this is a second entry: 40 pixels at 0.75 make 30.
  const auto small = cache().getGameBmp("meal001", 0.75);
  EXPECT_NE(small, a);
  EXPECT_EQ(small->width(), 30);
  // Stand-ins stay marked at any size, so their captions stay readable when mirrored.
  EXPECT_TRUE(a->placeholder());
  EXPECT_TRUE(small->placeholder());
  const std::pair<double, const char*> keys[] = {{1, "meal001_SIZE_100"},
                                                 {0.75, "meal001_SIZE_75"},
                                                 {0.85, "meal001_SIZE_85"},
                                                 {0.4, "meal001_SIZE_40"},
                                                 {0.8, "meal001_SIZE_80"}};
  for (const auto& [scale, k] : keys) EXPECT_EQ(BitmapDataMaster::key("meal001", scale), k);
  EXPECT_EQ(cache().getGameBmp("no such picture"), nullptr);
  EXPECT_EQ(cache().getGameBmp("no such picture"), nullptr);
  // A picture that arrives later is found: an empty entry counts as absent.
  rt::Library::instance().loadSources({{"late.json", R"({"pictures": {"late": {}}})"}});
  EXPECT_NE(cache().getGameBmp("late"), nullptr);
}

TEST_F(BitmapCacheTest, UniformFallbackIsOneLevelDeep) {
  const auto one = cache().getUniformBmp(1);
  const auto paid = cache().getUniformBmp(101);
  // Uniforms 57 and 104 are not in the library. Numbers below the hundred range fall back to
  // uniform 1, and 104 falls back to 101.
  EXPECT_EQ(cache().getUniformBmp(57), one);
  EXPECT_EQ(cache().getUniformBmp(104), paid);
  EXPECT_EQ(cache().getUniformBmp(57, 0.5), one);  // the fallback at scale 1 whatever was asked
  // Without the fallback picture itself the lookup ends with none.
  rt::Library::instance().loadSources({{"none.json", R"({"pictures": {"x": {}}})"}});
  // A new cache is needed because the fixture's one already holds uniforms 1 and 101 and would go
  // on serving them.
  BitmapDataMaster bare(nullptr);
  EXPECT_EQ(bare.getUniformBmp(1), nullptr);
  EXPECT_EQ(bare.getUniformBmp(104), nullptr);
  EXPECT_EQ(bare.getUniformBmp(57), nullptr);
}

TEST_F(BitmapCacheTest, SilhouetteKeepsItsFirstColour) {
  const auto dark = cache().getGameSilhouetteBmp("meal002", 0x1C3C73);
  EXPECT_EQ(dark->getPixel32(5, 5), 0xFF1C3C73u);
  // The colour is not part of the key: the second request asks for white and still gets the dark
  // picture made first.
  EXPECT_EQ(cache().getGameSilhouetteBmp("meal002", 0xFFFFFF), dark);
  EXPECT_EQ(cache().getGameSilhouetteBmp("missing", 0x1C3C73), nullptr);
}

TEST_F(BitmapCacheTest, FrameSets) {
  // Each lane takes six meals in slots 1 to 6, with slot 0 left empty. Lane 2 therefore starts at
  // (2 - 1) * 6 + 1 = meal 7 and ends at meal 12.
  const auto lane = cache().getLaneElementAll(2);
  ASSERT_EQ(lane.size(), 7u);
  EXPECT_EQ(lane[0], nullptr);
  EXPECT_EQ(lane[1], cache().getGameBmp("meal007"));
  EXPECT_EQ(lane[6], cache().getGameBmp("meal012"));
  const auto shadows = cache().getLaneElementShadowAll(1);
  EXPECT_EQ(shadows[3]->getPixel32(1, 1), 0xFF1C3C73u);

  // Character 1 has eyes of its own under the stem "mainEye1", so frame 1 is "mainEye11".
  // Characters 3 and 6 use the plain "mainEye" stem, and 6 takes it at 0.85, where 20 pixels
  // become 17.
  const auto fuwan = cache().getMainCharacterEyeAll(1);
  ASSERT_EQ(fuwan.size(), 10u);
  EXPECT_EQ(fuwan[1], cache().getGameBmp("mainEye11"));
  EXPECT_EQ(fuwan[9], cache().getGameBmp("mainEye19"));
  const auto baby = cache().getMainCharacterEyeAll(6);
  EXPECT_EQ(baby[1], cache().getGameBmp("mainEye1", 0.85));
  EXPECT_EQ(baby[1]->width(), 17);
  EXPECT_EQ(cache().getMainCharacterEyeAll(3)[2], cache().getGameBmp("mainEye2"));
  EXPECT_EQ(cache().getMainCharacterMouthAll().size(), 6u);
  EXPECT_EQ(cache().getCharacterAll(4).size(), 6u);
  EXPECT_EQ(cache().getCustomerMouthAll(true).size(), 4u);
  EXPECT_EQ(cache().getCustomerEyeAll(false).size(), 5u);
  EXPECT_EQ(cache().getHowToPlayAll("meal00", 3)[3], cache().getGameBmp("meal003"));
}

TEST_F(BitmapCacheTest, CompositesAreFreshPictures) {
  const auto wall1 = cache().getWallBitmapData("strip");
  const auto wall2 = cache().getWallBitmapData("strip");
  EXPECT_NE(wall1, wall2);
  EXPECT_EQ(wall1->width(), 640);
  EXPECT_EQ(wall1->height(), 400);
  // The 80 pixel strip is repeated eight times to fill 640, so x = 600 falls in the last copy. The
  // 128 pixel tile below needs five columns and six rows, and (600, 700) lies in the last of both.
  EXPECT_EQ(wall1->getPixel32(600, 200), 0xFF112233u);
  const auto floor = cache().getCafeFloorBitmapData("tile");
  EXPECT_EQ(floor->width(), 640);
  EXPECT_EQ(floor->height(), 768);
  EXPECT_EQ(floor->getPixel32(600, 700), 0xFF445566u);
  // A missing source still gives a picture, only a transparent one, so callers get no null here.
  EXPECT_EQ(cache().getWallBitmapData("missing")->getPixel32(10, 10), 0u);

  const auto icon = cache().getHeadIconBitmapData(1);
  ASSERT_EQ(icon->width(), 100);
  EXPECT_EQ(icon->getPixel32(0, 0), 0u);
  EXPECT_EQ(icon->getPixel32(35, 65), 0xFF0000FFu);  // mannequin body
  // The piece is 20 pixels wide and drawn at 0.75, so it covers x 5 to 19 and y 6 to 20, over the
  // mannequin.
  EXPECT_EQ(icon->getPixel32(10, 10), 0xFFFF0000u);  // the head piece, 15 x 15 at (5, 6)
  EXPECT_EQ(icon->getPixel32(25, 34), 0xFF00FF00u);  // mannequin head beyond the piece
  EXPECT_EQ(cache().getGameBmp("kisekaeSkin1001", 0.75)->width(), 15);
  const auto bare = cache().getBodyIconBitmapData(5);  // no such piece: the bare mannequin
  EXPECT_EQ(bare->getPixel32(35, 65), 0xFF0000FFu);
  EXPECT_NE(cache().getHeadIconBitmapData(1), icon);
}

}  // namespace
