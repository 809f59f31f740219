/*
 * Counts idle frames until the still interstitial is due, then carries it from show to close. The
 * two methods mirror each other: show mutes the sound, hides the other ads and reports the start
 * to the ad manager, and close undoes this and reports the end. The shown flag guards both, so
 * each showing gets one start and one end call. setup has to come first, since it supplies the
 * rectangle's placeholder, the close button and the idle limit.
 */
#include "game/system/Ad/InterAdMC.h"

#include "game/Main.h"
#include "game/corvalt/core/Log.h"
#include "game/lib/SoundMaster.h"
#include "game/system/Ad/AdManager.h"
#include "runtime/events/MouseEvent.h"

namespace game {
namespace {

constexpr const char* kName = "BaseInterAdMC";

AdManager* manager(Main* main) { return main ? main->adManager.get() : nullptr; }

}  // namespace

BaseInterAdMC::BaseInterAdMC() : main(Main::getInstance()) {
  setVisible(false);
  stop();
}

BaseInterAdMC::~BaseInterAdMC() {
  // The tap, move and frame callbacks hold a bare this, so they have to go before the clip does.
  stopListening();
  if (closeButton_ && closeId_) closeButton_->removeEventListener(rt::MouseEvent::CLICK, closeId_);
}

void BaseInterAdMC::setup(std::shared_ptr<rt::DisplayObject> adDummy,
                          std::shared_ptr<rt::DisplayObject> closeButton, std::int32_t houchiSec) {
  adDummy_ = std::move(adDummy);
  closeButton_ = std::move(closeButton);
  // Seconds become frames: at 20 frames per second, 60 seconds give a limit of 1200. The same 20
  // stands in when there is no application object.
  houchiFrameLimit = houchiSec * (main ? main->fps : 20);
  if (closeButton_)
    closeId_ =
        closeButton_->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event&) { close(); });
  // Inside the constructor the clip cannot hand itself out yet; its creator inserts it then.
  if (auto me = weak_from_this().lock(); me && main) main->addChildAt(me, 0);
}

void BaseInterAdMC::mute(bool on) {
  if (!main || !main->soundMaster || !main->soundMaster->sm) return;
  if (on)
    main->soundMaster->sm->mute(true);
  else
    main->soundMaster->sm->unMute(true);
}

void BaseInterAdMC::show(const std::string& kind) {
  // A call while the clip is up only repeats the mute; the start callback is not sent again and
  // the look stays that of the first kind.
  if (_isShown) {
    mute(true);
    return;
  }
  _isShown = true;
  AdManager* ads = manager(main);
  if (ads) ads->callInterAdStartCallback(false, kind);
  changeDispType(kind);
  if (ads) {
    ads->closeJishaWall();
    ads->closeJishaZengamen();
  }
  mute(true);
  if (ads) {
    ads->hideAllAds();
    ads->showInterAdRectan(adDummy_.get());
  }
  setVisible(true);
  keepTop();
}

void BaseInterAdMC::close() {
  if (!_isShown) return;
  // Cleared before the ad manager is called, so a close made from one of its callbacks returns at
  // once.
  _isShown = false;
  setVisible(false);
  // The clip stays a child of the application object between showings, at the bottom of the order;
  // keepTop raises it again.
  if (main && parent() == main) main->setChildIndex(this, 0);
  mute(false);
  AdManager* ads = manager(main);
  if (!ads) return;
  ads->closeInterAdRectan();
  ads->unHideAllAds();
  ads->callInterAdEndCallback();
  ads->resetInterAdCondition();
}

void BaseInterAdMC::changeDispType(const std::string&) {}

// Restarts the count on each call and, with sec at -1, keeps the current limit. Old listeners are
// dropped first, so switching on twice does not double them.
void BaseInterAdMC::setHouchi(bool on, std::int32_t sec) {
  _isEnabledHouchi = on;
  houchiFrameCount = 0;
  if (sec != -1) {
    houchiFrameLimit = sec * (main ? main->fps : 20);
    corvalt::Log::logInfo(
        kName, "放置判定時間を変更します。新しい秒数は " + std::to_string(sec) + " 秒です。");
  }
  AdManager* ads = manager(main);
  stopListening();
  if (on && !(ads && (ads->isSinsaMode() || ads->isNoAdMode()))) {
    corvalt::Log::logInfo(kName, "放置時チェックを ON にしました。");
    if (main) {
      clickId_ = main->addEventListener(rt::MouseEvent::CLICK,
                                        [this](rt::Event&) { houchiFrameCount = 0; });
      moveId_ = main->addEventListener(rt::MouseEvent::MOUSE_MOVE,
                                       [this](rt::Event&) { houchiFrameCount = 0; });
    }
    houchiFrame_.start([this] { onHouchiFrame(); });
    return;
  }
  // Also reached when on was asked for but the ad manager's mode rules it out, so the flag tells
  // whether the check really runs.
  _isEnabledHouchi = false;
  corvalt::Log::logInfo(kName, "放置時チェックを OFF にしました。");
}

void BaseInterAdMC::stopListening() {
  if (main) {
    if (clickId_) main->removeEventListener(rt::MouseEvent::CLICK, clickId_);
    if (moveId_) main->removeEventListener(rt::MouseEvent::MOUSE_MOVE, moveId_);
  }
  clickId_ = moveId_ = 0;
  houchiFrame_.reset();
}

bool BaseInterAdMC::isReadyAd() const {
  AdManager* ads = manager(main);
  return ads && ads->isReadyInterAdRectan();
}

void BaseInterAdMC::onHouchiFrame() {
  // Frames that fail these tests leave the count where it is; only a tap, a move, a reset or a
  // showing sets it back to zero.
  if (_isShown || !main || main->chudanFlg == 1 || !isReadyAd()) return;
  AdManager* ads = manager(main);
  if (ads && ads->isShownJishaZengamen()) return;
  if (++houchiFrameCount < houchiFrameLimit) return;
  houchiFrameCount = 0;
  show(InterAdType::HOUCHI);
}

void BaseInterAdMC::keepTop() {
  if (main && parent() == main) main->setChildIndex(this, main->numChildren() - 1);
}

InterAdMC::InterAdMC() { setup(find("adDummy"), find("closeButton"), 60); }

void InterAdMC::changeDispType(const std::string& kind) {
  gotoAndStop(kind == InterAdType::HOUCHI ? 2 : 1);
}

}  // namespace game
