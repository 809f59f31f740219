/*
 * Builds a panel, a message and one button once, then lets each show() refill, measure and place
 * them for the current display. The first show() also registers a frame callback that runs raise()
 * to bring the screen back to the top of the host's root. show() relies on shared_from_this and
 * weak_from_this, so a shared_ptr must own the object before it is called.
 */
#include "game/system/SaveErrorScreen.h"

#include "runtime/events/MouseEvent.h"
#include "runtime/text/Fonts.h"

namespace game {
namespace {

constexpr std::uint32_t kBackgroundColor = 0xFAFAD2;
constexpr std::uint32_t kButtonColor = 0x66CCFF;
constexpr double kTextSize = 24;

rt::TextFormat gothic() {
  return rt::TextFormat(rt::text::kDefaultFontFamily, kTextSize, 0x000000);
}

}  // namespace

SaveErrorScreen::SaveErrorScreen(Host h) : host(std::move(h)) {
  setName("saveErrorScreen");
  errBg = addChild(rt::make<rt::Sprite>());
  errBg->setName("errBg");
  errTxt = addChild(rt::make<rt::TextField>());
  errTxt->setName("errTxt");
  errTxt->setDefaultTextFormat(gothic());
  errTxt->setMultiline(true);
  errTxt->setWordWrap(true);
  errTxt->setSelectable(false);
  errTxt->setX(40);
  errTxt->setY(50);
  errTxt->setWidth(560);
  errBtn = addChild(rt::make<rt::Sprite>());
  errBtn->setName("errBtn");
  errBtn->setVisible(false);
  errBtnTxt = errBtn->addChild(rt::make<rt::TextField>());
  errBtnTxt->setName("errBtnTxt");
  errBtnTxt->setDefaultTextFormat(gothic());
  errBtnTxt->setAutoSize(rt::TextFieldAutoSize::LEFT);
  errBtnTxt->setSelectable(false);
  errBtnTxt->setMouseEnabled(false);
  // The listener lives on a child of this screen, so it never outlives it.
  errBtn->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event&) {
    // errLastFunc is read at click time, so after a second show() the button runs the newer
    // action; with an empty function a click does nothing.
    if (errLastFunc) errLastFunc();
  });
}

SaveErrorScreen::~SaveErrorScreen() {
  if (frameHooked && rt::RunLoop::exists()) rt::RunLoop::current().removeFrameCallback(frameId);
}

void SaveErrorScreen::show(const std::string& errMSG, const std::string& btnMsg,
                           std::function<void()> action) {
  errLastFunc = std::move(action);

  errTxt->setHtmlText(errMSG);
  // Must follow setHtmlText and precede the button's placement: a text height of 80 gives a field
  // of 100, which puts the button at y = 50 + 100 = 150.
  errTxt->setHeight(errTxt->textHeight() + 20);

  const double dw = host.displayWidth ? host.displayWidth() : host.stageWidth;
  const double dh = host.displayHeight ? host.displayHeight() : host.stageHeight;
  errBg->graphics().clear();
  errBg->graphics().beginFill(kBackgroundColor);
  errBg->graphics().drawRect(0, 0, dw, dh);
  errBg->graphics().endFill();
  // Centres the panel on the stage: a display 800 wide over a stage of 640 gives x = -80, an
  // overhang of 80 on each side.
  setX((host.stageWidth - dw) / 2);
  setY((host.stageHeight - dh) / 2);

  if (!btnMsg.empty()) {
    errBtnTxt->setText(btnMsg);
    const double w = errBtnTxt->textWidth() + 20;
    const double h = errBtnTxt->textHeight() + 20;
    // The field's own 2 px gutter is part of the 10 px margin around the label.
    errBtnTxt->setX(8);
    errBtnTxt->setY(8);
    errBtn->graphics().clear();
    errBtn->graphics().beginFill(kButtonColor);
    errBtn->graphics().drawRect(0, 0, w, h);
    errBtn->graphics().endFill();
    errBtn->setX(100);
    errBtn->setY(errTxt->y() + errTxt->height());
    errBtn->setVisible(true);
  } else {
    errBtn->setVisible(false);
  }

  if (auto root = host.root.lock()) root->addChild(shared_from_this());
  // Repeated calls of show() share one frame callback; a second one would raise the screen twice a
  // frame.
  if (!frameHooked) {
    frameHooked = true;
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    frameId = rt::RunLoop::current().addFrameCallback([self] {
      if (auto s = self.lock()) static_cast<SaveErrorScreen&>(*s).raise();
    });
  }
}

void SaveErrorScreen::raise() {
  if (host.suspended && host.suspended()) return;
  auto root = host.root.lock();
  if (!root) return;
  // A screen that was removed from root, or moved to another parent, is added again instead of
  // reordered.
  if (parent() == root.get())
    root->setChildIndex(this, root->numChildren() - 1);
  else
    root->addChild(shared_from_this());
}

}  // namespace game
