/*
 * Lays out a full-screen dummy video once, from the size given to the constructor, and turns a
 * press on one of its buttons into a single close report. The two mode setters only move the clip
 * to another frame; the listeners are attached up front for both modes. The owner sets a callback
 * for each showing, since a press uses it up.
 */
#include "game/jp/kestrova/max/stub/MaxStubVideoAdView.h"

#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {
namespace {
constexpr double kButtonWidth = 250, kButtonHeight = 50, kBatsuSide = 50, kEdge = 20, kGap = 20;
}  // namespace

MaxStubVideoAdView::MaxStubVideoAdView(double width, double height) {
  setName("Max_VIDEO_AD");
  look_ = rt::Library::instance().create<rt::MovieClip>("MaxStubVideoAdView");
  look_->setName("look");
  addChild(look_);
  titleText_ = look_->get<rt::TextField>("titleText");
  adUnitIdText_ = look_->get<rt::TextField>("adUnitIdText");

  // Laid out for the display it was made on.
  auto bg = look_->get("bg");
  bg->setWidth(width);
  bg->setHeight(height);
  const double midX = width / 2, midY = height / 2;
  titleText_->setWidth(width);
  titleText_->setY(midY - 100);
  adUnitIdText_->setWidth(width);
  adUnitIdText_->setY(midY - 55);
  look_->get("batsuButton")->setX(width - kEdge - kBatsuSide);
  look_->get("batsuButton")->setY(kEdge);
  // On a 640 by 960 display the middle is (320, 480), so this row starts at y 500. The reward
  // button spans x 60 to 310 and the cancel button 330 to 580, leaving the 20 gap centred. The
  // fail button sits at y 590, two gaps below the row.
  const double row = midY + kGap;
  look_->get("closeButton")->setX(midX - kButtonWidth / 2);
  look_->get("closeButton")->setY(row);
  look_->get("rewardButton")->setX(midX - kGap / 2 - kButtonWidth);
  look_->get("rewardButton")->setY(row);
  look_->get("cancelButton")->setX(midX + kGap / 2);
  look_->get("cancelButton")->setY(row);
  look_->get("failButton")->setX(midX - kButtonWidth / 2);
  look_->get("failButton")->setY(row + kButtonHeight + 2 * kGap);

  // The first two buttons and cancel all report (false, false), so the callback cannot tell them
  // apart.
  button("batsuButton", false, false);
  button("closeButton", false, false);
  button("rewardButton", true, false);
  button("cancelButton", false, false);
  button("failButton", false, true);
}

void MaxStubVideoAdView::button(const std::string& name, bool rewarded, bool failed) {
  look_->get(name)->addEventListener(
      rt::MouseEvent::MOUSE_DOWN,
      [this, rewarded, failed](rt::Event&) { press(rewarded, failed); });
}

void MaxStubVideoAdView::press(bool rewarded, bool failed) {
  // The callback is taken out before it runs, so it can dispose of this view or set a new callback
  // without that being overwritten afterwards. A further press finds nothing to call.
  auto callback = std::move(callback_);
  callback_ = nullptr;
  if (callback) callback(rewarded, failed);
}

void MaxStubVideoAdView::setTitle(const std::string& name) {
  titleText_->setText(name + " (VideoAd)");
}

void MaxStubVideoAdView::setAdUnitId(const std::string& adUnitId) {
  adUnitIdText_->setText("AdUnitId: " + adUnitId);
}

void MaxStubVideoAdView::setUseCloseButton() { look_->gotoAndStop("close"); }

void MaxStubVideoAdView::setUseRewardAndCancelButton() { look_->gotoAndStop("reward"); }

void MaxStubVideoAdView::setCloseEventCallback(CloseCallback callback) {
  callback_ = std::move(callback);
}

void MaxStubVideoAdView::dispose() {
  // Dropping the callback first means that disposing never reports a close.
  callback_ = nullptr;
  if (auto* p = parent()) p->removeChild(this);
}

}  // namespace game
