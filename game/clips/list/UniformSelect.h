#pragma once
// One row of the management list's uniform tab (library symbol "UniformSelect"): the uniform's
// picture, name and bonus, and by its state the happy-coin price with the unlock button (a
// point uniform offered), a hidden "???" entry with the facility that reveals it, or the check
// box that tells and changes who wears it (an owned uniform), with the detail button on owned
// uniforms. Its taps only raise row bits with the uniform id in buttonNo.
#include <cstdint>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

namespace game {

class Main;
class UniformMC;

class UniformSelect : public rt::MovieClip {
 public:
  static constexpr std::int32_t BIT_UNLOCK = 1;
  static constexpr std::int32_t BIT_CHECK = 2;
  static constexpr std::int32_t BIT_DETAIL = 8;

  UniformSelect();
  static std::shared_ptr<UniformSelect> create();

  void initUniform(std::int32_t uniformId);
  void updateDisp();
  void changeEnableUnlockButton(bool enable);
  bool unlockButtonVisible() const;
  void _delete();

  std::int32_t uniformId = 0;
  std::int32_t dispType = 0;
  std::int32_t unlockCost = 0;
  std::int32_t buttonFlg = 0;
  std::int32_t buttonNo = 0;

  std::shared_ptr<rt::MovieClip> base, checkBox, unLockButton;
  std::shared_ptr<rt::DisplayObjectContainer> detailButton;
  std::shared_ptr<UniformMC> uniformMC;
  std::shared_ptr<rt::Bitmap> backPicture;

 private:
  void show(const char* path, bool on);
  void setText(const char* path, const std::string& text, bool html = false);

  Main* main;
};

}  // namespace game
