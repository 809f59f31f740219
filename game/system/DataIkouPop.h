#pragma once
// The legacy transfer overlay: one full-screen overlay on top of everything in the application
// object, shown by the scene switch while the save key "dataikou" is 1 (an upload of this device
// is registered) and closed otherwise. Its sent panel shows the registered transfer key and
// check code with copy buttons, a withdraw button and the inquiry link; after a withdrawal its
// send panel uploads anew or closes. It is not a popup of a scene: it handles its own taps and
// is shown and hidden directly. One instance, made on first use.
//
// The key and the code are credentials: shown, copied on request and sent, never logged.
#include <cstdint>
#include <memory>
#include <string>

#include "game/corvalt/core/BaseClipClass.h"
#include "game/corvalt/core/IFDisposable.h"

namespace rt {
class MovieClip;
class TextField;
}  // namespace rt

namespace game {

class DataIkouPop : public corvalt::BaseClipClass, public corvalt::IFDisposable {
 public:
  DataIkouPop();

  // The sent panel with the stored key and code, on top of the application object.
  static void show();
  // Off the display, its tap registrations dropped.
  static void close();
  static bool isShown();
  // Forgets the instance (the next show makes a new one).
  static void disposeInstance();
  // The instance, if one was made.
  static std::shared_ptr<DataIkouPop> instance();

  // Drops the tap registrations and takes the overlay off the display.
  void dispose() override;

  // The layout clip and its parts.
  std::shared_ptr<rt::MovieClip> mc;
  std::shared_ptr<rt::MovieClip> tushinchu;
  std::shared_ptr<rt::MovieClip> sousin_in;
  std::shared_ptr<rt::MovieClip> sousin2_in;

 private:
  void showPop();
  void closePop();
  void registerButtons();
  // Hides every panel and the connecting veil, then shows the panel, centred.
  void showPanel(const std::shared_ptr<rt::MovieClip>& panel);
  void showConnecting();
  void setNotice(const std::shared_ptr<rt::MovieClip>& panel, bool visible);
  void showSentPanel(const std::string& key, const std::string& code);

  void onSend();
  void onSendResult(int okFlag, const std::string& key, const std::string& code);
  void onWithdraw();
  void onWithdrawResult(int okFlag);
  void onCopy(const char* storeKey, const char* noticeName);

  bool _isShown = false;
};

}  // namespace game
