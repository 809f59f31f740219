// Photo mode tapped by its controls on the main screen: the header's photo tool, the six
// characters in the player's dress-up, the poses, the picture and what it holds, its share
// dialog and the share sheet, the day's camera challenge, and the hidden-interface overlay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/AreaMC.h"
#include "game/clips/character/CharacterBase.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/master/UniformDataMaster.h"
#include "game/pop/CameraPop.h"
#include "game/pop/CameraSharePop.h"
#include "game/pop/UiHiddenPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/GroupMCScroll.h"
#include "game/system/MainShori.h"
#include "game/system/MyShare.h"
#include "game/system/TextCover.h"
#include "game/system/MySoundManager.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "runtime/ext/ShareSheet.h"
#include "runtime/render/BitmapData.h"
#include "tests/game/mainscene/MainSceneEnv.h"
#include "tests/support/Pixels.h"

namespace {

using testsupport::countNear;

using game::CameraPop;
using game::CameraSharePop;
using game::CharacterBase;
using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

constexpr const char* kApp = "トフィルー　～ぽかぽかカフェ日和だね！～";

struct PhotoTest : ::testing::Test {
  MainSceneEnv e;
  MainScene* scene = nullptr;
  std::shared_ptr<CameraPop> camera;

  PhotoTest() {
    e.env.main->domain = "game.example.jp";
    // The sounds the dialogs and the screen play are part of what is checked.
    e.env.main->soundMaster = std::make_shared<game::SoundMaster>(e.env.main.get());
    rt::ShareSheet::service().reset();
  }
  ~PhotoTest() override {
    if (e.env.main) e.env.main->mainShori.reset();
    rt::ShareSheet::service().reset();
  }
  void start() {
    e.preset(Preset::AllOpen);
    scene = &e.start();
    e.pastOpening();
  }
  void tap(const std::shared_ptr<rt::DisplayObject>& target, int frames = 1) {
    e.tapOn(target);
    e.frames(frames);
  }
  // A button of the photo tool.
  void tapTool(const std::string& name, int frames = 1) {
    tap(scene->get<rt::DisplayObject>("headerUI.photoUI." + name), frames);
  }
  // The pull button slides the camera and UI-off buttons out.
  void pullOut() { tap(scene->get<rt::DisplayObject>("headerUI.photoUI.pullButton"), 6); }
  void openCamera() {
    pullOut();
    tapTool("cameraButton");
    camera = std::dynamic_pointer_cast<CameraPop>(scene->pop(MainScene::SLOT_CAMERA));
    if (!camera) throw std::logic_error("photo mode did not open");
    e.frames(4);
  }
  std::shared_ptr<CameraSharePop> sharePop() const {
    return std::dynamic_pointer_cast<CameraSharePop>(scene->pop(MainScene::SLOT_CAMERA_SHARE));
  }
  bool playing(const std::string& name) {
    auto se = e.env.main->soundMaster->sm->se(name);
    return se && se->isPlay();
  }
  std::vector<std::int32_t> faces() const {
    return {camera->pauseNos.begin() + 1, camera->pauseNos.end()};
  }
};

TEST_F(PhotoTest, TheCameraButtonOpensPhotoModeWithTheSixInTheirDressUp) {
  auto& s = e.sm();
  s.kisekaeSkinHeadSelectedList = {0, 5, 0, 0};
  s.kisekaeSkinBodySelectedList = {0, 7, 8, 0};
  s.setUniformSelectedId(2);
  start();
  // Photo mode waits for the tool to slide out: before that the camera button is hidden.
  EXPECT_FALSE(scene->get<rt::DisplayObject>("headerUI.photoUI.cameraButton")->visible());
  openCamera();
  EXPECT_TRUE(camera->isOpen());
  EXPECT_EQ(camera->parent(), scene);
  // Below the marker layer, above the floor and the header.
  EXPECT_LT(scene->getChildIndex(camera.get()), scene->getChildIndex(scene->popDummyLayer.get()));
  e.shot("camera");

  auto& bmd = *e.env.main->bitmapDataMaster;
  const auto uniform = e.env.main->dataTables->uniformDataMaster->getData(2);
  ASSERT_TRUE(uniform);
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    const auto& c = camera->characters[i];
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name(), "mainCharacter" + std::to_string(i));
    EXPECT_EQ(c->dispCharacterType(), i);
    // Characters 1, 2 and 4 face right, the others left.
    const bool right = i == 1 || i == 2 || i == 4;
    EXPECT_EQ(c->direction, right ? game::ConstantTag::CHARACTER_DIRECTION_RIGHT
                                  : game::ConstantTag::CHARACTER_DIRECTION_LEFT);
    EXPECT_EQ(c->characterMC->scaleX() < 0, right);
    EXPECT_EQ(camera->pauseNos[i], 1);
    const auto skin = [&](int id) {
      return bmd.getGameBmp(game::ConstantTag::BMP_KISEKAE_SKIN + std::to_string(id));
    };
    if (i == 1) {
      EXPECT_EQ(c->headBitmaps[1]->bitmapData(), skin(1005));
      EXPECT_EQ(c->bodyBitmaps[1]->bitmapData(), skin(2007));
      EXPECT_EQ(c->bodyBitmaps[2]->bitmapData(), skin(2008));
      EXPECT_FALSE(c->bodyBitmaps[3]->bitmapData());
    } else {
      const int head = uniform->getKisekaeID(i, game::ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD);
      ASSERT_GT(head, 0);
      EXPECT_EQ(c->headBitmaps[1]->bitmapData(), skin(head));
      EXPECT_TRUE(c->kisekaeHead->visible());
    }
  }
  EXPECT_FALSE(camera->logo->visible());
  EXPECT_FALSE(camera->copywriter->visible());
  EXPECT_TRUE(camera->pint->visible());
  EXPECT_FALSE(camera->backGround->mouseEnabled());

  // A second tap on the camera button keeps the one dialog.
  tapTool("cameraButton");
  EXPECT_EQ(scene->pop(MainScene::SLOT_CAMERA), camera);

  // The cloud strip drifts left one pixel a frame and jumps back by its period.
  camera->loopCloud->setX(-590);
  e.frames(2);
  EXPECT_DOUBLE_EQ(camera->loopCloud->x(), -592 + 592);
  e.frames(1);
  EXPECT_DOUBLE_EQ(camera->loopCloud->x(), -1);
}

