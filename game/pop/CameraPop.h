#pragma once
// Photo mode (library symbol "CameraPop"): the six staff characters in their current dress-up
// stand in front of the scenery, the pose buttons give them faces, and the shutter hands the
// view to the main screen, which draws the picture. Bits: 1 close, 2 shutter; the pose buttons
// raise no bit, the dialog applies them itself on its next frame.
#include <array>
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class CharacterBase;

class CameraPop : public BasePop {
 public:
  static constexpr std::int32_t POSE_BUTTON_MAX = 8;
  // The last pose button gives every character a pose of its own.
  static constexpr std::int32_t POSE_BUTTON_RANDOM = 8;
  // The cloud strip repeats every this many pixels.
  static constexpr double LOOP_CLOUD_WIDTH = 592;

  CameraPop();
  static std::shared_ptr<CameraPop> create();

  void _start();
  void play_loop();
  // Around the picture: the focus frame and the shutter out of it, the logo and the credit
  // line in it, everyone in the photo pose; and back.
  void beforeShutterProcess();
  void afterShutterProcess();
  void _delete() override;

  // The face pattern of pose button 1..7 (the two surprised faces are not offered); 0 outside.
  static std::int32_t getPauseNo(std::int32_t button);

  // Slots 1..6: the actors, drawn as character types 1..6, and the face each shows.
  std::array<std::shared_ptr<CharacterBase>, 7> characters;
  std::array<std::int32_t, 7> pauseNos{};
  // The pose button pressed since the last frame (0 none); a later press overwrites it.
  std::int32_t pauseButtonFlg = 0;

  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<rt::DisplayObjectContainer> shareButton;
  std::array<std::shared_ptr<rt::DisplayObjectContainer>, POSE_BUTTON_MAX + 1> changePoseButtons;
  std::shared_ptr<rt::DisplayObject> pint;
  std::shared_ptr<rt::DisplayObject> logo;
  std::shared_ptr<rt::DisplayObject> copywriter;
  std::shared_ptr<rt::MovieClip> backGround;
  std::shared_ptr<rt::DisplayObject> loopCloud;

 private:
  void showFaces();
};

}  // namespace game
