/*
 * The constructor wires the parts once, and initSelect can then fill the same row again and again.
 * It looks up the record by type and id, has prizeOf and progressOf turn it into amounts and
 * texts, and ends in one of three states: in progress, ready to receive or received. The tap
 * handler only sets a bit in buttonFlg; the rewardPop fields hold what the owner needs to show and
 * grant nothing themselves.
 */
#include "game/clips/challenge/ChallengeSelect.h"

#include <algorithm>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/common/MyUtil.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/master/ChallengeDataMaster.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/render/BitmapData.h"

namespace game {

using corvalt::McUtil;

namespace {

bool listHas(const std::vector<std::int32_t>& list, std::int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Uses the size of the picture data, and leaves the position alone when there is no picture.
void centre(rt::Bitmap& bmp) {
  if (const auto& data = bmp.bitmapData()) {
    bmp.setX(-data->width() / 2.0);
    bmp.setY(-data->height() / 2.0);
  }
}

}  // namespace

ChallengeSelect::ChallengeSelect() : main(Main::getInstance()) {
  body = find<rt::MovieClip>("mc");
  receiveButton = find<rt::MovieClip>("mc.receiveButton");
  complete = find<rt::MovieClip>("complete");
  if (receiveButton && main && main->myClickManager)
    main->myClickManager->addEventListener(receiveButton,
                                           [this](rt::MouseEvent&) { buttonFlg |= 1; });
  // These two holders stay for the life of the row; initSelect only swaps their pictures. The
  // icon's placed artwork is removed, while the prize keeps its own children beneath the bitmap.
  prizeBmp = rt::make<rt::Bitmap>();
  iconBmp = rt::make<rt::Bitmap>();
  if (auto icon = find<rt::DisplayObjectContainer>("mc.icon")) {
    icon->removeChildren();
    icon->addChild(iconBmp);
  }
  if (auto prize = find<rt::DisplayObjectContainer>("mc.prize")) prize->addChild(prizeBmp);
  // The full width has to be read here, because initSelect later overwrites the meter's width with
  // the progress.
  if (auto meter = find<rt::DisplayObject>("mc.gauge.meter")) meterWidth = meter->width();
  if (receiveButton) receiveButton->setVisible(false);
  if (auto text = find<rt::TextField>("mc.disp.descriptionText")) {
    text->setText("");
    // Lets the field's height follow its text, which initSelect relies on to centre one or two
    // lines.
    text->setAutoSize(rt::TextFieldAutoSize::LEFT);
  }
  for (const char* part : {"mc.prize", "mc.gauge", "mc.icon", "mc.tag"})
    McUtil::disableTap(find<rt::DisplayObjectContainer>(part));
}

std::shared_ptr<ChallengeSelect> ChallengeSelect::create() {
  return rt::Library::instance().create<ChallengeSelect>("ChallengeSelect");
}

// Counted prizes fill valueInt, coins fill valueNumber instead. A coin value is in minutes of
// income: 10 at a spec of 2 gives 2 * 10 * 60 = 1200 and the text "×10分". Points grow with the
// stages: 3 over 5 stages is 15, just enough for the larger icon. An unknown code gives item 0 and
// no text.
ChallengeSelect::Prize ChallengeSelect::prizeOf(const std::string& code, std::int32_t value,
                                                double spec, std::int32_t stages) {
  const std::string times = "×" + std::to_string(value);
  if (code == "jewel")
    return {value >= 50 ? ConstantTag::ITEM_A_LOT_JEWEL_NO : ConstantTag::ITEM_JEWEL_NO, value, 0,
            times};
  if (code == "goldTicket") return {ConstantTag::ITEM_GOLD_TICKET_NO, value, 0, times};
  if (code == "rainbowTicket") return {ConstantTag::ITEM_RAINBOW_TICKET_NO, value, 0, times};
  if (code == "capsuleTicket") return {ConstantTag::ITEM_CAPSULE_TICKET_NO, value, 0, times};
  if (code == "coin")
    return {value >= 10 ? ConstantTag::ITEM_A_LOT_COIN_NO : ConstantTag::ITEM_COIN_NO, 0,
            spec * value * 60, times + "分"};
  if (code == "point") {
    const std::int32_t amount = value * stages;
    return {amount >= 15 ? ConstantTag::ITEM_A_LOT_POINT_NO : ConstantTag::ITEM_POINT_NO, amount, 0,
            "×" + std::to_string(amount)};
  }
  return {};
}

// Only the first four categories choose between today's and total counters; "complete", "combo",
// "camera" and "pointTap" use today's whatever daily says. For "story" the target is a stage id,
// not an amount, so it is replaced by 1 and the count is 0 or 1. An unknown category has no
// description and a count of 0.
ChallengeSelect::Progress ChallengeSelect::progressOf(const StatusManager& sm, const std::string& c,
                                                      bool daily, std::int32_t target) {
  const std::string n = std::to_string(target);
  if (c == "cooking")
    return {"クッキングでメニューを" + n + "個つくろう",
            daily ? sm.todayCookingCount : sm.totalCookingCount, target};
  if (c == "miniGame")
    return {"デリバリーを" + n + "回しよう", daily ? sm.todayMiniGameCount : sm.totalMiniGameCount,
            target};
  if (c == "getChance")
    return {"プレミアムショップのゲットチャンスで\n報酬を" + n + "回受け取ろう",
            daily ? sm.todayGetChanceCount : sm.totalGetChanceCount, target};
  if (c == "kuji")
    return {"フワポンを" + n + "回まわそう", daily ? sm.todayKujiPlayCount : sm.totalKujiPlayCount,
            target};
  if (c == "story") return {"次の設備を購入しよう", sm.isUnlockedStage(target) ? 1 : 0, 1};
  if (c == "complete") return {"デイリーをすべて達成しよう", sm.todayDailyClearedCount(), target};
  if (c == "combo") return {"クッキングで" + n + "コンボしよう", sm.todayComboCount, target};
  if (c == "camera") return {"カメラで" + n + "回撮影しよう", sm.todayCameraCount, target};
  if (c == "pointTap")
    return {"カフェで" + n + "回ハッピーコインを拾おう", sm.todayPointTapCount, target};
  return {"", 0, target};
}

void ChallengeSelect::initSelect(std::int32_t type, std::int32_t id) {
  // A row may still carry the state of an earlier record, so taps, button, mark and reward go back
  // to neutral before the lookup. With no record the method stops after that, leaving a row that
  // cannot be tapped.
  isTap = false;
  McUtil::disableTap(this);
  if (receiveButton) receiveButton->setVisible(false);
  if (complete) complete->setVisible(false);
  auto prize = find<rt::DisplayObject>("mc.prize");
  if (prize) prize->setVisible(true);
  rewardPopPrizeItemType = 0;
  rewardPopPrizeValueInt = 0;
  rewardPopPrizeValueNumber = 0;
  dispChallengeType = type;
  dispChallengeId = id;
  auto* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  auto* master = main && main->dataTables ? main->dataTables->challengeDataMaster.get() : nullptr;
  const auto data = master ? master->getData(type, id) : nullptr;
  if (!sm || !data) return;
  categoryCode = data->categoryCode();
  dispPrizeType = data->prizeCode();
  dispPrizeValue = data->prizeValue();

  const Prize p = prizeOf(dispPrizeType, dispPrizeValue, sm->spec(), sm->stageSearchMaxId());
  rewardPopPrizeItemType = p.item;
  rewardPopPrizeValueInt = p.valueInt;
  rewardPopPrizeValueNumber = p.valueNumber;
  auto* bmps = main->bitmapDataMaster.get();
  prizeBmp->setBitmapData(bmps ? bmps->getGameBmp("item" + std::to_string(p.item), 0.8) : nullptr);
  centre(*prizeBmp);

  const bool daily = type == ConstantTag::CHALLENGE_TYPE_DAILY;
  const Progress g = progressOf(*sm, categoryCode, daily, data->mokuhyoValue());
  if (auto text = find<rt::TextField>("mc.disp.descriptionText")) {
    text->setText(g.description);
    // Measured after setText, since the height depends on the new text.
    text->setY(-text->height() / 2);
  }
  iconBmp->setBitmapData(bmps ? bmps->getGameBmp("challenge_icon_" + categoryCode) : nullptr);
  centre(*iconBmp);

  auto tag = find<rt::MovieClip>("mc.tag");
  auto tagText = find<rt::TextField>("mc.tag.tagText");
  // Daily is tested first, so a daily row gets frame 1 whatever its category; of the rest, "story"
  // takes 3 and the others 2.
  if (tag) tag->gotoAndStop(daily ? 1 : categoryCode == "story" ? 3 : 2);
  if (tagText)
    tagText->setText(daily ? "デイリー" : categoryCode == "story" ? "ストーリー" : "実績");
  if (auto t = find<rt::TextField>("mc.gauge.totalText")) t->setText(std::to_string(g.target));
  // A daily count stops at its target, so 12 of 10 shows 10, while an achievement shows the full
  // 12.
  if (auto t = find<rt::TextField>("mc.gauge.cuttentText"))
    t->setText(std::to_string(daily ? std::min(g.current, g.target) : g.current));

  auto meter = find<rt::DisplayObject>("mc.gauge.meter");
  auto prizeText = find<rt::TextField>("mc.prizeNumText");
  // A target of 0 is reached at once, even with a count of 0.
  if (g.current >= g.target) {
    if (meter) meter->setWidth(meterWidth);
    // Daily and achievement ids are kept in separate lists, so the type decides which one is
    // searched for the id.
    const bool received =
        listHas(daily ? sm->todayDailyReceivedNos : sm->achievementReceivedNos, id);
    if (!received) {
      // The only state that turns taps back on; isTap tells the owner the same.
      isTap = true;
      McUtil::enableTap(this);
      if (body) MyUtil::meidoChange(*body, 0);
      if (receiveButton) receiveButton->setVisible(true);
      if (prizeText) prizeText->setText(p.text);
    } else {
      // Dims the row. The other two states set 0, which undoes the dimming when a received row is
      // filled again.
      if (body) MyUtil::meidoChange(*body, -0.5);
      if (prize) prize->setVisible(false);
      if (complete) complete->setVisible(true);
      if (prizeText) prizeText->setText("");
    }
  } else {
    if (prizeText) prizeText->setText(p.text);
    if (body) MyUtil::meidoChange(*body, 0);
    // The width is a double and is multiplied first, so nothing is cut to a whole number: 3 of 10
    // on a meter of 200 gives 60.
    if (meter) meter->setWidth(g.target > 0 ? meterWidth * g.current / g.target : 0);
  }
}

void ChallengeSelect::_delete() {
  // The handler captures this object, so it is removed while receiveButton still points at the
  // button.
  if (main && main->myClickManager && receiveButton)
    main->myClickManager->removeEventListener(receiveButton.get());
  // Both pictures are the cache's: detached, never freed here.
  for (auto* bmp : {&prizeBmp, &iconBmp}) {
    // Skips holders already released, so a repeated call does not touch a null bitmap.
    if (!*bmp) continue;
    (*bmp)->setBitmapData(nullptr);
    if ((*bmp)->parent()) (*bmp)->parent()->removeChild(bmp->get());
    bmp->reset();
  }
  body.reset();
  receiveButton.reset();
  complete.reset();
}

}  // namespace game