TEST_F(PhotoTest, TheSlidOutToolLeavesTheCafesTextsToBeReadWhole) {
  start();
  pullOut();
  e.frames(10);
  e.shot("photoTool");
  ASSERT_TRUE(scene->get<rt::DisplayObject>("headerUI.photoUI.cameraButton")->visible());
  rt::Stage& stage = *e.env.main->stage();
  std::string hidden;
  for (const auto& h : game::hiddenTexts(stage, stage.displayRect()))
    hidden += "  " + game::describe(h) + "\n";
  EXPECT_TRUE(hidden.empty()) << "texts seen in part:\n" << hidden;
}

TEST_F(PhotoTest, PoseButtonsGiveEveryoneTheirFaceAndTheLastPressOfAFrameWins) {
  start();
  openCamera();
  const int expected[] = {0, 1, 2, 3, 5, 6, 7, 8};
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    tap(camera->changePoseButtons[n]);
    EXPECT_EQ(faces(), std::vector<std::int32_t>(6, expected[n]));
    EXPECT_TRUE(playing("se_electronic_tap"));
    EXPECT_EQ(camera->pauseButtonFlg, 0);
  }
  // Face 6 (pose 5) shows on the main character's eyes and mouth as the face table has it.
  EXPECT_EQ(CameraPop::getPauseNo(0), 0);
  EXPECT_EQ(CameraPop::getPauseNo(8), 0);

  // Two presses before the next frame: the later one is the pose.
  e.frames(10);
  e.tapOn(camera->changePoseButtons[2]);
  e.tapOn(camera->changePoseButtons[5]);
  EXPECT_EQ(faces(), std::vector<std::int32_t>(6, 8)) << "nothing applies before the frame";
  e.frames(1);
  EXPECT_EQ(faces(), std::vector<std::int32_t>(6, 6));
  // No press, no change and no sound.
  e.frames(12);
  EXPECT_FALSE(playing("se_electronic_tap"));
  EXPECT_EQ(faces(), std::vector<std::int32_t>(6, 6));
}

