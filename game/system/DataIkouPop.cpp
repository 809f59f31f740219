/*
 * Runs the overlay for sending the save data to another device and for withdrawing it. One shared
 * instance is built at the first show and kept across closings until disposeInstance. Button taps
 * lead to onSend or onWithdraw, which call the save store; its answer first updates the stored
 * keys and then, if the overlay still exists, switches the panel or shows a failure notice. The
 * stored keys savekey and rand_id fill the panel at each opening.
 */
#include "game/system/DataIkouPop.h"

#include "game/Main.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/MyClickManager.h"
#include "game/system/SysUtil.h"
#include "runtime/app/Clipboard.h"
#include "runtime/assets/Library.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/value/Language.h"

namespace game {
namespace {

std::shared_ptr<DataIkouPop>& shared() {
  static std::shared_ptr<DataIkouPop> pop;
  return pop;
}

// Looked up anew for each use and not owned; null when there is no application object or no store,
// which the callers check.
BaseSharedObject* store() {
  Main* main = Main::getInstance();
  return main != nullptr ? main->so.get() : nullptr;
}

std::string storedText(const char* key) {
  BaseSharedObject* so = store();
  const rt::Value* v = so != nullptr ? so->data.get(key) : nullptr;
  // A missing store, an absent key and a null value all read as empty text, so the callers need no
  // checks of their own.
  return v == nullptr || v->isNullish() ? "" : v->toString();
}

void setAndFlush(std::initializer_list<std::pair<const char*, rt::Value>> values) {
  BaseSharedObject* so = store();
  if (so == nullptr) return;
  // All values are set before the single flush, so related keys are handed to the store together.
  for (const auto& [key, value] : values) so->data.set(key, value);
  so->flush();
}

}  // namespace

DataIkouPop::DataIkouPop() : corvalt::BaseClipClass("DataIkouPop") {
  mc = rt::Library::instance().create<rt::MovieClip>("DataIkouPopMc");
  mc->setName("mc");
  addChild(mc);
  tushinchu = mc->get<rt::MovieClip>("tushinchu");
  sousin_in = mc->get<rt::MovieClip>("sousin_in");
  sousin2_in = mc->get<rt::MovieClip>("sousin2_in");
  mc->get<rt::DisplayObject>("embeddedFonts")->setVisible(false);
  Main* main = Main::getInstance();
  if (main != nullptr) {
    // The connecting sign is centred once, here; the panels are centred each time showPanel runs.
    tushinchu->setX(main->displayWidth / 2.0);
    tushinchu->setY(main->displayHeight / 2.0);
  }
}

std::shared_ptr<DataIkouPop> DataIkouPop::instance() { return shared(); }

void DataIkouPop::show() {
  if (!shared()) shared() = rt::make<DataIkouPop>();
  shared()->showPop();
}

void DataIkouPop::close() {
  if (shared()) shared()->closePop();
}

bool DataIkouPop::isShown() { return shared() && shared()->_isShown; }

void DataIkouPop::disposeInstance() {
  // Closing comes first, so the overlay leaves the display and drops its taps before the shared
  // pointer lets go of it.
  if (shared()) shared()->dispose();
  shared().reset();
}

void DataIkouPop::dispose() { closePop(); }

void DataIkouPop::showPop() {
  // Each opening starts on the panel with the stored key and code, whatever dataikou holds;
  // sousin_in comes up only after a successful withdrawal.
  showSentPanel(storedText("savekey"), storedText("rand_id"));
  sousin2_in->get<rt::DisplayObject>("canBtn")->setVisible(true);
  Main* main = Main::getInstance();
  if (main == nullptr) return;
  if (parent() != nullptr) {
    // Already up: back on top, its taps kept.
    auto self = std::static_pointer_cast<DataIkouPop>(shared_from_this());
    parent()->removeChild(this);
    main->addChild(self);
  } else {
    // Registered only when the overlay was off the display; doing it for one already up would add
    // each tap a second time.
    registerButtons();
    main->addChild(std::static_pointer_cast<DataIkouPop>(shared_from_this()));
  }
  _isShown = true;
}

void DataIkouPop::closePop() {
  // Makes closing repeatable: dispose and the close button may both come here, and the second call
  // changes nothing.
  if (!_isShown) return;
  if (parent() != nullptr) parent()->removeChild(this);
  _isShown = false;
  Main* main = Main::getInstance();
  // The next showPop registers the buttons again, so taps left behind here would pile up with each
  // opening.
  if (main != nullptr && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
}

void DataIkouPop::registerButtons() {
  Main* main = Main::getInstance();
  if (main == nullptr || !main->myClickManager) return;
  auto& taps = *main->myClickManager;
  // Taps arrive after a deferral: the overlay may be gone by then.
  const std::weak_ptr<DataIkouPop> weak = std::static_pointer_cast<DataIkouPop>(shared_from_this());
  // The helper holds the click manager by reference, which is enough because it is used only
  // within this method. The handlers that outlive the method copy the weak pointer and the member
  // to call.
  const auto on = [&taps, weak](const std::shared_ptr<rt::MovieClip>& panel, const char* name,
                                void (DataIkouPop::*act)()) {
    taps.addEventListener(panel->get<rt::DisplayObject>(name), [weak, act](rt::MouseEvent&) {
      if (auto pop = weak.lock()) ((*pop).*act)();
    });
  };
  on(sousin_in, "closeBtn", &DataIkouPop::closePop);
  on(sousin_in, "sendBtn", &DataIkouPop::onSend);
  on(sousin2_in, "canBtn", &DataIkouPop::onWithdraw);
  taps.addEventListener(sousin2_in->get<rt::DisplayObject>("contactButton"),
                        [](rt::MouseEvent&) { SysUtil::openContact(); });
  // The dotted name reaches a child inside the send_ok_mc clip of the panel.
  taps.addEventListener(sousin2_in->get<rt::DisplayObject>("send_ok_mc.copyBtn"),
                        [weak](rt::MouseEvent&) {
                          if (auto pop = weak.lock()) pop->onCopy("savekey", "copyMC");
                        });
  taps.addEventListener(sousin2_in->get<rt::DisplayObject>("send_ok_mc.copyBtn2"),
                        [weak](rt::MouseEvent&) {
                          if (auto pop = weak.lock()) pop->onCopy("rand_id", "copyMC2");
                        });
}

// Hides both panels and the connecting sign before showing the one asked for, so a switch of panel
// also ends the waiting state.
void DataIkouPop::showPanel(const std::shared_ptr<rt::MovieClip>& panel) {
  tushinchu->setVisible(false);
  sousin_in->setVisible(false);
  sousin2_in->setVisible(false);
  panel->setVisible(true);
  Main* main = Main::getInstance();
  const double w = main != nullptr ? main->displayWidth : Main::stageWidth;
  const double h = main != nullptr ? main->displayHeight : Main::stageHeight;
  // Centred on the visible display and cut to whole units: a panel 501 wide on a 640 display lands
  // at 320 - 250.5 = 69.5, so 69.
  panel->setX(rt::toInt32(w / 2 - panel->width() / 2));
  panel->setY(rt::toInt32(h / 2 - panel->height() / 2));
}

// The sign is laid over the current panel, which stays visible; each result handler takes it away
// again.
void DataIkouPop::showConnecting() { tushinchu->setVisible(true); }

// Each panel has its own ng_mc, so a notice on one does not show on the other.
void DataIkouPop::setNotice(const std::shared_ptr<rt::MovieClip>& panel, bool visible) {
  panel->get<rt::DisplayObject>("ng_mc")->setVisible(visible);
}

void DataIkouPop::showSentPanel(const std::string& key, const std::string& code) {
  showPanel(sousin2_in);
  // Clears a notice left by an earlier failed withdrawal.
  setNotice(sousin2_in, false);
  sousin2_in->get<rt::TextField>("send_ok_mc.savekey_txt")->setText(key);
  sousin2_in->get<rt::TextField>("send_ok_mc.rand_id_txt")->setText(code);
}

void DataIkouPop::onSend() {
  BaseSharedObject* so = store();
  if (so == nullptr) return;
  showConnecting();
  setNotice(sousin_in, false);
  logInfo("データ送信します");
  // The old registration is cleared and flushed before the request, so a failed send does not
  // leave the previous key and code in the store.
  setAndFlush({{"dataikou", 0}, {"savekey", ""}, {"rand_id", ""}});
  const std::weak_ptr<DataIkouPop> weak = std::static_pointer_cast<DataIkouPop>(shared_from_this());
  // The weak pointer lets the overlay be disposed of while the request runs; the answer then only
  // updates the store.
  so->sendSaveData([weak](int okFlag, const std::string& key, const std::string& code) {
    // The registration is kept even when the overlay went away meanwhile.
    if (okFlag == 1) setAndFlush({{"dataikou", 1}});
    if (auto pop = weak.lock()) pop->onSendResult(okFlag, key, code);
  });
}

void DataIkouPop::onSendResult(int okFlag, const std::string& key, const std::string& code) {
  logInfo("sendSaveData() @ okFlag: " + std::to_string(okFlag));
  if (okFlag == 1) {
    showSentPanel(key, code);
  } else {
    // After a failure the panel stays as it was: only the sign goes and the notice on sousin_in is
    // raised.
    tushinchu->setVisible(false);
    setNotice(sousin_in, true);
  }
}

void DataIkouPop::onWithdraw() {
  BaseSharedObject* so = store();
  if (so == nullptr) return;
  showConnecting();
  const std::weak_ptr<DataIkouPop> weak = std::static_pointer_cast<DataIkouPop>(shared_from_this());
  // Both texts are read here, before the answer can empty savekey.
  so->sendSaveCan(storedText("savekey"), storedText("rand_id"), [weak](int okFlag) {
    // A successful withdrawal is recorded even without an overlay. It resets the flag and the key
    // but leaves rand_id as stored.
    if (okFlag == 1) setAndFlush({{"dataikou", 0}, {"savekey", ""}});
    if (auto pop = weak.lock()) pop->onWithdrawResult(okFlag);
  });
}

void DataIkouPop::onWithdrawResult(int okFlag) {
  if (okFlag == 1) {
    logInfo("データ送信キャンセル");
    // Success leads back to the sending panel, from which a new send can be started; a failure
    // keeps the sent panel and marks it.
    showPanel(sousin_in);
    setNotice(sousin_in, false);
  } else {
    tushinchu->setVisible(false);
    setNotice(sousin2_in, true);
  }
}

void DataIkouPop::onCopy(const char* storeKey, const char* noticeName) {
  // The text comes from the store, not from the text field on the panel, and is empty when nothing
  // is stored under the key.
  rt::Clipboard::generalClipboard().setData(rt::ClipboardFormats::TEXT_FORMAT,
                                            storedText(storeKey));
  // Playing from frame 2 restarts the notice at each tap, even while an earlier run is still
  // going.
  sousin2_in->get<rt::MovieClip>(std::string("send_ok_mc.") + noticeName)->gotoAndPlay(2);
}

}  // namespace game
