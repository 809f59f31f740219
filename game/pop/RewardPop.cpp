/*
 * Offers a reward for watching a video or spending an ad-skip ticket. _start turns the reward tag
 * into a text and a picture through offerFor, then shows one of the two buttons depending on the
 * ticket stock. Nothing is paid here: a video's outcome comes in through finishVideo, which can
 * pass the tag on to rewardPopDone.
 */
#include "game/pop/RewardPop.h"

#include "game/Main.h"
#include "game/clips/AdSkipTicketCounterMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/Tutility.h"
#include "game/manager/StatusManager.h"
#include "game/pop/RewardVideo.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "runtime/value/Language.h"

namespace game {

namespace {

// Wraps the text in a font tag, so the result has to go through setHtmlText; it does not escape
// the text.
std::string coloured(const std::string& colour, const std::string& text) {
  return "<font color=\"" + colour + "\">" + text + "</font>";
}
std::string blue(const std::string& text) {
  return coloured(ConstantTag::COLOR_CODE_SKY_BLUE, text);
}
std::string num(double n) { return rt::numberToString(n); }

}  // namespace

RewardPop::RewardPop() {
  setupFrames(7, 12);
  closeButton = bitButton("closeButton", 1);
  adButton = bitButton("adButton", 2);
  adSkipButton = bitButton("adSkipButton", 4);
  registerButtons({closeButton, adButton, adSkipButton});
  image = find<rt::DisplayObjectContainer>("mc_dialog.image");
  // One bitmap replaces whatever the slot held and is kept for the popup's life; _start only
  // changes its data.
  imageBmp = rt::make<rt::Bitmap>();
  if (image) {
    image->removeChildren();
    image->addChild(imageBmp);
  }
  adSkipCounter = find<AdSkipTicketCounterMC>("mc_dialog.adSkipCounter");
  corvalt::McUtil::disableTap(adSkipCounter);
  if (auto t = find<rt::InteractiveObject>("mc_dialog.adButton.okText")) t->setMouseEnabled(false);
  if (auto t = find<rt::InteractiveObject>("mc_dialog.adSkipButton.okText"))
    t->setMouseEnabled(false);
}

std::shared_ptr<RewardPop> RewardPop::create() {
  return rt::Library::instance().create<RewardPop>("RewardPop");
}

// Depends only on its arguments and constants, so the wording can be worked out without an open
// popup. The amounts are for display and have to agree with what is really paid elsewhere.
RewardPop::Offer RewardPop::offerFor(std::int32_t tag, double spec, std::int32_t stages) {
  const std::string tail = " もらえるよ！";
  // Joins the amount's first two parts with a point and colours the third pink.
  auto coins = [&](double amount) {
    const auto parts = Tutility::convertMoneyStyle(amount, true);
    return ConstantTag::ITEM_NAME_COIN + "が" + parts[0] + "." + parts[1] +
           coloured(ConstantTag::COLOR_CODE_PINK, parts[2]) + "もらえるよ！";
  };
  switch (tag) {
    case ConstantTag::REWARD_TAG_GOLD_TICKET:
      return {blue(" 金のチケット") + "が" +
                  blue(' ' + num(ConstantTag::GOLD_COOKING_TICKET_REWARD_VALUE) + "枚") + tail,
              "rewardImageGold"};
    case ConstantTag::REWARD_TAG_RAINBOW_TICKET:
      return {blue(" 虹のチケット") + "が" +
                  blue(' ' + num(ConstantTag::RAIBOW_COOKING_TICKET_REWARD_VALUE) + "枚") + tail,
              "rewardImageRainbow"};
    case ConstantTag::REWARD_TAG_GET_CHANCE_COIN:
      // With a spec of 10 this shows 10 * 3600 = 36000 coins, and the triple offer below shows
      // 108000.
      return {coins(spec * 3600), "rewardImageGetChanceCoin"};
    case ConstantTag::REWARD_TAG_GET_CHANCE_COIN_TRIPLE:
      return {coins(spec * 3600 * 3), "rewardImageGetChanceCoinTriple"};
    case ConstantTag::REWARD_TAG_POINT:
      // The stage count is widened to double before multiplying, so a large product cannot
      // overflow a 32-bit integer.
      return {ConstantTag::ITEM_NAME_POINT + "が" +
                  blue(' ' + num(static_cast<double>(stages) * ConstantTag::POINT_REWARD_BONUS) +
                       "個") +
                  tail,
              "rewardImageGetChancePoint"};
    case ConstantTag::REWARD_TAG_JEWEL:
      return {ConstantTag::ITEM_NAME_JEWEL + "が" +
                  blue(' ' + num(ConstantTag::JEWEL_REWARD_VALUE) + "個") + tail,
              "rewardImageGetChanceJewel"};
    case ConstantTag::REWARD_TAG_COOKING_POINT_DOUBLE:
      return {ConstantTag::ITEM_NAME_POINT + "が" + blue(" 2倍") + tail,
              "rewardImageCookingResult"};
    // An unknown tag gets the common picture and an empty text, which _start takes as a sign to
    // leave the dialog's text alone.
    default:
      return {"", "rewardImageCommon"};
  }
}

void RewardPop::_start(BaseScene* sceneTemp, std::int32_t tag) {
  scene = sceneTemp;
  _rewardTag = tag;
  if (auto t = find<rt::TextField>("mc_dialog.adButton.okText")) t->setText("広告動画\nをみてGET!");
  if (auto t = find<rt::TextField>("mc_dialog.adSkipButton.okText")) t->setText("チケットでGET!");
  auto* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  // Without a status manager the offer is worked out from a spec of 0 and one stage.
  const Offer offer = offerFor(tag, sm ? sm->spec() : 0, sm ? sm->stageSearchMaxId() : 1);
  if (!offer.html.empty())
    if (auto t = find<rt::TextField>("mc_dialog.dialogText")) t->setHtmlText(offer.html);
  if (imageBmp) {
    // Set before the centring below, because the bitmap's width and height come from its current
    // data: a picture 120 wide ends up at x = -60.
    imageBmp->setBitmapData(main && main->bitmapDataMaster
                                ? main->bitmapDataMaster->getGameBmp(offer.picture)
                                : nullptr);
    // Centred on the picture slot, whatever the picture's size.
    imageBmp->setX(-imageBmp->width() / 2);
    imageBmp->setY(-imageBmp->height() / 2);
  }
  // A single ticket is enough to replace the video button, so the player sees one way to pay and
  // not both.
  const bool ticket = sm && sm->totalAdSkipTicket() > 0;
  if (adButton) adButton->setVisible(!ticket);
  if (adSkipButton) adSkipButton->setVisible(ticket);
  openCommon();
}

// The shared helper chooses among three outcomes: the no-ad notice, giving the buttons back, or
// reporting the reward. rewardPopDone is looked up only when the last one runs, so an unset
// callback is skipped.
void RewardPop::finishVideo(const std::string& result) {
  onRewardVideoResult(
      result, showNoAdPop, [this] { enableButtons(); },
      [this] {
        if (rewardPopDone) rewardPopDone(_rewardTag);
      });
}

// The counter does not follow the stock from here; the owner calls this after the number of
// tickets has changed.
void RewardPop::updateAdSkipCounter() {
  if (adSkipCounter) adSkipCounter->updateTicketNumText();
}

// Drops the borrowed scene pointer and both callbacks first, so a video result arriving later has
// no scene code left to call. The counter gets its own _delete before its pointer is released, and
// the base class cleans up last.
void RewardPop::_delete() {
  scene = nullptr;
  showNoAdPop = nullptr;
  rewardPopDone = nullptr;
  if (adSkipCounter) adSkipCounter->_delete();
  adSkipCounter.reset();
  // The picture is the cache's: detached, never freed here.
  if (imageBmp) {
    imageBmp->setBitmapData(nullptr);
    if (imageBmp->parent()) imageBmp->parent()->removeChild(imageBmp.get());
  }
  imageBmp.reset();
  closeButton.reset();
  adButton.reset();
  adSkipButton.reset();
  image.reset();
  BasePop::_delete();
}

}  // namespace game
