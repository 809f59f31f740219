/*
 * Turns an item number, a reward tag and an amount into a short notice. _start asks textsFor for
 * the sentence and the amount style, fills the texts and the icon, and then opens the window, so
 * the content is in place before it appears. The two tags are kept for the owner to read back
 * later.
 */
#include "game/pop/ItemGetPop.h"

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/value/Language.h"

namespace game {

namespace {

// Endings put after an item's name; the ticket messages that need other wording are written out
// whole in textsFor.
const std::string GOT = "を手に入れました！";
const std::string RECEIVED = "を受け取りました。";
const std::string DOUBLED = "が2倍になりました！";

}  // namespace

ItemGetPop::ItemGetPop() {
  setupFrames(7, 12);
  closeButton = bitButton("closeButton", 1);
  registerButtons({closeButton});
  element = find<KisekaeContainerElementMC>("mc_dialog.element");
  corvalt::McUtil::disableTap(find<rt::DisplayObjectContainer>("mc_dialog.base"));
}

std::shared_ptr<ItemGetPop> ItemGetPop::create() {
  return rt::Library::instance().create<ItemGetPop>("ItemGetPop");
}

// Depends on nothing but its two arguments. Leaving out the second value of the result means
// coinStyle false, so only the two coin items get the coin display.
ItemGetPop::Texts ItemGetPop::textsFor(std::int32_t itemTag, std::int32_t rewardTag) {
  switch (itemTag) {
    case ConstantTag::ITEM_COIN_NO:
      return {ConstantTag::ITEM_NAME_COIN + GOT, true};
    case ConstantTag::ITEM_A_LOT_COIN_NO:
      // The reward tag matters for this coin item and the jewels only: a doubled idle bonus says
      // the coins were doubled, any other tag says they were obtained.
      return {ConstantTag::ITEM_NAME_COIN +
                  (rewardTag == ConstantTag::REWARD_TAG_HOUCHI_COIN_DOUBLE ? DOUBLED : GOT),
              true};
    case ConstantTag::ITEM_POINT_NO:
    case ConstantTag::ITEM_A_LOT_POINT_NO:
      return {ConstantTag::ITEM_NAME_POINT + GOT};
    case ConstantTag::ITEM_JEWEL_NO:
    case ConstantTag::ITEM_A_LOT_JEWEL_NO:
      return {ConstantTag::ITEM_NAME_JEWEL +
              (rewardTag == ConstantTag::REWARD_JEWEL_NEWS ? RECEIVED : GOT)};
    case ConstantTag::ITEM_NORMAL_COOKING_TICKET_NO:
      return {"ノーマルチケットが回復しました！"};
    case ConstantTag::ITEM_GOLD_TICKET_NO:
      return {"金のチケットを手に入れました！"};
    case ConstantTag::ITEM_RAINBOW_TICKET_NO:
      return {"虹のチケットを手に入れました！"};
    case ConstantTag::ITEM_CAPSULE_TICKET_NO:
      return {ConstantTag::ITEM_NAME_CAPSULE_TICKET + GOT};
    default:
      // No caller passes another item; the icon and amount still show.
      return {};
  }
}

void ItemGetPop::_start(std::int32_t rewardtagTemp, std::int32_t itemTagTemp,
                        std::int32_t rewardValueInt, double rewardValueNumber, bool isSE) {
  _rewardTag = rewardtagTemp;
  _itemTag = itemTagTemp;
  const Texts texts = textsFor(itemTagTemp, rewardtagTemp);
  if (auto text = find<rt::TextField>("mc_dialog.dialogText")) text->setText(texts.message);
  if (auto amount = find<rt::TextField>("mc_dialog.itemPrmText")) {
    // The style decides which of the two amounts is read, so a coin reward must come in
    // rewardValueNumber; the integer is ignored for it. Any other item with an integer of 3 shows
    // "×3".
    if (texts.coinStyle) {
      amount->setHtmlText(MainScene::moneyHtml(rewardValueNumber));
    } else {
      amount->setText("×" + rt::numberToString(rewardValueInt));
    }
  }
  // This money sound does not depend on isSE, so a doubled bonus still plays it when the caller
  // turns the closing se_happy off.
  if (itemTagTemp == ConstantTag::ITEM_A_LOT_COIN_NO &&
      rewardtagTemp == ConstantTag::REWARD_TAG_HOUCHI_COIN_DOUBLE)
    playSE("se_money");
  if (element) element->changeElementBmp(itemTagTemp, 0, 0, 0, false, false, false, false, "item");
  openCommon(false);
  if (isSE) playSE("se_happy");
}

void ItemGetPop::_delete() {
  // The icon element gets its own _delete before the reference goes, and the base class is cleaned
  // up last.
  if (element) element->_delete();
  element.reset();
  closeButton.reset();
  BasePop::_delete();
}

}  // namespace game