TEST_F(PhotoTest, TheRandomPoseGivesEachItsOwnOfTheOfferedFaces) {
  start();
  openCamera();
  const std::set<std::int32_t> offered{1, 2, 3, 5, 6, 7, 8};
  std::set<std::int32_t> seen;
  bool mixed = false;
  for (int round = 0; round < 8; ++round) {
    tap(camera->changePoseButtons[8]);
    const auto f = faces();
    for (auto v : f) {
      EXPECT_TRUE(offered.count(v)) << v;
      seen.insert(v);
    }
    mixed = mixed || std::set<std::int32_t>(f.begin(), f.end()).size() > 1;
  }
  EXPECT_TRUE(mixed) << "each character rolls its own pose";
  EXPECT_GE(seen.size(), 4u);
}

TEST_F(PhotoTest, TheShutterTakesTheStripWithLogoAndCreditButNoFocusFrameOrShutter) {
  start();
  openCamera();
  tap(camera->changePoseButtons[3]);
  // Some ear turned, some body stretched, as the idle animation leaves them.
  auto& c1 = *camera->characters[1];
  c1.characterMC->setScaleY(1.04);
  c1.parts[game::ConstantTag::CHARACTER_PARTS_EAR_LEFT]->setRotation(-3.6);

  // What the view looks like without the shutter's preparation: the focus frame is in the strip.
  const auto plain = MainScene::drawPhoto(*camera);
  EXPECT_GT(countNear(*plain, 0xFFFFFF, 15, 150, 26, 350), 150);

  tap(camera->shareButton);
  EXPECT_TRUE(playing("se_camera"));
  auto share = sharePop();
  ASSERT_TRUE(share);
  const auto& pic = share->shareBitmapData;
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width(), 640);
  EXPECT_EQ(pic->height(), 420);
  EXPECT_FALSE(pic->transparent());
  // The focus frame's left edge (x 20) is gone, the sky shows there; the logo is at the top
  // left and the credit line along the bottom right.
  EXPECT_EQ(countNear(*pic, 0xFFFFFF, 15, 150, 26, 350), 0);
  EXPECT_GT(countNear(*pic, 0xBFE6FF, 15, 150, 26, 350), 1000);
  EXPECT_GT(countNear(*pic, 0xF74865, 30, 30, 200, 75), 3000);
  EXPECT_EQ(countNear(*plain, 0xF74865, 30, 30, 200, 75), 0);
  EXPECT_GT(countNear(*pic, 0x5A3020, 420, 394, 630, 420), 20);
  EXPECT_EQ(countNear(*plain, 0x5A3020, 420, 394, 630, 420), 0);
  // The shutter (below the strip) never is: the picture's last rows are the grass.
  EXPECT_EQ(countNear(*pic, 0xF74865, 0, 400, 640, 420), 0);

  // Everyone was held in the photo pose and the view is back as it was.
  EXPECT_DOUBLE_EQ(c1.characterMC->scaleY(), 1);
  EXPECT_DOUBLE_EQ(c1.parts[game::ConstantTag::CHARACTER_PARTS_EAR_LEFT]->rotation(), 0);
  EXPECT_TRUE(camera->pint->visible());
  EXPECT_TRUE(camera->shareButton->visible());
  EXPECT_FALSE(camera->logo->visible());
  EXPECT_FALSE(camera->copywriter->visible());
  EXPECT_EQ(faces(), std::vector<std::int32_t>(6, 3));

  // The dialog shows the picture itself, centred in its frame and smoothed.
  e.frames(8);
  EXPECT_TRUE(share->isOpen());
  EXPECT_EQ(share->photo->bitmapData(), pic);
  EXPECT_TRUE(share->photo->smoothing());
  EXPECT_DOUBLE_EQ(share->photo->x(), -320);
  EXPECT_DOUBLE_EQ(share->photo->y(), -210);
  e.shot("cameraShare");
}

