/*
 * Runs a scene switch as a small state machine stepped once per frame. toScene() retires the
 * running scene and startSwitch() resets the state and registers switchStep(), which builds the
 * target behind the closed curtain, waits for the frame-rate gate, optionally shows an
 * interstitial and ends in finish(). The steps share flags and counters that startSwitch() and
 * finish() reset, so their order matters. The frame callback and the ad callback hold weak
 * pointers, so a shared_ptr must own the controller before toScene() is called.
 */
#include "game/system/SceneController.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "game/Main.h"
#include "game/corvalt/core/Log.h"
#include "game/lib/SoundMaster.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/DataIkouPop.h"
#include "game/system/Loading.h"
#include "game/system/MainShori.h"
#include "game/system/MyClickManager.h"
#include "game/system/MyOptIn.h"
#include "runtime/display/Bitmap.h"
#include "runtime/render/BitmapData.h"
#include "runtime/value/Language.h"

namespace game {
namespace {
const char* const kName = "SceneController";
}  // namespace

SceneController::SceneController(Main* m, InterAdCheck check)
    : main(m), interAdCheckCallback(std::move(check)) {
  loading = Loading::create();
  loading->changeToLoading();
  // This already adds children to main, so main must be able to take them while the controller is
  // being constructed.
  if (MainShori::kuroobiFlg) blackObiDisplay();
}

SceneController::~SceneController() {
  if (stepId != 0 && rt::RunLoop::exists()) rt::RunLoop::current().removeFrameCallback(stepId);
}

void SceneController::trace(const std::string& text) const {
  if (USE_TRACE_FLG) corvalt::Log::logInfo(kName, text);
}

void SceneController::registScence(SceneClass sceneClass) {
  sceneArr.push_back(std::move(sceneClass));
}

std::string SceneController::getStartClass() const { return is_start ? targetClass : ""; }

std::shared_ptr<BaseScene> SceneController::getStartScene() const {
  return is_start ? targetScene : nullptr;
}

void SceneController::toScene(const std::string& sceneClass) {
  trace("toScene() @ " + sceneClass);
  // If a switch is requested before the previous one has built its scene, targetScene is null:
  // beforeScene and beforeClass then keep the scene that is still waiting to be discarded, and
  // only the target changes.
  if (targetScene) {
    beforeScene = targetScene;
    beforeClass = targetClass;
    beforeScene->_remove();
  }
  targetClass = sceneClass;
  targetScene.reset();
  startSwitch();
}

// An interstitial rectangle that is already showing rules out another one; otherwise either kind
// of ad being ready is enough.
bool SceneController::interAvailable() const {
  AdManager* ads = main->adManager.get();
  if (!ads || ads->isSinsaMode() || ads->isNoAdMode()) return false;
  if (ads->isShownInterAdMC()) return false;
  if (ads->isReadyInterstitial()) return true;
  if (ads->isReadyInterAdRectan()) return true;
  return false;
}

void SceneController::startSwitch() {
  AdManager* ads = main->adManager.get();
  cm_disp_checkFlg = true;
  currentInterEventTag = "SceneChange";
  is_start = false;
  built = false;
  if (ads && !beforeClass.empty()) ads->addSceneChangeCnt();
  showInterFlg = false;
  // Decided before closeAllAdsAndJisha() below, so interAvailable() sees the ads as they stood
  // when the switch began.
  if (interAdCheckCallback && interAdCheckCallback(beforeClass, targetClass))
    showInterFlg = interAvailable();
  if (ads) ads->closeAllAdsAndJisha();

  fpsCheckTime = rt::getTimer();
  fpsCnt = 0;
  gateRunMs = 0;
  // -1 means there is no previous step to measure from, so the next step adds nothing to
  // gateRunMs.
  lastStepMs = -1;
  // A one-time value above 0 replaces the default for this switch; finish() sets it back to 0.
  use_fps_ok_per = onetime_fps_ok_per > 0 ? onetime_fps_ok_per : def_fps_ok_per;
  use_fps_ok_sec = onetime_fps_ok_sec > 0 ? onetime_fps_ok_sec : def_fps_ok_sec;

  auto& loop = rt::RunLoop::current();
  // A toScene() during a running switch restarts it; without the removal two callbacks would step
  // the same state and count each frame twice.
  if (stepId != 0) loop.removeFrameCallback(stepId);
  std::weak_ptr<SceneController> weak = weak_from_this();
  stepId = loop.addFrameCallback([weak] {
    if (auto me = weak.lock()) me->switchStep();
  });
  fps_ok_flg = 0;

  if (showInterFlg)
    loading->changeToPreInter();
  else
    loading->changeToLoading();
  main->addChild(loading);
  loading->startFadeOut();
  if (main->soundMaster) main->soundMaster->sm->no_play_del_all();
  blackObiDisplay();
}

void SceneController::switchStep() {
  const double now = rt::getTimer();
  if (main->chudanFlg == 1) {
    // Forgetting the last step keeps the suspended time out of gateRunMs; the first step after the
    // resume only sets a new starting point.
    lastStepMs = -1;
    return;
  }
  if (lastStepMs >= 0) gateRunMs += now - lastStepMs;
  lastStepMs = now;
  ++fpsCnt;
  if (!built) {
    if (loading->isFadingOut()) return;
    // The first step at or past the closed frame acts, so a frame missed on the way (the
    // curtain ran past 10, or even off the display) never leaves the switch without a scene.
    buildTarget();
  }

  AdManager* ads = main->adManager.get();
  if (fps_ok_flg == 0) {
    // With fps 60, 0.5 seconds and a share of 0.8 this needs trunc(30) * 0.8 = 24 frames, which
    // must arrive within 500 ms. If they took 600 ms, count and clock restart for a new window.
    // Frames drawn while the curtain closes count too, as both start in startSwitch().
    const double need = std::trunc(main->fps * use_fps_ok_sec) * use_fps_ok_per;
    if (fpsCnt >= need) {
      if (now - fpsCheckTime <= 1000 * use_fps_ok_sec) {
        fps_ok_flg = 1;
      } else {
        fpsCnt = 0;
        fpsCheckTime = static_cast<std::int32_t>(now);
      }
    } else if (gateRunMs >= GATE_TIMEOUT_MS) {
      // A display that never reaches the share would keep the curtain closed for good.
      fps_ok_flg = 1;
      corvalt::Log::logInfo(kName, "toScene() @ フレームレートが基準に届かないまま" +
                                       rt::numberToString(GATE_TIMEOUT_MS / 1000) +
                                       "秒経過したため、シーンを開始します。");
    }
    return;
  }

  // Holds the switch here on every frame while an ad is up, including one started below; once it
  // has gone, the cleared cm_disp_checkFlg lets the step fall through to finish().
  if (ads && (ads->isShownInterAdMC() || ads->isPlayingInterstitial())) {
    loading->keepFadeOut();
    return;
  }

  if (showInterFlg && ads) {
    // The flag goes from 0 to 2 to 3: state 2 lets fps / 2.5 frames pass behind the curtain (24 at
    // 60 fps, about 0.4 seconds) before state 3 starts the ad.
    if (inter_hairu_flg == 0) {
      inter_hairu_flg = 2;
      inter_hairu_cnt = 0;
      return;
    }
    if (inter_hairu_flg == 2) {
      ++inter_hairu_cnt;
      if (inter_hairu_cnt >= main->fps / 2.5) inter_hairu_flg = 3;
      return;
    }
    if (inter_hairu_flg == 3 && cm_disp_checkFlg) {
      // Cleared before the attempt, so a switch tries to start an ad once; if nothing starts, this
      // same step goes on to finish().
      cm_disp_checkFlg = false;
      bool started = false;
      if (ads->isReadyInterstitial()) {
        std::weak_ptr<SceneController> weak = weak_from_this();
        const std::string tag = currentInterEventTag;
        currentInterEventTag.clear();
        started = true;
        ads->playInterstitial(
            tag,
            [weak](const std::string& result) {
              if (auto me = weak.lock()) me->interstitialFinishedCallback(result);
            },
            "SceneChange");
      } else if (ads->isReadyInterAdRectan()) {
        started = ads->showInterAdMC(InterAdType::SCENE_CHANGE);
      }
      if (started) {
        loading->keepFadeOut();
        return;
      }
    }
  }
  finish();
}

void SceneController::buildTarget() {
  // Set before anything can throw, so later steps of this switch do not discard and build again.
  built = true;
  discardBefore();
  const SceneClass* found = nullptr;
  // The search does not stop at the first match, so when a name is registered twice the later
  // registration wins.
  for (const auto& c : sceneArr)
    if (c.name == targetClass) found = &c;
  if (!found)
    throw std::logic_error("★ERROR:" + targetClass +
                           "はシーンコントローラーに登録されていません！！");
  if (firstLoadFlg == 0) {
    firstLoadFlg = 1;
    main->appStartCallback();
  }
  targetScene = found->create();
  main->addChild(targetScene);
  blackObiDisplay();
  if (main->so) main->so->backupEXE();
  if (!loading->parent()) main->addChild(loading);
  // The order builds the layers: the new scene, then the curtain over it, then the black bars over
  // both. An interstitial rectangle that is showing is put back on top after that.
  main->setChildIndex(loading, main->numChildren() - 1);
  blackObiDisplay();
  loading->keepFadeOut();
  if (AdManager* ads = main->adManager.get(); ads && ads->isShownInterAdMC())
    ads->keepTopInterAdMC();
  if (beforeClass == main->titleSceneClass && main->mainShori && main->mainShori->optIn)
    main->mainShori->optIn->call();
}

void SceneController::discardBefore() {
  if (!beforeScene) return;
  // Moved out first, so a nested call finds nothing to discard, while the local pointer keeps the
  // scene alive through _delete(), the listener removal and the removal from the display.
  auto scene = std::move(beforeScene);
  beforeScene.reset();
  scene->_delete();
  if (main->myClickManager) main->myClickManager->removeEventListenerAll(scene.get());
  if (scene->parent()) scene->parent()->removeChild(scene.get());
}

void SceneController::finish() {
  inter_hairu_flg = 0;
  inter_hairu_cnt = 0;
  Main* m = main;
  // Captures main and not the controller, so main must outlive the fade-in.
  loading->startFadeIn([m] {
    if (m->adManager) m->adManager->unHideAllAds();
  });
  if (stepId != 0) rt::RunLoop::current().removeFrameCallback(stepId);
  stepId = 0;
  // While an upload of this device is registered, its overlay stays over every scene.
  const rt::Value* dataikou = main->so ? main->so->data.get("dataikou") : nullptr;
  if (dataikou && dataikou->toInt32() == 1)
    DataIkouPop::show();
  else
    DataIkouPop::close();
  main->switchEnded();
  is_start = true;
  // Cleared before _start(), so one-time values that the new scene sets there survive for the next
  // switch. _start() comes last because it may call toScene(), whose fresh state nothing here may
  // then overwrite.
  onetime_fps_ok_per = 0;
  onetime_fps_ok_sec = 0;
  if (targetScene) targetScene->_start();
}

void SceneController::interstitialFinishedCallback(const std::string& result) {
  AdManager* ads = main->adManager.get();
  if (!ads) return;
  // After a failed or timed-out video a ready rectangle takes its place, and switchStep() keeps
  // waiting while it shows. resetInterAdCondition() is reached only with other results.
  if (result == VideoAdResult::FAILED || result == VideoAdResult::TIMEOUT) {
    if (ads->isReadyInterAdRectan()) {
      ads->showInterAdMC(InterAdType::SCENE_CHANGE);
      return;
    }
    ads->callInterAdEndCallback();
    return;
  }
  ads->callInterAdEndCallback();
  ads->resetInterAdCondition();
}

void SceneController::_chudan() {
  if (!is_start || !targetScene) return;
  // Remembered before the call, so a scene whose _chudan() throws still gets its _active(). A
  // scene that was not the one suspended gets none.
  chudanScene = targetScene;
  try {
    targetScene->_chudan();
  } catch (const std::exception& e) {
    corvalt::Log::logError(kName, std::string("_chudan() @ ") + e.what());
  }
}

void SceneController::_active() {
  if (!is_start || !targetScene || chudanScene.lock() != targetScene) return;
  try {
    targetScene->_active();
  } catch (const std::exception& e) {
    corvalt::Log::logError(kName, std::string("_active() @ ") + e.what());
  }
}

void SceneController::blackObiDisplay() {
  if (!MainShori::kuroobiFlg) return;
  if (blackMCAddFlg == 0) {
    blackMCAddFlg = 1;
    // Computed only when the bars are created; later calls just raise them. A displayHeight of
    // 1300 gives a gap of 90: the top bar runs from -239 to -89 and the bottom bar starts at 1209.
    const double gap = std::trunc((main->displayHeight - 1120) / 2.0);
    auto bar = [](double y) {
      auto mc = rt::make<rt::Sprite>();
      auto bmp = rt::make<rt::Bitmap>(std::make_shared<rt::BitmapData>(50, 50, false, 0xFF000000));
      bmp->setScaleX(640.0 / 50);
      bmp->setScaleY(150.0 / 50);
      mc->addChild(bmp);
      mc->setX(0);
      mc->setY(y);
      return mc;
    };
    blackTopMC = bar(-gap - 150 + 1);
    blackBottomMC = bar(1120 + gap - 1);
    main->addChild(blackTopMC);
    main->addChild(blackBottomMC);
  }
  main->setChildIndex(blackTopMC, main->numChildren() - 1);
  main->setChildIndex(blackBottomMC, main->numChildren() - 1);
}

}  // namespace game
