#pragma once
// Every change of scene. A switch never happens at once: the loading curtain closes over the
// old scene, the old scene is discarded and the new one built behind it, the save database is
// backed up, the controller waits until the display runs at a healthy frame rate (the gate)
// and, when the switch may show an interstitial and one is ready, until it has been shown;
// only then does the curtain open and the new scene start. It also forwards the application's
// suspension and resume to the running scene and keeps the black bars on top.
//
// Scene classes are registered by name (SceneClass); the controller is driven by a frame
// callback of the run loop and never stands on the display itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/BaseScene.h"
#include "runtime/stage/RunLoop.h"

namespace rt {
class MovieClip;
}

namespace game {

class Main;
class Loading;

class SceneController : public std::enable_shared_from_this<SceneController> {
 public:
  // (class left, class entered) → whether the switch may show an interstitial; "" is none.
  using InterAdCheck = std::function<bool(const std::string& before, const std::string& next)>;

  // A gate that has not passed after this much running time of a switch passes anyway.
  static constexpr double GATE_TIMEOUT_MS = 5000;

  SceneController(Main* main, InterAdCheck interAdCheckCallback);
  ~SceneController();
  SceneController(const SceneController&) = delete;
  SceneController& operator=(const SceneController&) = delete;

  void set_fps_ok_per(double per = 80) { def_fps_ok_per = per / 100; }
  void set_fps_ok_sec(double sec = 0.5) { def_fps_ok_sec = sec; }
  void onetime_set_fps_ok_per(double per = 80) { onetime_fps_ok_per = per / 100; }
  void onetime_set_fps_ok_sec(double sec = 0.5) { onetime_fps_ok_sec = sec; }

  void registScence(SceneClass sceneClass);
  void toScene(const std::string& sceneClass);
  // The running scene's class and object; none ("" / null) while a switch is in progress.
  std::string getStartClass() const;
  std::shared_ptr<BaseScene> getStartScene() const;

  void _chudan();
  void _active();
  // The end of the interstitial video of a switch.
  void interstitialFinishedCallback(const std::string& result);
  void blackObiDisplay();

  std::shared_ptr<Loading> loading;
  Main* main;
  InterAdCheck interAdCheckCallback;

  bool is_start = false;
  std::int32_t firstLoadFlg = 0;
  std::shared_ptr<BaseScene> targetScene;
  std::string targetClass;
  std::shared_ptr<BaseScene> beforeScene;
  std::string beforeClass;
  std::weak_ptr<BaseScene> chudanScene;
  std::int32_t fps_ok_flg = 0;
  std::int32_t fpsCnt = 0;
  std::int32_t fpsCheckTime = 0;
  double def_fps_ok_per = 0.8;
  double def_fps_ok_sec = 0.5;
  double onetime_fps_ok_per = 0;
  double onetime_fps_ok_sec = 0;
  double use_fps_ok_per = 0.8;
  double use_fps_ok_sec = 0.5;
  bool showInterFlg = false;
  std::string currentInterEventTag;
  bool cm_disp_checkFlg = false;
  std::int32_t inter_hairu_flg = 0;
  std::int32_t inter_hairu_cnt = 0;
  std::shared_ptr<rt::Sprite> blackTopMC;
  std::shared_ptr<rt::Sprite> blackBottomMC;
  std::int32_t blackMCAddFlg = 0;
  bool USE_TRACE_FLG = false;
  std::vector<SceneClass> sceneArr;

 private:
  void startSwitch();
  void switchStep();
  // At the closed curtain: discard the old scene, build the new one, back up the save.
  void buildTarget();
  void discardBefore();
  void finish();
  bool interAvailable() const;
  void trace(const std::string& text) const;

  rt::RunLoop::Id stepId = 0;
  // The new scene has been built in this switch.
  bool built = false;
  // Running time of the switch's gate, without the time spent suspended.
  double gateRunMs = 0;
  double lastStepMs = -1;
};

}  // namespace game