TEST_F(PhotoTest, TheShareSendsTheMessageAndPictureAndTheDialogStaysUntilClosed) {
  start();
  e.env.main->mainShori = std::make_shared<game::MainShori>();
  e.env.main->mainShori->share = std::make_shared<game::MyShare>();
  auto& sheet = rt::ShareSheet::service();
  int saved = 0;
  // Where the desktop keeps a shared picture: the save folder's shared/.
  auto file = [](int n) {
    return "/home/player/.local/share/toffil/shared/share-" + std::to_string(n) + ".png";
  };
  sheet.imageWriter = [&](const std::vector<std::uint8_t>&) { return file(++saved); };
  openCamera();
  tap(camera->shareButton, 9);
  auto share = sharePop();
  ASSERT_TRUE(share);
  const std::string text = std::string(kApp) +
                           "\nアプリ→https://game.example.jp/zq-toffil\n"
                           "みんなで記念撮影したよ！\n#トフィルー #フワン #カフェフワ";
  EXPECT_EQ(share->shareTextValue(), text);
  std::string shown = share->shareText->text();
  for (auto& ch : shown)
    if (ch == '\r') ch = '\n';
  EXPECT_EQ(shown, text);
  EXPECT_FALSE(share->shareText->mouseEnabled());

  auto note = share->get<rt::TextField>("mc_dialog.savedText");
  EXPECT_EQ(note->text(), "");
  for (int round = 1; round <= 2; ++round) {
    tap(share->shareButton, 2);
    EXPECT_EQ(note->text(), "画像を保存しました\r" + file(round))
        << "the dialog says where it went";
    ASSERT_EQ(sheet.requests().size(), static_cast<std::size_t>(round));
    const auto& req = sheet.requests().back();
    EXPECT_EQ(req.text, text);
    EXPECT_TRUE(req.url.empty());
    ASSERT_TRUE(req.png);
    auto png = rt::BitmapData::decodePng(*req.png);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 640);
    EXPECT_EQ(png->height(), 420);
    EXPECT_TRUE(share->isOpen()) << "sharing leaves the dialog open";
  }
  e.shot("cameraSharePop-saved");

  const auto picture = share->shareBitmapData;
  auto shareRaw = share.get();
  tap(share->closeButton, 14);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_CAMERA_SHARE));
  EXPECT_FALSE(shareRaw->parent());
  // Released with the dialog; photo mode stays under it.
  EXPECT_TRUE(picture->disposed());
  EXPECT_TRUE(camera->isOpen());
}

TEST_F(PhotoTest, APictureCountsTheDayOnceAndAShutterOverAnOpenShareOpensNothing) {
  start();
  auto& s = e.sm();
  s.todayCameraCount = 0;
  openCamera();
  tap(camera->shareButton, 9);
  EXPECT_EQ(s.todayCameraCount, 1);
  auto first = sharePop();
  ASSERT_TRUE(first);
  const auto firstPicture = first->shareBitmapData;

  // The same day again: no second count.
  e.frames(12);
  camera->buttonFlg |= 2;
  e.frames(1);
  EXPECT_EQ(s.todayCameraCount, 1);
  EXPECT_TRUE(playing("se_camera"));
  EXPECT_EQ(sharePop(), first);
  EXPECT_EQ(first->shareBitmapData, firstPicture);

  // As after a day change: the shutter over the open dialog still counts.
  s.todayCameraCount = 0;
  camera->buttonFlg |= 2;
  e.frames(1);
  EXPECT_EQ(s.todayCameraCount, 1);
  EXPECT_EQ(sharePop(), first);
}

TEST_F(PhotoTest, ClosingPhotoModeRefreshesTheChallengeMarkAndReleasesTheSix) {
  start();
  auto& s = e.sm();
  openCamera();
  auto notice = scene->get<rt::DisplayObject>("headerUI.challengeButton.notice");
  // A prize became due while photo mode was open (the day's picture, say).
  notice->setVisible(false);
  s.existsCanReceiveRewardDaily = true;
  auto characters = camera->characters;
  auto cameraRaw = camera.get();
  tap(camera->closeButton);
  EXPECT_TRUE(notice->visible());
  e.frames(4);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_CAMERA));
  EXPECT_FALSE(cameraRaw->parent());
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(characters[i]->eye) << i;
  // And it opens again afresh.
  tapTool("cameraButton", 5);
  ASSERT_TRUE(scene->pop(MainScene::SLOT_CAMERA));
  EXPECT_NE(scene->pop(MainScene::SLOT_CAMERA).get(), cameraRaw);
}

