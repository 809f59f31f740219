#pragma once
// Presents, one after another, the meals a turn has just won for the first time: picture, name,
// description, base income and a face of the main character. The queue belongs to the cooking
// scene; the popup takes meals off its front. Bits: 1 close, 2 next, 4 share.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/pop/BasePop.h"
#include "runtime/display/TextField.h"

namespace game {

class BaseScene;
class MealMC;

class CookingNewEnshutsuPop : public BasePop {
 public:
  CookingNewEnshutsuPop();
  static std::shared_ptr<CookingNewEnshutsuPop> create();

  // queue: the owner's list of meals still to show; it outlives the popup.
  void _start(BaseScene* scene, std::vector<std::int32_t>* queue);
  void openEnd() override;
  void play_loop();
  void nextDisp();
  std::int32_t dispId = 0;
  void _delete() override;

  // 0 opening, 1 presenting, 2 waiting, 3 buttons shown.
  std::int32_t stat_ = 0;
  std::int32_t cnt = 0;
  std::shared_ptr<rt::MovieClip> body;
  std::shared_ptr<rt::MovieClip> closeButton, nextButton, shareButton;
  std::shared_ptr<MealMC> meal;
  std::shared_ptr<rt::TextField> mealNameText, mealCommentText, mealSpecText;
  std::shared_ptr<rt::MovieClip> fuwanIcon;
  std::shared_ptr<rt::DisplayObject> lightIn;

 private:
  void prepare();
  BaseScene* scene = nullptr;
  std::vector<std::int32_t>* queue = nullptr;
};

}  // namespace game
