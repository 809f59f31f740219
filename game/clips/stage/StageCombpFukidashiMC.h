#pragma once
// The combo bubble over the stage picture: the combo level in digits, or the maximum-combo
// background. Timeline: 1 closed (hidden, stopped), 2 shown, the opening ends on 6 with the
// one-shot callback, "close" plays back to 1.
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

namespace game {

class StageCombpFukidashiMC : public rt::MovieClip {
 public:
  StageCombpFukidashiMC();

  void open(std::int32_t level, bool isMax);
  void close();
  void setCallBack(std::function<void()> fn) { callback = std::move(fn); }
  void _delete();

  std::int32_t level = 0;
  std::shared_ptr<rt::MovieClip> mc;
  std::shared_ptr<rt::MovieClip> back;
  std::shared_ptr<rt::MovieClip> comboLevelMC;
  std::shared_ptr<rt::Bitmap> levelBmp;

 private:
  std::function<void()> callback;
};

}  // namespace game
