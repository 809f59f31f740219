#pragma once
// The overlay shown while a rewarded video loads. It only shows, hides and raises a cancel
// flag that its owner polls; subclasses hand over their background and cancel button.
#include <memory>
#include <string>

#include "game/corvalt/core/BaseClipClass.h"
#include "game/corvalt/core/IFDisposable.h"

namespace corvalt {

class BaseVideoLoading : public BaseClipClass, public IFDisposable {
 public:
  static constexpr const char* VERSION = "1.1.0";

  explicit BaseVideoLoading(double x = 320, double y = 560, std::string lang = "ja");

  // On top of its siblings, visible, cancel flag cleared, its own animation playing.
  virtual void show();
  // Hidden, animation stopped on frame 1; the cancel flag keeps its value.
  virtual void close();
  virtual const std::string& lang() const { return _lang; }
  virtual bool isCancel() const { return _isCancel; }
  // Closes and detaches the cancel button's handler.
  void dispose() override;

  // Paints the background in one colour (its shape stays), then sets its opacity.
  void setBgColor(std::uint32_t color, double alpha = 0.3);

 protected:
  void setBackground(std::shared_ptr<rt::DisplayObject> bg);
  void setCancelButton(std::shared_ptr<rt::DisplayObject> cancelBtn);

  bool _isCancel = false;
  std::shared_ptr<rt::DisplayObject> _cancelButton;
  std::shared_ptr<rt::DisplayObject> _bg;
  std::string _lang;

 private:
  rt::ListenerId cancelId_ = 0;
};

}  // namespace corvalt