TEST_F(PhotoTest, TheUiOffButtonHidesHeaderAndFooterUntilATapAnywhere) {
  start();
  auto& ads = e.ads();
  ads.showFooter();
  ASSERT_TRUE(ads.isShownFooter());
  pullOut();
  auto pull = scene->get<rt::MovieClip>("headerUI.photoUI.pullButton");
  EXPECT_EQ(pull->currentFrame(), 2);
  tapTool("uiOffButton");
  auto overlay =
      std::dynamic_pointer_cast<game::UiHiddenPop>(scene->pop(MainScene::SLOT_UI_HIDDEN));
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(playing("se_button"));
  for (auto* part : {static_cast<rt::DisplayObject*>(scene->headerTop.get()),
                     static_cast<rt::DisplayObject*>(scene->headerUI.get()),
                     static_cast<rt::DisplayObject*>(scene->footerMC.get()),
                     static_cast<rt::DisplayObject*>(scene->footerBase.get())})
    EXPECT_FALSE(part->visible());
  EXPECT_FALSE(ads.isShownFooter());
  e.frames(5);
  e.shot("uiHidden");

  // Anywhere on the screen, the cafe floor or where the header was.
  e.env.driver.tap(120, 90);
  e.env.driver.advanceMs(2);
  e.frames(1);
  EXPECT_TRUE(scene->headerTop->visible());
  EXPECT_TRUE(scene->headerUI->visible());
  EXPECT_TRUE(scene->footerMC->visible());
  EXPECT_TRUE(scene->footerBase->visible());
  EXPECT_TRUE(ads.isShownFooter());
  e.frames(5);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_UI_HIDDEN));
  // The photo tool kept its state.
  EXPECT_EQ(pull->currentFrame(), 2);
  EXPECT_TRUE(scene->get<rt::DisplayObject>("headerUI.photoUI.uiOffButton")->visible());
}

TEST_F(PhotoTest, HidingTheInterfaceStopsTheFloorsCoasting) {
  start();
  // A flick up the floor: it goes on coasting after the release.
  e.env.driver.pointerDown(320, 760);
  for (int y = 730; y >= 520; y -= 30) {
    e.env.driver.advanceMs(10);
    e.env.driver.pointerMove(320, y);
  }
  e.env.driver.pointerUp(320, 520);
  e.frames(1);
  ASSERT_TRUE(scene->groupMCScroll->isMoving());
  scene->buttonFlg = MainScene::BUTTON_UI_OFF;
  e.frames(1);
  ASSERT_TRUE(scene->pop(MainScene::SLOT_UI_HIDDEN));
  EXPECT_FALSE(scene->groupMCScroll->isMoving());
  const double y = scene->areaMC->y();
  e.frames(3);
  EXPECT_DOUBLE_EQ(scene->areaMC->y(), y);
}

TEST_F(PhotoTest, WithoutAdsTheOverlaysCloseBringsNoBannerBack) {
  e.env.main->so->data.set("System.NoAds", rt::Value(true));
  start();
  auto& ads = e.ads();
  pullOut();
  tapTool("uiOffButton", 6);
  auto overlay = scene->pop(MainScene::SLOT_UI_HIDDEN);
  ASSERT_TRUE(overlay);
  // A press shows nothing on the overlay: the cafe stays as it is looked at.
  e.env.driver.pointerDown(320, 500);
  EXPECT_DOUBLE_EQ(overlay->mc->colorTransform().redMultiplier, 1);
  e.env.driver.pointerUp(320, 500);
  e.env.driver.advanceMs(2);
  e.frames(1);
  EXPECT_TRUE(scene->footerMC->visible());
  EXPECT_FALSE(ads.isShownFooter());
}

}  // namespace
