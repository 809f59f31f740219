#pragma once
// The game's one sound catalogue and the facade through which it plays sound: building it makes
// the mixer and registers the game's 81 effects and 7 music tracks by name. Every operation
// passes to the mixer unchanged; a name outside the catalogue plays and stops nothing.
#include <memory>
#include <string>

#include "game/system/MySoundManager.h"

namespace game {

class Main;

class SoundMaster {
 public:
  explicit SoundMaster(Main* main, bool enableLog = false);

  // "soundNg" 1 switches music and effects off; anything else switches them on.
  void muteSet();
  // Every sound takes the saved master volume of its kind.
  void initMasterVolume();

  void playBGM(const std::string& name) { sm->playBGM(name); }
  void playFadeBGM(const std::string& name, double msec = 1000) { sm->playFadeBGM(name, msec); }
  void stopBGM() { sm->stopBGM(); }
  void stopFadeBGM(double msec = 1000) { sm->stopFadeBGM(msec); }
  void chudanBGM(bool fromSystem = false) { sm->chudanBGM(fromSystem); }
  void rePlayBGM(bool fromSystem = false) { sm->rePlayBGM(fromSystem); }
  void volOffBGM() { sm->volOffBGM(); }
  void volOnBGM() { sm->volOnBGM(); }
  void resetBGM(const std::string& name) { sm->resetBGM(name); }
  void clearBGM(const std::string& name) { sm->clearBGM(name); }
  void clearBGMAll() { sm->clearBGMAll(); }
  void playSE(const std::string& name) { sm->playSE(name); }
  void stopSE(const std::string& name) { sm->stopSE(name); }
  void stopSEAll() { sm->stopSEAll(); }
  void chudanSEAll(bool fromSystem = false) { sm->chudanSEAll(fromSystem); }
  void rePlaySEAll(bool fromSystem = false) { sm->rePlaySEAll(fromSystem); }
  void volOffSE() { sm->volOffSE(); }
  void volOnSE() { sm->volOnSE(); }
  void resetSE(const std::string& name) { sm->resetSE(name); }
  void clearSE(const std::string& name) { sm->clearSE(name); }
  void clearSEAll() { sm->clearSEAll(); }
  void changeDefaultBgmVol(const std::string& name, double vol) {
    sm->changeDefaultBgmVol(name, vol);
  }
  void changeDefaultSeVol(const std::string& name, double vol) {
    sm->changeDefaultSeVol(name, vol);
  }
  double getBgmDefaultVolPer(const std::string& name) const {
    return sm->getBgmDefaultVolPer(name);
  }
  double getSeDefaultVolPer(const std::string& name) const { return sm->getSeDefaultVolPer(name); }
  double getBgmCurrentVolPer(const std::string& name) const {
    return sm->getBgmCurrentVolPer(name);
  }
  double getSeCurrentVolPer(const std::string& name) const { return sm->getSeCurrentVolPer(name); }
  double bgmVol() const { return sm->bgmVol(); }
  void setBgmVol(double v) { sm->setBgmVol(v); }
  double seVol() const { return sm->seVol(); }
  void setSeVol(double v) { sm->setSeVol(v); }
  double masterVol() { return sm->masterVol(); }
  void setMasterVol(double v) { sm->setMasterVol(v); }

  // Held and not used: the application object of getInstance.
  Main* main;
  // The mixer; the scene controller and the still interstitial reach it directly.
  std::shared_ptr<MySoundManager> sm;
};

}  // namespace game
