/*
 * Builds the picture, the message and the bitmap that the player shares. _start maps the share tag
 * to a picture frame and a message, writes the text, and last of all draws the finished picture
 * clip into shareBitmapData. The tag is kept because frameEnd uses it to decide whether the
 * rectangle ad returns. _delete disposes of the bitmap, so the owner must be done with it by then.
 */
#include "game/pop/SharePop.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/MealMC.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Tutility.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MyClickManager.h"
#include "game/system/SysUtil.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/render/BitmapData.h"

namespace game {
namespace {

constexpr const char* kPlaying = "現在プレイ中！";
constexpr const char* kHashtags = "#トフィルー #フワン #カフェフワ";

// The range of valid meal numbers, both ends included.
bool isMeal(std::int32_t n) { return n >= 1 && n <= 108; }

}  // namespace

SharePop::SharePop() {
  setupFrames(7, 11);
  closeButton = find<rt::DisplayObjectContainer>("mc_dialog.closeButton");
  shareButton = find<rt::DisplayObjectContainer>("mc_dialog.shareButton");
  shareText = find<rt::TextField>("mc_dialog.shareText");
  pictureMC = find<rt::MovieClip>("mc_dialog.pictureMC");
  picture = find<rt::MovieClip>("mc_dialog.pictureMC.picture");
  meal = find<MealMC>("mc_dialog.pictureMC.meal");
  if (shareText) shareText->setMouseEnabled(false);
  // The picture and its children take no mouse input; they are there to be looked at and captured.
  if (pictureMC) {
    pictureMC->setMouseEnabled(false);
    pictureMC->setMouseChildren(false);
  }
  if (main && main->myClickManager) {
    if (closeButton)
      main->myClickManager->addEventListener(closeButton,
                                             [this](rt::MouseEvent&) { buttonFlg |= 1; });
    if (shareButton)
      main->myClickManager->addEventListener(shareButton,
                                             [this](rt::MouseEvent&) { buttonFlg |= 2; });
  }
  registerButtons({closeButton, shareButton});
}

std::shared_ptr<SharePop> SharePop::create() {
  return rt::Library::instance().create<SharePop>("SharePop");
}

std::string SharePop::appLink(const std::string& domain, const std::string& scheme) {
  return SysUtil::hostUrl(domain, "/" + scheme);
}

std::string SharePop::shareMessage(const std::string& appName, const std::string& link,
                                   const std::string& message) {
  return appName + "\nアプリ→" + link + "\n" + message + "\n" + kHashtags;
}

void SharePop::_start(std::int32_t tag, std::int32_t no, std::int32_t point) {
  shareTag = tag;
  openCommon();
  if (main && main->adManager) main->adManager->closeRectan();
  if (meal) meal->itemHide();

  // The title and any unknown tag keep these defaults: frame 4 and the "now playing" message.
  std::int32_t frame = 4;
  std::string message = kPlaying;
  Tables* tables = main ? main->dataTables.get() : nullptr;
  switch (tag) {
    case ConstantTag::SHARE_TAG_TITLE:
      break;
    case ConstantTag::SHARE_TAG_NEW_MEAL:
    case ConstantTag::SHARE_TAG_MEAL: {
      frame = 1;
      // A number outside 1 to 108 shows the picture of meal 1 but keeps the default message, so no
      // false meal name is shared. For a valid number without tables the name is empty.
      const std::int32_t shown = isMeal(no) ? no : 1;
      if (meal) meal->changeBmpStdCenter(shown);
      if (isMeal(no)) {
        const std::string name = tables ? tables->getMealName(no) : "";
        message = tag == ConstantTag::SHARE_TAG_NEW_MEAL
                      ? name + "完成！"
                      : "【メニューNo." + std::to_string(no) + "】" + name;
      }
      break;
    }
    case ConstantTag::SHARE_TAG_COOKING_RESULT:
      frame = 2;
      message = "クッキングしたよ！";
      break;
    case ConstantTag::SHARE_TAG_MINIGAME_RESULT:
      frame = 3;
      // A level outside 1 to 4 still gets the delivery frame, with the default message instead of
      // a score.
      if (no >= 1 && no <= 4) {
        message = "デリバリーしたよ！【スコア】" + std::to_string(point) + "ポイント（難易度：" +
                  ConstantTag::MINIGAME_LEVEL_NAME_VEC.at(static_cast<std::size_t>(no)) + "）";
      }
      break;
    default:
      break;
  }
  if (picture) picture->gotoAndStop(frame);

  const std::string text =
      main ? shareMessage(main->appName, appLink(main->domain, main->scheme), message) : message;
  // The text is kept here as well because shareTextValue must return it with its line feeds
  // intact.
  sharedText_ = text;
  if (shareText) shareText->setText(text);

  // The picture clip's origin is its centre.
  if (pictureMC) {
    // The capture comes after the frame, the meal and the text are set, or it would show an
    // earlier state. For a clip of 200 by 100 the rectangle starts at (-100, -50), which puts the
    // whole picture into the bitmap.
    const double w = pictureMC->width();
    const double h = pictureMC->height();
    shareBitmapData = Tutility::mcToBitmapData(*pictureMC, -w / 2, -h / 2, w, h, 1);
  }
}

std::string SharePop::shareTextValue() const { return sharedText_; }

// Works from the tag stored by _start, and brings the ad back for a cooking result alone, if
// sinsaCheck allows it.
void SharePop::frameEnd() {
  if (shareTag == ConstantTag::SHARE_TAG_COOKING_RESULT && main && main->adManager &&
      main->adManager->sinsaCheck())
    main->adManager->showRectan();
  BasePop::frameEnd();
}

// Frees the pixels before dropping the pointer, so another holder of shareBitmapData is left with
// a disposed bitmap. The base class cleans up last, after this class has let go of its own parts.
void SharePop::_delete() {
  if (shareBitmapData) shareBitmapData->dispose();
  shareBitmapData.reset();
  if (meal) meal->_delete();
  meal.reset();
  if (shareText) shareText->setText("");
  sharedText_.clear();
  BasePop::_delete();
}

}  // namespace game
