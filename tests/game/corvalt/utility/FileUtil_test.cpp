/*
 * Exercises FileUtil against real files in a temporary folder. The fixture builds a fresh root for
 * the running test, points the runtime's application storage at its save subfolder and captures
 * the trace, so a test can check the return value, the disk and the logged message together. Paths
 * handed to FileUtil are relative to save, while the direct filesystem checks start from root.
 * TearDown puts the storage and trace settings back.
 */
#include "game/corvalt/utility/FileUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/app/Trace.h"
#include "runtime/display/Sprite.h"
#include "runtime/fs/File.h"

namespace {

namespace fs = std::filesystem;
using corvalt::FileUtil;

// Storage is root/save and not root itself, so a test can place a file next to the storage folder
// that lies outside it and still goes away with root.
struct FileUtilTest : ::testing::Test {
  void SetUp() override {
    rt::setTraceToStdout(false);
    // The test name in the folder name keeps tests that run at the same time from deleting each
    // other's files.
    root = fs::temp_directory_path() /
           ("corvalt_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an aborted run under the same name would upset the file counts and the
    // missing-file checks.
    fs::remove_all(root);
    fs::create_directories(root / "save");
    rt::File::setApplicationStorageDirectory((root / "save").string());
  }
  void TearDown() override {
    rt::File::setApplicationStorageDirectory("");
    fs::remove_all(root);
    rt::setTraceToStdout(true);
  }
  // Writes below the storage folder without going through FileUtil. The temporary stream closes at
  // the end of its statement, so the text is on disk before the next check.
  void put(const std::string& rel, const std::string& text) {
    fs::create_directories((root / "save" / rel).parent_path());
    std::ofstream(root / "save" / rel) << text;
  }
  fs::path root;
  rt::TraceCapture trace;
};

TEST_F(FileUtilTest, ExistenceListingAndDeletion) {
  put("a.txt", "x");
  put("dir/b.txt", "y");
  EXPECT_EQ(fs::path(FileUtil::storageDirectoryPath()), root / "save");
  EXPECT_TRUE(FileUtil::exists("a.txt"));
  EXPECT_FALSE(FileUtil::isDirectory("a.txt"));
  EXPECT_TRUE(FileUtil::isDirectory("dir"));
  EXPECT_EQ(FileUtil::fileList().size(), 2u);
  // The folder is named relative to storage, but its entries come back as full paths.
  EXPECT_EQ(FileUtil::fileList("dir"),
            (std::vector<std::string>{(root / "save/dir/b.txt").string()}));
  EXPECT_TRUE(FileUtil::fileList("none").empty());

  // Deleting what isn't there counts as success and logs nothing. The empty-trace check has to
  // come before the failing calls below, which add lines.
  EXPECT_TRUE(FileUtil::deleteFile("missing.txt"));
  EXPECT_TRUE(FileUtil::deleteDirectory("missing"));
  EXPECT_TRUE(trace.lines().empty());

  EXPECT_FALSE(FileUtil::deleteDirectory("a.txt"));
  EXPECT_EQ(trace.lines().back(),
            "[FileUtil] <ERROR> deleteDirectory() @ A path is not a directory. path: a.txt");
  // With false a folder that still holds b.txt is refused; the default, used further down, removes
  // the contents too. The refused calls must leave dir and a.txt in place for the final deletions.
  EXPECT_FALSE(FileUtil::deleteDirectory("dir", false));
  EXPECT_TRUE(trace.contains("deleteDirectory() @ Failed to delete directory. path: dir"));
  EXPECT_FALSE(FileUtil::deleteFile("dir"));
  EXPECT_TRUE(trace.contains("deleteFile() @ Failed to delete file. filepath: dir"));
  EXPECT_TRUE(FileUtil::deleteDirectory("dir"));
  EXPECT_TRUE(FileUtil::deleteFile("a.txt"));
  EXPECT_FALSE(fs::exists(root / "save/a.txt"));
  EXPECT_FALSE(fs::exists(root / "save/dir"));
}

TEST_F(FileUtilTest, WritesAndReadsPictures) {
  EXPECT_TRUE(FileUtil::writeFile({'a', 'b'}, "out/t.bin"));
  // Two bytes plus one appended byte make 3; the next write in the default mode replaces the file,
  // leaving 1. The first write also had to create the out folder.
  EXPECT_TRUE(FileUtil::writeFile({'c'}, "out/t.bin", "append"));
  EXPECT_EQ(fs::file_size(root / "save/out/t.bin"), 3u);
  EXPECT_TRUE(FileUtil::writeFile({'z'}, "out/t.bin"));
  EXPECT_EQ(fs::file_size(root / "save/out/t.bin"), 1u);
  // A mode name that isn't known fails instead of falling back to the default.
  EXPECT_FALSE(FileUtil::writeFile({'z'}, "out/t.bin", "update"));

  rt::BitmapData pic(3, 2, true, 0x80FF0000);
  ASSERT_TRUE(FileUtil::writeFile(pic.encodePng(), "p.png"));
  const auto back = FileUtil::readPNG("p.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->getPixel32(2, 1), pic.getPixel32(2, 1));
  EXPECT_EQ(FileUtil::readPNGtoBitmap("p.png")->bitmapData()->height(), 2);
  // The file exists but holds the single byte z, so this is the undecodable case, and it gives
  // null just as the missing file at the end does.
  EXPECT_EQ(FileUtil::readJPG("out/t.bin"), nullptr);

  auto shape = rt::make<rt::Sprite>();
  shape->graphics().beginFill(0x00FF00);
  shape->graphics().drawRect(0, 0, 4, 3);
  // The picture takes its size from what is drawn: a 4 by 3 rectangle gives width 4, and (3, 2) is
  // its last pixel, opaque green.
  ASSERT_TRUE(FileUtil::writePNG(*shape, "shots/s.png"));
  const auto shot = FileUtil::readPNG("shots/s.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 4);
  EXPECT_EQ(shot->getPixel32(3, 2), 0xFF00FF00u);
  EXPECT_FALSE(FileUtil::writePNG(*shape, "../s.png"));
  ASSERT_TRUE(FileUtil::writeJPG(*shape, "shots/s.jpg", 90));
  std::ifstream jpg(root / "save" / "shots" / "s.jpg", std::ios::binary);
  // A JPEG stream starts with the bytes FF D8. get() returns an int from 0 to 255, so 0xFF can't
  // be confused with the end-of-file value -1.
  EXPECT_EQ(jpg.get(), 0xFF);
  EXPECT_EQ(jpg.get(), 0xD8);
  EXPECT_FALSE(FileUtil::writeJPG(*shape, "../s.jpg"));
  // Read back as a picture, as PNG files are.
  const auto photo = FileUtil::readJPG("shots/s.jpg");
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->width(), 4);
  // The shift binds tighter than the mask, so this is the green channel. JPEG is lossy, hence the
  // tolerance of 4.
  EXPECT_NEAR(int(photo->getPixel32(1, 1) >> 8 & 0xFF), 0xFF, 4);
  EXPECT_EQ(FileUtil::readJPGtoBitmap("shots/s.jpg")->bitmapData()->height(), 3);
  EXPECT_EQ(FileUtil::readPNG("missing.png"), nullptr);
}

TEST_F(FileUtilTest, PathsMustStayInsideTheStorageFolder) {
  put("inner/keep.txt", "k");
  // The outside file must really exist: otherwise exists() and readPNG() would fail for its
  // absence and prove nothing about the path check.
  std::ofstream(root / "outside.txt") << "o";
  const std::string outside = (root / "outside.txt").string();
  // Covers a leading parent step, an absolute path and a path that enters a real subfolder before
  // climbing out twice.
  for (const std::string& bad : {std::string("../outside.txt"), outside,
                                 std::string("inner/../../outside.txt"), std::string("")}) {
    EXPECT_FALSE(FileUtil::exists(bad)) << bad;
    EXPECT_FALSE(FileUtil::deleteFile(bad)) << bad;
    EXPECT_FALSE(FileUtil::deleteDirectory(bad)) << bad;
    EXPECT_FALSE(FileUtil::writeFile({'x'}, bad)) << bad;
    EXPECT_EQ(FileUtil::readPNG(bad), nullptr) << bad;
  }
  // An escaped listing would show at least outside.txt and save.
  EXPECT_TRUE(FileUtil::fileList("..").empty());
  EXPECT_TRUE(fs::exists(root / "outside.txt"));
  EXPECT_TRUE(fs::exists(root / "save/inner/keep.txt"));
  // The message quotes the path as the caller gave it, not a resolved one.
  EXPECT_TRUE(
      trace.contains("[FileUtil] <ERROR> deleteFile() @ A path must stay inside the storage "
                     "folder. path: ../outside.txt"));
}

}  // namespace
