#pragma once
// The base of every dialog. A popup holds no game rules: its tap handlers only raise bits in
// `buttonFlg`, and its owner polls it once per frame, acts on the first raised bit in its own
// order and clears them; a popup whose close animation has ended (isOpen false) is discarded
// by its owner on the next frame. Popups chain through the one-shot close callback.
//
// Timeline (the library's popup template): 1 goes to 2, 2 is the closed rest, "open" starts the
// open animation, which ends at the popup's open-end frame (openEnd), "close" starts the close
// animation, which ends at its close-end frame (frameEnd). A popup class names the two frames
// with setupFrames() in its constructor.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"

namespace game {

class Main;

class BasePop : public rt::MovieClip {
 public:
  BasePop();
  ~BasePop() override = default;

  // Hides the popup, stops its clips, drops its taps, parts and callback, empties its display
  // tree through the disposer and drops the application reference. The owner takes the popup
  // itself off the display.
  virtual void _delete();
  // Ignored while open; else plays the open animation ("se_button" unless isSE is false).
  virtual void openCommon(bool isSE = true);
  // Ignored while an animation plays; else plays the close animation ("se_cancel").
  virtual void closeCommon(bool isSE = true);
  virtual void registerButtons(const std::vector<std::shared_ptr<rt::DisplayObjectContainer>>& b);
  virtual void enableButtons();
  virtual void disableButtons();
  virtual void setCallBackFunction(std::function<void()> function);
  virtual void deleteCallBackFunction();
  // Closes without the animation: frameEnd at once.
  virtual void quickClose();
  // The close-end frame: stopped, closed and hidden (kept or not, a closed dialog shows nothing
  // and takes no taps until it opens again), and the close callback called once.
  virtual void frameEnd();
  // The open-end frame: stopped, dialog body tappable.
  virtual void openEnd();
  virtual bool isOpen() const { return stat > 0; }

  // Not owned; cleared by _delete.
  Main* main;
  // 0 closed, 1 from openCommon until frameEnd (also during the close animation).
  std::int32_t stat = 0;
  std::int32_t buttonFlg = 0;
  std::function<void()> callBackFunction;
  // The dialog body, the child "mc_dialog" when there is one.
  std::shared_ptr<rt::DisplayObjectContainer> mc;
  std::vector<std::shared_ptr<rt::DisplayObjectContainer>> buttons;

 protected:
  // Registers the frame scripts of the popup timeline with its open-end and close-end frames.
  void setupFrames(int openEndFrame, int closeEndFrame);
  void playSE(const char* name) const;
  // The body's part at path (below mc_dialog) whose tap raises bit; none when absent. Callers
  // hand the parts to registerButtons.
  std::shared_ptr<rt::DisplayObjectContainer> bitButton(const std::string& path, std::int32_t bit);
};

}  // namespace game
