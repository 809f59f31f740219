/*
 * Shows whether a lottery play is ready or how long the wait still is. The state manager owns the
 * countdown; updateUI picks one of the two views from it and updateTime refreshes the clock and
 * the meter. play_loop drives updateTime about once a second, and the state's callback runs
 * updateUI when the wait ends. Taps only raise bits in buttonFlg.
 */
#include "game/pop/KujiPop.h"

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

namespace {

StatusManager* stateOf(Main* main) {
  return main && main->pro ? main->pro->statusManager.get() : nullptr;
}

}  // namespace

KujiPop::KujiPop() {
  setupFrames(9, 14);
  closeButton = find<rt::MovieClip>("mc_dialog.closeButton");
  playButton = find<rt::MovieClip>("mc_dialog.playButton");
  gauge = find<rt::MovieClip>("mc_dialog.gauge");
  normalGachaStat = find<rt::MovieClip>("mc_dialog.normalGachaStat");
  meter = find<rt::DisplayObject>("mc_dialog.gauge.meter");
  timeText = find<rt::TextField>("mc_dialog.gauge.timeText");
  if (auto* clicks = main ? main->myClickManager.get() : nullptr) {
    if (closeButton)
      clicks->addEventListener(closeButton, [this](rt::MouseEvent&) { buttonFlg |= 1; });
    if (playButton)
      clicks->addEventListener(playButton, [this](rt::MouseEvent&) { buttonFlg |= 2; });
  }
  registerButtons({closeButton, playButton});
  // The full width has to be taken before updateTime first scales the meter, as every later width
  // is computed from it.
  if (meter) gaugeDefaultWidth = meter->width();
  corvalt::McUtil::disableTap(gauge);
  corvalt::McUtil::disableTap(normalGachaStat);
  // The state's one lottery callback: the board turns ready in the tick the countdown ends.
  if (auto* sm = stateOf(main)) sm->kujiChargeCallback = [this] { updateUI(); };
}

std::shared_ptr<KujiPop> KujiPop::create() {
  return rt::Library::instance().create<KujiPop>("KujiPop");
}

void KujiPop::_start(MainScene* mainSceneTemp) {
  mainScene = mainSceneTemp;
  openCommon();
  updateUI();
}

void KujiPop::play_loop() {
  const std::int32_t fps = main ? main->fps : 20;
  // Counts frames up to one second: at 20 fps, 19 calls return here and the 20th refreshes the
  // time.
  if (++psssedFrame < fps) return;
  psssedFrame = 0;
  // At zero this does nothing; the change to the ready view is left to updateUI.
  if (auto* sm = stateOf(main); sm && sm->kujiRemainingSec() > 0) updateTime();
}

void KujiPop::updateUI() {
  auto* sm = stateOf(main);
  if (!sm) return;
  // Both views are hidden first, so exactly one is on afterwards, whichever was shown before.
  if (gauge) gauge->setVisible(false);
  if (normalGachaStat) normalGachaStat->setVisible(false);
  if (sm->kujiRemainingSec() > 0) {
    if (gauge) gauge->setVisible(true);
    if (playButton) {
      // While the wait runs, the play button takes no taps and stands on frame 2; the other branch
      // undoes both.
      corvalt::McUtil::disableTap(playButton);
      playButton->gotoAndStop(2);
    }
  } else {
    if (normalGachaStat) normalGachaStat->setVisible(true);
    if (playButton) {
      corvalt::McUtil::enableTap(playButton);
      playButton->gotoAndStop(1);
    }
  }
  // Must come after the gauge's visibility is set, because updateTime returns at once when the
  // gauge is hidden.
  updateTime();
}

void KujiPop::updateTime() {
  auto* sm = stateOf(main);
  if (!sm || !gauge || !gauge->visible()) return;
  // A negative remainder would turn into a huge number in the unsigned cast below, so it is held
  // at 0.
  const std::int32_t sec = std::max(0, sm->kujiRemainingSec());
  if (timeText)
    timeText->setText(corvalt::Str::secToTimeString(static_cast<std::uint32_t>(sec), ":", false));
  // The value is used as a factor on the full width: 0.5 draws the meter at half its size.
  if (meter) meter->setWidth(gaugeDefaultWidth * sm->kujiRemainingPercentage());
}

void KujiPop::_delete() {
  // The callback captures this popup, so it has to be cleared before the popup goes, or the end of
  // the countdown would call into a dead object.
  if (auto* sm = stateOf(main)) sm->kujiChargeCallback = nullptr;
  mainScene = nullptr;
  closeButton.reset();
  playButton.reset();
  gauge.reset();
  normalGachaStat.reset();
  meter.reset();
  timeText.reset();
  BasePop::_delete();
}

}  // namespace game
