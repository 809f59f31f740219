#include "game/pop/CookingNewEnshutsuPop.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/MealMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/Pro.h"
#include "game/lib/Tutility.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

CookingNewEnshutsuPop::CookingNewEnshutsuPop() {
  setupFrames(15, 20);
  body = find<rt::MovieClip>("mc_dialog");
  closeButton = find<rt::MovieClip>("mc_dialog.closeButton");
  nextButton = find<rt::MovieClip>("mc_dialog.nextButton");
  shareButton = find<rt::MovieClip>("mc_dialog.shareButton");
  meal = find<MealMC>("mc_dialog.meal");
  mealNameText = find<rt::TextField>("mc_dialog.statusMC.mealNameText");
  mealCommentText = find<rt::TextField>("mc_dialog.statusMC.mealCommentText");
  mealSpecText = find<rt::TextField>("mc_dialog.statusMC.mealSpecText");
  fuwanIcon = find<rt::MovieClip>("mc_dialog.statusMC.fuwanIcon");
  lightIn = find<rt::DisplayObject>("mc_dialog.light._in");
  corvalt::McUtil::disableTap(find<rt::MovieClip>("mc_dialog.statusMC"));
  corvalt::McUtil::disableTap(find<rt::MovieClip>("mc_dialog.logo"));
  const std::pair<std::shared_ptr<rt::MovieClip>, std::int32_t> bits[] = {
      {closeButton, 1}, {nextButton, 2}, {shareButton, 4}};
  std::vector<std::shared_ptr<rt::DisplayObjectContainer>> list;
  for (const auto& [button, bit] : bits) {
    if (!button) continue;
    button->setVisible(false);
    list.push_back(button);
    if (main && main->myClickManager)
      main->myClickManager->addEventListener(
          button, [this, bit = bit](rt::MouseEvent&) { buttonFlg |= bit; });
  }
  registerButtons(list);
}

std::shared_ptr<CookingNewEnshutsuPop> CookingNewEnshutsuPop::create() {
  return rt::Library::instance().create<CookingNewEnshutsuPop>("CookingNewEnshutsuPop");
}

void CookingNewEnshutsuPop::_start(BaseScene* s, std::vector<std::int32_t>* q) {
  scene = s;
  queue = q;
  stat_ = 0;
  openCommon(false);
  prepare();
}

void CookingNewEnshutsuPop::prepare() {
  if (!queue || queue->empty()) return;
  dispId = queue->front();
  queue->erase(queue->begin());
  if (meal) meal->changeBmpStdCenter(dispId);
  if (!main || !main->dataTables) return;
  auto& t = *main->dataTables;
  if (mealNameText) mealNameText->setText(t.getMealName(dispId));
  if (mealCommentText) mealCommentText->setText(Pro::kaigyo_henkan(t.getMealComment(dispId)));
  if (mealSpecText) {
    const auto m = Tutility::convertMoneyStyle(t.getMealBaseSpec(dispId), true);
    mealSpecText->setHtmlText(m[0] + "." + m[1] + "<FONT COLOR=\"#F74865\">" + m[2] + "</FONT>");
  }
  if (fuwanIcon) fuwanIcon->gotoAndStop(t.getMealFaceNo(dispId));
}

void CookingNewEnshutsuPop::openEnd() {
  BasePop::openEnd();
  playSE("se_kiran");
  // The body's own timeline presents the meal; the popup's stays on its open end.
  if (auto present = find<rt::MovieClip>("mc_dialog.present")) present->gotoAndPlay("open");
  stat_ = 1;
}

void CookingNewEnshutsuPop::play_loop() {
  if (lightIn) lightIn->setRotation(lightIn->rotation() + 2);
  auto present = find<rt::MovieClip>("mc_dialog.present");
  if (stat_ == 1) {
    if (present && present->currentFrameLabel() == "frame_end") {
      cnt = 0;
      stat_ = 2;
    }
  } else if (stat_ == 2) {
    ++cnt;
    const double half = (main ? main->fps : 30) / 2.0;
    if (cnt > half) {
      stat_ = 3;
      playSE("se_tap");
      const bool more = queue && !queue->empty();
      if (nextButton) nextButton->setVisible(more);
      if (closeButton) closeButton->setVisible(!more);
      if (shareButton) shareButton->setVisible(true);
    }
  }
}

void CookingNewEnshutsuPop::nextDisp() {
  for (const auto& b : {closeButton, nextButton, shareButton})
    if (b) b->setVisible(false);
  prepare();
  if (auto present = find<rt::MovieClip>("mc_dialog.present")) present->gotoAndPlay("open");
  playSE("se_kiran");
  cnt = 0;
  stat_ = 1;
}

void CookingNewEnshutsuPop::_delete() {
  if (meal) meal->_delete();
  meal.reset();
  body.reset();
  closeButton.reset();
  nextButton.reset();
  shareButton.reset();
  mealNameText.reset();
  mealCommentText.reset();
  mealSpecText.reset();
  fuwanIcon.reset();
  lightIn.reset();
  queue = nullptr;
  scene = nullptr;
  BasePop::_delete();
}

}  // namespace game
