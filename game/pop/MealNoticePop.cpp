/*
 * Announces a stage's new meals in timed steps. _start collects and places the meal elements and
 * prepares the sentence, openEnd starts typing it, and play_loop then waits, lands the elements in
 * turn and finally shows the close button. The typewriter's callback moves animStat from typing to
 * the wait; play_loop makes the later changes itself. dispNum, the number of meals found, decides
 * the layout, the sentence and when the landing ends.
 */
#include "game/pop/MealNoticePop.h"

#include "game/Main.h"
#include "game/clips/MealNoticeElement.h"
#include "game/corvalt/utility/TypeWriter.h"
#include "game/lib/ButtonManager.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

namespace {
struct Spot {
  double x, y;
};
// Spots of the elements 1..n for a count n.
const std::vector<Spot>& spots(std::int32_t n) {
  // Up to three elements share one row; from four on there are two rows, at y -66 and 92. Five,
  // for instance, puts two above and three below.
  static const std::array<std::vector<Spot>, 7> table = {{
      {},
      {{0, 0}},
      {{-112, 0}, {112, 0}},
      {{-180, 0}, {0, 0}, {180, 0}},
      {{-112, -66}, {112, -66}, {-112, 92}, {112, 92}},
      {{-112, -66}, {112, -66}, {-180, 92}, {0, 92}, {180, 92}},
      {{-180, -66}, {0, -66}, {180, -66}, {-180, 92}, {0, 92}, {180, 92}},
  }};
  // A count outside 0 to 6 gets the empty list instead of reading past the table.
  return table[n < 0 || n > 6 ? 0 : n];
}
}  // namespace

MealNoticePop::MealNoticePop() {
  setupFrames(7, 10);
  closeButton = find<rt::MovieClip>("mc_dialog.closeButton");
  dialogText = find<rt::TextField>("mc_dialog.dialogText");
  if (closeButton && main && main->buttonManager) {
    main->buttonManager->addEventListenerDownUp(
        closeButton, [this](rt::MouseEvent&) { buttonFlg |= 1; }, 0.95);
    main->buttonManager->changeSoundEfect(closeButton, "");
  }
  registerButtons({closeButton});
  typeWriter = std::make_shared<corvalt::TypeWriter>(true);
  if (closeButton) closeButton->setVisible(false);
  if (dialogText) {
    dialogText->setText("");
    dialogText->setMouseEnabled(false);
  }
}

MealNoticePop::~MealNoticePop() = default;

std::shared_ptr<MealNoticePop> MealNoticePop::create() {
  return rt::Library::instance().create<MealNoticePop>("MealNoticePop");
}

void MealNoticePop::_start(std::int32_t stageNo) {
  openCommon(false);
  auto* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  dispNum = 0;
  auto body = find<rt::MovieClip>("mc_dialog");
  // Each stage owns six consecutive meal numbers: stage 2 covers (2 - 1) * 6 + 1 = 7 up to 12. At
  // most six elements result, which fits slots 1 to 6 and the largest layout. Without a status
  // manager the loop does not run and dispNum stays 0.
  for (std::int32_t m = (stageNo - 1) * 6 + 1; m <= stageNo * 6 && sm; ++m) {
    if (!sm->isNecessaryNoticeMeal(m)) continue;
    sm->changeMealChecked(m);
    auto element = MealNoticeElement::create();
    element->changeDisp(m);
    if (body) body->addChild(element);
    elements[++dispNum] = element;
  }
  // Placing waits for a second pass because the spots depend on the final count. Elements count
  // from 1 and spots from 0.
  const auto& at = spots(dispNum);
  for (std::int32_t k = 1; k <= dispNum; ++k) {
    elements[k]->setX(at[k - 1].x);
    elements[k]->setY(at[k - 1].y);
  }
  typeText = "新しいメニューが" + std::to_string(dispNum) + "種類追加されました！";
  // Ends the typing step: the wait counter starts from 0 and the typing sound is stopped.
  typeWriter->setTarget(dialogText, [this] {
    delayCnt = 0;
    animStat = 2;
    if (main && main->soundMaster) main->soundMaster->stopSE("se_typing");
  });
}

void MealNoticePop::openEnd() {
  animStat = 1;
  playSE("se_typing");
  typeWriter->setText(typeText, 0x1C3C73, 1);
  BasePop::openEnd();
}

void MealNoticePop::play_loop() {
  // With nothing to announce the notice closes itself at once, once its owner has set the close
  // callback that continues the owner's chain; waiting for a tap would stall that chain.
  if (dispNum == 0) {
    if (stat > 0 && callBackFunction && currentFrameLabel() != "close") closeCommon(false);
    return;
  }
  const double fps = main ? main->fps : 20;
  switch (animStat) {
    case 1:
      typeWriter->playLoop();
      break;
    case 2:
      // At 20 fps this wait takes ten calls, and the one before the close button four.
      if (++delayCnt >= fps * 0.5) animStat = 3;
      break;
    case 3: {
      // Every element is advanced, but only the one at landingNo is started or checked. When it
      // has landed, its numbered sound plays and the next one gets its turn. With three meals,
      // landingNo becomes 4 after the third landing and the step ends.
      for (auto& e : elements)
        if (e) e->play_loop();
      auto& now = elements[landingNo];
      if (now && now->animStat == 0) {
        now->startAnim();
      } else if (now && now->animStat == 2) {
        playSE(("se_peta_" + std::to_string(landingNo)).c_str());
        if (++landingNo > dispNum) {
          delayCnt = 0;
          animStat = 4;
        }
      }
      break;
    }
    case 4:
      if (++delayCnt >= fps * 0.2) {
        if (closeButton) closeButton->setVisible(true);
        animStat = 5;
      }
      break;
    default:
      break;
  }
}

void MealNoticePop::_delete() {
  for (auto& e : elements) {
    if (e) e->_delete();
    e.reset();
  }
  if (typeWriter) typeWriter->dispose();
  typeWriter.reset();
  // The listener captures this dialog, so it is removed while closeButton can still name it.
  if (main && main->buttonManager && closeButton)
    main->buttonManager->removeEventListenerSingle(closeButton);
  closeButton.reset();
  dialogText.reset();
  BasePop::_delete();
}

}  // namespace game
