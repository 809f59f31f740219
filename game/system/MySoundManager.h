#pragma once
// The sound mixer under the catalogue: every registered sound by name in two registries (effects
// and music), one current music track, a cache of at most five loaded effects, the master
// volumes of music and effects with their saving, and suspension and mute kept apart for the
// game's and the system's callers. Its own per-frame callback ticks fades and envelopes and
// flushes a changed master volume. While the application is suspended most calls do nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/corvalt/utility/FrameSubscription.h"
#include "game/system/MySound.h"

namespace game {

class Main;

class MySoundManager {
 public:
  // Volume factors, n / 100.
  static constexpr double VOLME_0 = 0.0, VOLME_10 = 0.1, VOLME_20 = 0.2, VOLME_30 = 0.3,
                          VOLME_40 = 0.4, VOLME_50 = 0.5, VOLME_60 = 0.6, VOLME_70 = 0.7,
                          VOLME_80 = 0.8, VOLME_90 = 0.9, VOLME_100 = 1.0, VOLME_110 = 1.1,
                          VOLME_120 = 1.2, VOLME_130 = 1.3, VOLME_140 = 1.4, VOLME_150 = 1.5,
                          VOLME_160 = 1.6, VOLME_170 = 1.7, VOLME_180 = 1.8, VOLME_190 = 1.9,
                          VOLME_200 = 2.0, VOLME_210 = 2.1, VOLME_220 = 2.2, VOLME_230 = 2.3,
                          VOLME_240 = 2.4, VOLME_250 = 2.5;

  MySoundManager();
  ~MySoundManager();
  MySoundManager(const MySoundManager&) = delete;
  MySoundManager& operator=(const MySoundManager&) = delete;

  // An empty name or one already registered is ignored; volumes above 2.5 become 2.5.
  void addSE(const std::string& seName, const std::string& soundClass, double startTime,
             std::int32_t loops, double volume, bool unused = false);
  void addBGM(const std::string& bgmName, const std::string& soundClass, double startTime,
              std::int32_t loops, double volume, bool unused = false);

  void playBGM(const std::string& bgmName);
  void playFadeBGM(const std::string& bgmNname, double msec);
  void stopBGM();
  void stopFadeBGM(double msec);
  void chudanBGM(bool fromSystem = false);
  void rePlayBGM(bool fromSystem = false);
  void setLoopFedeBGM(const std::string& bgmName, double msec = 1000);

  void playSE(const std::string& seName);
  void stopSE(const std::string& seName);
  void stopSEAll();
  void chudanSEAll(bool fromSystem = false);
  void rePlaySEAll(bool fromSystem = false);

  void startVolBGM(const std::string& bgmName, double volume);
  void endVolBGM(const std::string& bgmName, double volume);
  void insertVolBGM(const std::string& bgmName, double millisecond, double volume);
  void startVolSE(const std::string& seName, double volume);
  void endVolSE(const std::string& seName, double volume);
  void insertVolSE(const std::string& seName, double millisecond, double volume);
  void resetBGM(const std::string& bgmName);
  void resetSE(const std::string& seName);

  void volOffBGM();
  void volOffSE();
  void volOnBGM();
  void volOnSE();
  void changeDefaultBgmVol(const std::string& bgmName, double vol);
  void changeDefaultSeVol(const std::string& seName, double vol);
  void changeBgmVol();
  void changeSeVol();
  void changeMasterVol();
  void mute(bool fromSystem = false);
  void unMute(bool fromSystem = false);

  void clearBGM(const std::string& bgmName);
  void clearSE(const std::string& seName);
  void clearBGMAll();
  void clearSEAll();
  // Unloads every sound that is not playing (each scene switch).
  void no_play_del_all();

  // Volume factors; 0 for a name not registered.
  double getBgmDefaultVolPer(const std::string& bgmName) const;
  double getSeDefaultVolPer(const std::string& seName) const;
  double getBgmCurrentVolPer(const std::string& bgmName) const;
  double getSeCurrentVolPer(const std::string& seName) const;

  // Master volumes, 0..1 in hundredths, saved under "bgmVol" and "seVol".
  double bgmVol() const { return _bgmVol; }
  void setBgmVol(double value);
  double seVol() const { return _seVol; }
  void setSeVol(double value);
  // Reading evens out differing volumes first (saved).
  double masterVol();
  void setMasterVol(double value);
  std::int32_t cacheSEMax() const { return _cacheSEMax; }
  void setCacheSEMax(std::int32_t n) { _cacheSEMax = n; }
  bool isMuted() const { return _isMuted || _isMutedFromSystem; }
  bool isMutedFromSystem() const { return _isMutedFromSystem; }
  bool isTraceEnabled() const { return _isTrace; }
  void traceEnable();
  void traceDisable();

  const std::string& currentBGM() const { return currentBGM_; }
  // The registered sounds (null when not registered).
  std::shared_ptr<MySound> se(const std::string& name) const;
  std::shared_ptr<MySound> bgm(const std::string& name) const;
  // Names of the effects kept loaded by playSE, in the order they entered.
  const std::vector<std::string>& cachedSE() const { return cacheSEArray; }

  std::int32_t soDelayFlg = 0;
  std::int32_t soDelayCnt = 0;
  std::int32_t soDelayMax = 0;

 private:
  void onFrame();
  bool suspended() const;
  void saveVol(const char* key, double value);
  static double cutVol(double value);
  void uncache(const std::string& name);

  Main* main;
  double _bgmVol = 1;
  double _seVol = 1;
  std::string currentBGM_;
  std::int32_t _cacheSEMax = 5;
  bool _isChudanBGM = false;
  bool _isChudanBGMFromSystem = false;
  bool _isChudanSE = false;
  bool _isChudanSEFromSystem = false;
  bool _isMuted = false;
  bool _isMutedFromSystem = false;
  bool _isTrace = false;
  corvalt::FrameSubscription sprite;
  std::map<std::string, std::shared_ptr<MySound>> mySoundSEArr;
  std::map<std::string, std::shared_ptr<MySound>> mySoundBGMArr;
  std::vector<std::string> cacheSEArray;
};

}  // namespace game
