// The toffil binary, headless, against toffil-server in process, on a save past the tutorials:
// the player opens photo mode from the header's photo tool, picks a pose, takes the picture and
// shares it; the shared picture is the PNG the share sheet wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/manager/StatusManager.h"
#include "runtime/render/BitmapData.h"
#include "tests/app/AppRun.h"
#include "tests/support/Pixels.h"

namespace {

using testsupport::countNear;

namespace fs = std::filesystem;

struct PhotoRun : toffil_test::AppRun {
  PhotoRun() : AppRun("toffil_photo_", "photo-run-key") {}
};

TEST_F(PhotoRun, PhotoModeTakesThePictureAndSharesIt) {
  ASSERT_NO_FATAL_FAILURE(firstLogin());
  editSave([&](game::StatusManager& sm) {
    pastTutorials(sm);
    sm.isFinishedReview = true;
    sm.todayCameraCount = 0;
  });

  // The day's login bonus and its two notices closed (8.5 s to 10 s); the photo tool's pull
  // button at 11 s, the camera button it slid out (its frame 6) at 12 s, pose 4 at 13 s, the
  // shutter at 14 s, the share dialog's share button at 15.5 s.
  const fs::path script = dir / "photo.json";
  std::ofstream(script) << R"([{"atMs": 3000, "type": "tap", "x": 550, "y": 310},
                               {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
                               {"atMs": 8500, "type": "tap", "x": 260, "y": 810},
                               {"atMs": 9200, "type": "tap", "x": 320, "y": 700},
                               {"atMs": 10000, "type": "tap", "x": 320, "y": 700},)"
                        << tapHeader(11000, "headerUI.photoUI.pullButton")
                        << tapHeader(12000, "headerUI.photoUI.cameraButton", 6) << R"(
                               {"atMs": 13000, "type": "tap", "x": 545, "y": 640},
                               {"atMs": 14000, "type": "tap", "x": 320, "y": 848},
                               {"atMs": 15500, "type": "tap", "x": 450, "y": 890}])";
  const fs::path shot = dir / "photo.png";
  ASSERT_EQ(toffil("--seed 7 --frames 510 --input " + script.string() + " --at-frame 495" +
                   " --screenshot " + shot.string()),
            0)
      << file("stderr.txt");
  keep(shot, "PhotoRun-share");

  // The share sheet wrote the picture: 640 × 420, the logo at its top left, the scenery's sky.
  const fs::path shared = dir / "save" / "shared" / "share-1.png";
  ASSERT_TRUE(fs::exists(shared)) << file("stdout.txt");
  EXPECT_FALSE(fs::exists(dir / "save" / "shared" / "share-2.png"));
  keep(shared, "PhotoRun-picture");
  auto picture = rt::BitmapData::loadPng(shared.string());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 640);
  EXPECT_EQ(picture->height(), 420);
  EXPECT_GT(countNear(*picture, 0xF74865, 30, 30, 200, 75, 30), 3000);
  EXPECT_GT(countNear(*picture, 0xBFE6FF, 0, 0, 640, 100, 30), 20000);

  // The screen behind the sheet: the share dialog still open over photo mode.
  auto screen = loadStage(shot);
  ASSERT_TRUE(screen);
  // Its share button (pink-orange) and the picture inside its frame.
  EXPECT_GT(countNear(*screen, 0xF08A5D, 340, 860, 560, 920, 30), 2000);

  // Sharing suspended the game, which saved the day's picture.
  editSave([&](game::StatusManager& sm) { EXPECT_EQ(sm.todayCameraCount, 1); });
}

}  // namespace
