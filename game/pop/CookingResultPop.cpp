/*
 * Shows a visit's totals and steps through the states held in animStat. _start fills the texts,
 * openEnd starts the panel animation and the ad, and repeated play_loop calls wait for the panel
 * to stop and then for a short delay before showButtons reveals what the totals allow. adCallBack
 * later changes only what is displayed. The scene pointer is borrowed: it must stay valid from
 * _start until _delete clears it.
 */
#include "game/pop/CookingResultPop.h"

#include "game/CookingScene.h"
#include "game/Main.h"
#include "game/Tables.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/Tutility.h"
#include "game/manager/StatusManager.h"
#include "game/master/UniformData.h"
#include "game/master/UniformDataMaster.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

using corvalt::McUtil;

namespace {
// Null when main or its pro is missing, so callers test the result. A non-null result also proves
// that main is set, which badgeRule relies on.
StatusManager* state(Main* main) {
  return main && main->pro ? main->pro->statusManager.get() : nullptr;
}
}  // namespace

CookingResultPop::CookingResultPop() {
  setupFrames(9, 14);
  closeButton = find<rt::MovieClip>("mc_dialog.closeButton");
  shareButton = find<rt::MovieClip>("mc_dialog.shareButton");
  adButton = find<rt::MovieClip>("mc_dialog.adButton");
  statusMC = find<rt::MovieClip>("mc_dialog.statusMC");
  statusIn = find<rt::MovieClip>("mc_dialog.statusMC._in");
  detailButton = find<rt::MovieClip>("mc_dialog.statusMC._in.detailButton");
  powerUpEffect = find<rt::MovieClip>("mc_dialog.statusMC._in.powerUpEffect");
  rewardRecommendIcon = find<rt::MovieClip>("mc_dialog.rewardRecommendIcon");
  adDummy = find<rt::DisplayObject>("mc_dialog.adDummy");
  adBack = find<rt::DisplayObject>("mc_dialog.adBack");
  mealText = find<rt::TextField>("mc_dialog.statusMC._in.mealText");
  coinText = find<rt::TextField>("mc_dialog.statusMC._in.coinText");
  pointText = find<rt::TextField>("mc_dialog.statusMC._in.pointText");
  beforeSpecText = find<rt::TextField>("mc_dialog.statusMC._in.beforeSpecText");
  afterSpecText = find<rt::TextField>("mc_dialog.statusMC._in.afterSpecText");
  const std::pair<const char*, std::int32_t> bits[] = {
      {"closeButton", 1}, {"shareButton", 2}, {"statusMC._in.detailButton", 4}, {"adButton", 8}};
  std::vector<std::shared_ptr<rt::DisplayObjectContainer>> list;
  // Buttons the clip lacks are skipped; the others stay hidden until showButtons.
  for (const auto& [path, bit] : bits)
    if (auto button = bitButton(path, bit)) {
      button->setVisible(false);
      list.push_back(button);
    }
  registerButtons(list);
  if (rewardRecommendIcon) {
    McUtil::disableTap(rewardRecommendIcon);
    rewardRecommendIcon->setVisible(false);
    rewardRecommendIcon->gotoAndStop(1);
  }
  // adBack is held as a plain DisplayObject, while setMouseEnabled needs an InteractiveObject. The
  // cast gives null for a missing or non-interactive part, which is then left alone.
  if (auto back = std::dynamic_pointer_cast<rt::InteractiveObject>(adBack))
    back->setMouseEnabled(false);
  if (adDummy) adDummy->setVisible(false);
  if (powerUpEffect) {
    McUtil::disableTap(powerUpEffect);
    powerUpEffect->gotoAndStop(1);
  }
  // The panel takes no taps until its buttons show.
  if (statusMC) McUtil::disableTap(statusMC);
}

std::shared_ptr<CookingResultPop> CookingResultPop::create() {
  return rt::Library::instance().create<CookingResultPop>("CookingResultPop");
}

void CookingResultPop::_start(CookingScene* owner) {
  scene = owner;
  // The popup opens even without a scene; its texts are then left untouched.
  openCommon(false);
  if (!scene) return;
  if (mealText) mealText->setText(std::to_string(scene->totalCookingNum));
  if (pointText) pointText->setText("×" + std::to_string(scene->totalPointNum));
  if (coinText) coinText->setHtmlText(Tutility::moneyHtml(scene->totalCoinNum));
  if (beforeSpecText) beforeSpecText->setHtmlText(Tutility::moneyHtml(scene->oldSpec) + "/秒");
  // The income before comes from the scene's stored oldSpec, but this one is read live, so the
  // visit's gains must already be in the status manager.
  if (auto* sm = state(main); sm && afterSpecText)
    afterSpecText->setHtmlText(Tutility::moneyHtml(sm->spec()) + "/秒");
}

void CookingResultPop::openEnd() {
  BasePop::openEnd();
  playSE("se_rank_up");
  // play_loop takes a panel that is not playing as finished, so it has to be started by the time
  // animStat is ANIM_PANEL.
  if (statusMC) statusMC->gotoAndPlay(2);
  rectanStart();
  animStat = ANIM_PANEL;
}

void CookingResultPop::play_loop() {
  if (animStat == ANIM_PANEL) {
    if (!statusMC || !statusMC->isPlaying()) {
      animStat = ANIM_WAIT;
      delayCnt = 0;
    }
  } else if (animStat == ANIM_WAIT) {
    const double fps = main ? main->fps : 20;
    // The call that enters ANIM_WAIT does not count. At 20 fps the limit is 10, so the buttons
    // come on the eleventh call after it.
    if (++delayCnt > fps / 2) showButtons();
  }
}

void CookingResultPop::showButtons() {
  animStat = ANIM_BUTTONS;
  playSE("se_pyui");
  // Without a scene both flags are false and only the close button is shown.
  const bool meals = scene && scene->totalCookingNum > 0;
  const bool points = scene && scene->totalPointNum > 0;
  if (closeButton) closeButton->setVisible(true);
  if (adButton) adButton->setVisible(points);
  if (shareButton) shareButton->setVisible(meals);
  if (detailButton) detailButton->setVisible(meals);
  // Undoes the constructor's disableTap; detailButton sits inside statusMC and would otherwise
  // stay out of reach.
  if (statusMC) McUtil::enableTap(statusMC);
  if (points && rewardRecommendIcon && badgeRule()) {
    rewardRecommendIcon->setVisible(true);
    rewardRecommendIcon->gotoAndPlay(2);
  }
}

// With 80 points and 30 won, a price of 100 gives true (100 > 80 and 100 <= 110). A price of 80
// gives false because it is affordable already, and 111 because the doubling is not enough.
bool CookingResultPop::recommendsDoubling(std::int32_t price, std::int32_t points,
                                          std::int32_t won) {
  return price > points && price <= points + won;
}

bool CookingResultPop::badgeRule() const {
  auto* sm = state(main);
  if (!sm || !scene || !main->dataTables || !main->dataTables->uniformDataMaster) return false;
  // The first uniform that is unbought and meets its display condition decides alone. If it costs
  // 50 and 60 points are held, the answer is false even when a later one would qualify.
  for (std::int32_t u = 1; u <= ConstantTag::UNIFORM_POINT_MAX; ++u) {
    if (sm->isBoughtEpron(u) || !sm->checkUniformDispCondition(u)) continue;
    auto data = main->dataTables->uniformDataMaster->getData(u);
    return data && recommendsDoubling(data->pointCost(), sm->point(), scene->totalPointNum);
  }
  return false;
}

// Leaves scene->totalPointNum as it is, so a repeated call shows the same figure: 3 won reads ×6
// both times.
void CookingResultPop::adCallBack() {
  if (adButton) adButton->setVisible(false);
  playSE("se_gun");
  if (powerUpEffect) powerUpEffect->gotoAndPlay("open");
  if (pointText && scene) pointText->setText("×" + std::to_string(scene->totalPointNum * 2));
  if (rewardRecommendIcon) {
    rewardRecommendIcon->setVisible(false);
    rewardRecommendIcon->stop();
  }
}

void CookingResultPop::rectanStart() {
  if (main && main->adManager && main->adManager->sinsaCheck())
    main->adManager->showRectan(adDummy.get());
}

// Does not repeat the sinsaCheck test, so closeRectan can be called when no rectangle was shown.
void CookingResultPop::rectanStop() {
  if (main && main->adManager) main->adManager->closeRectan();
}

// The ad is taken down as soon as closing begins, not when the popup is deleted.
void CookingResultPop::closeCommon(bool isSE) {
  BasePop::closeCommon(isSE);
  rectanStop();
}

void CookingResultPop::_delete() {
  for (const auto& t : {mealText, coinText, pointText, beforeSpecText, afterSpecText})
    if (t) t->setText("");
  // From here on the null checks elsewhere apply: a late adCallBack finds no parts to change and
  // only plays its sound.
  scene = nullptr;
  closeButton.reset();
  shareButton.reset();
  adButton.reset();
  statusMC.reset();
  statusIn.reset();
  detailButton.reset();
  powerUpEffect.reset();
  rewardRecommendIcon.reset();
  adDummy.reset();
  adBack.reset();
  mealText.reset();
  coinText.reset();
  pointText.reset();
  beforeSpecText.reset();
  afterSpecText.reset();
  BasePop::_delete();
}

}  // namespace game
