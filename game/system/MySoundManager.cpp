/*
 * Keeps music and effects in two maps by name and turns the game's calls into calls on the single
 * sounds. One music track is current at a time, named by currentBGM_; effects may overlap, and
 * cacheSEArray lists the started ones up to a limit. onFrame ticks the sounds that fade or follow
 * an envelope and writes changed volumes to storage after a delay. While the game is suspended,
 * calls that start or stop sounds are ignored; the chudan and rePlay calls keep separate flags for
 * the program and the system, so that sounds return once neither holds them.
 */
#include "game/system/MySoundManager.h"

#include <cmath>

#include "game/Main.h"
#include "game/system/BaseSharedObject.h"
#include "runtime/value/Language.h"

namespace game {

MySoundManager::MySoundManager() : main(Main::getInstance()) {
  sprite.start([this] { onFrame(); });
  if (main && main->so) {
    rt::Object& data = main->so->data;
    // A masterVolIni of 0 marks a store that has no volumes yet: both are set to 1 and flushed
    // before they are read.
    if (data["masterVolIni"].toInt32() == 0) {
      data.set("masterVolIni", 1);
      data.set("bgmVol", 1);
      data.set("seVol", 1);
      main->so->flush();
    }
    _bgmVol = data["bgmVol"].toNumber();
    _seVol = data["seVol"].toNumber();
  }
  // As many frames as main->fps, about one second at full rate.
  soDelayMax = main ? main->fps : 0;
}

MySoundManager::~MySoundManager() = default;

// Without main nothing counts as suspended.
bool MySoundManager::suspended() const { return main && main->chudanFlg == 1; }

void MySoundManager::onFrame() {
  // Counted ahead of the suspension check, so a pending volume change is still written during a
  // suspension.
  if (soDelayFlg == 1) {
    ++soDelayCnt;
    if (soDelayCnt >= soDelayMax) {
      if (main && main->so) main->so->flush();
      soDelayFlg = 0;
      soDelayCnt = 0;
    }
  }
  if (suspended()) return;
  for (const auto& [name, s] : mySoundBGMArr) {
    // A level two-point envelope has isLoop off and needs no ticks. The effects below have no fade
    // test, as playSE starts them without a fade.
    if (s->isPlay() && ((s->isLoop() && s->isName()) || s->isFade())) s->sound_loop();
  }
  for (const auto& [name, s] : mySoundSEArr) {
    if (s->isPlay() && s->isLoop() && s->isName()) s->sound_loop();
  }
}

std::shared_ptr<MySound> MySoundManager::se(const std::string& name) const {
  const auto it = mySoundSEArr.find(name);
  return it == mySoundSEArr.end() ? nullptr : it->second;
}

std::shared_ptr<MySound> MySoundManager::bgm(const std::string& name) const {
  const auto it = mySoundBGMArr.find(name);
  return it == mySoundBGMArr.end() ? nullptr : it->second;
}

void MySoundManager::addSE(const std::string& seName, const std::string& soundClass,
                           double startTime, std::int32_t loops, double volume, bool) {
  if (seName.empty() || mySoundSEArr.count(seName)) return;
  // Louder volumes are lowered to the limit; there is no lower bound here.
  if (volume > VOLME_250) volume = VOLME_250;
  auto s = std::make_shared<MySound>(seName, soundClass, startTime, loops, volume);
  if (_isTrace) s->traceEnable();
  mySoundSEArr.emplace(seName, std::move(s));
}

void MySoundManager::addBGM(const std::string& bgmName, const std::string& soundClass,
                            double startTime, std::int32_t loops, double volume, bool) {
  // The empty name is refused because an empty currentBGM_ stands for no music; a name already in
  // use keeps its first sound.
  if (bgmName.empty() || mySoundBGMArr.count(bgmName)) return;
  if (volume > VOLME_250) volume = VOLME_250;
  auto s = std::make_shared<MySound>(bgmName, soundClass, startTime, loops, volume);
  if (_isTrace) s->traceEnable();
  mySoundBGMArr.emplace(bgmName, std::move(s));
}

// --- music ---

void MySoundManager::playBGM(const std::string& bgmName) { playFadeBGM(bgmName, 0); }

void MySoundManager::playFadeBGM(const std::string& bgmNname, double msec) {
  // Asking for the current track leaves it as it is and does not restart it.
  if (suspended() || bgmNname == currentBGM_) return;
  // Looked up before anything stops, so an unknown name leaves the old music playing.
  auto next = bgm(bgmNname);
  if (!next) return;
  if (auto current = bgm(currentBGM_)) current->_stop();
  next->_play(msec);
  // Set after the old track's _stop, whose pending fade callback may still clear currentBGM_.
  currentBGM_ = bgmNname;
}

void MySoundManager::stopBGM() {
  if (suspended()) return;
  if (auto current = bgm(currentBGM_)) {
    current->_stop();
    currentBGM_.clear();
  }
}

void MySoundManager::stopFadeBGM(double msec) {
  if (suspended()) return;
  auto current = bgm(currentBGM_);
  if (!current) return;
  // The track stays current until its fade has stopped it.
  const std::string name = currentBGM_;
  // The name is captured by value and compared at the end, so the callback cannot clear a
  // different track that has become current.
  current->_stop_fade(msec, [this, name] {
    if (currentBGM_ == name) currentBGM_.clear();
  });
}

void MySoundManager::chudanBGM(bool fromSystem) {
  (fromSystem ? _isChudanBGMFromSystem : _isChudanBGM) = true;
  for (const auto& [name, s] : mySoundBGMArr) {
    // A sound that is already suspended is skipped, because _stop would clear the mark that
    // _rePlay looks for.
    if (s->isChudan()) continue;
    if (s->isPlay()) {
      // For a track in its fade-out this runs the callback from stopFadeBGM: currentBGM_ empties,
      // and rePlayBGM does not bring the track back.
      s->_chudan();
    } else {
      s->_stop();
    }
  }
}

void MySoundManager::rePlayBGM(bool fromSystem) {
  (fromSystem ? _isChudanBGMFromSystem : _isChudanBGM) = false;
  // If both the program and the system suspended the music, the first resume just lowers its own
  // flag and the second one plays.
  if (fromSystem ? _isChudanBGM : _isChudanBGMFromSystem) return;
  if (auto current = bgm(currentBGM_)) current->_rePlay();
}

void MySoundManager::setLoopFedeBGM(const std::string& bgmName, double msec) {
  if (suspended()) return;
  auto s = bgm(bgmName);
  if (!s) return;
  const double vol = s->currentVol();
  // Goes first because it loads the sound, and soundLen may be 0 until then. With 100 slots and
  // msec 2000 the points land on slots 0, 20, 80 and 100: up, level, down.
  s->_start_vol(0);
  s->_insert_vol(msec, vol);
  s->_insert_vol(s->soundLen() * 100.0 - msec, vol);
  s->_end_vol(0);
}

// --- effects ---

void MySoundManager::uncache(const std::string& name) { std::erase(cacheSEArray, name); }

void MySoundManager::playSE(const std::string& seName) {
  if (suspended()) return;
  auto s = se(seName);
  if (!s) return;
  s->_play();
  // A listed effect needs no second entry; its new start time already moves it away from eviction.
  for (const auto& name : cacheSEArray)
    if (name == seName) return;
  if (static_cast<std::int32_t>(cacheSEArray.size()) >= _cacheSEMax) {
    // The least recently started effect leaves, even while it plays.
    std::size_t oldest = 0;
    for (std::size_t i = 1; i < cacheSEArray.size(); ++i) {
      // The lookups find a sound because a name enters the list after se() has found it.
      if (se(cacheSEArray[i])->lastPlayTime() < se(cacheSEArray[oldest])->lastPlayTime())
        oldest = i;
    }
    if (!cacheSEArray.empty()) {
      // Copied, since the erase would invalidate a reference into the list.
      const std::string evicted = cacheSEArray[oldest];
      cacheSEArray.erase(cacheSEArray.begin() + static_cast<std::ptrdiff_t>(oldest));
      // An effect that ended by itself is still listed and loaded; this _stop unloads the one that
      // leaves.
      se(evicted)->_stop();
    }
  }
  cacheSEArray.push_back(seName);
}

void MySoundManager::stopSE(const std::string& seName) {
  if (suspended()) return;
  auto s = se(seName);
  if (!s) return;
  s->_stop();
  uncache(seName);
}

void MySoundManager::stopSEAll() {
  if (suspended()) return;
  for (const auto& [name, s] : mySoundSEArr) s->_stop();
  cacheSEArray.clear();
}

void MySoundManager::chudanSEAll(bool fromSystem) {
  (fromSystem ? _isChudanSEFromSystem : _isChudanSE) = true;
  for (const auto& [name, s] : mySoundSEArr) {
    if (!s->isChudan()) {
      if (s->isPlay()) {
        s->_chudan();
      } else {
        s->_stop();
      }
    }
  }
  cacheSEArray.clear();
}

void MySoundManager::rePlaySEAll(bool fromSystem) {
  (fromSystem ? _isChudanSEFromSystem : _isChudanSE) = false;
  // Unlike the music, effects also need main's suspension to be over: called earlier, this lowers
  // the flag and resumes nothing.
  if ((fromSystem ? _isChudanSE : _isChudanSEFromSystem) || suspended()) return;
  for (const auto& [name, s] : mySoundSEArr) {
    if (s->isChudan()) s->_rePlay();
  }
}

// --- envelopes ---

void MySoundManager::startVolBGM(const std::string& n, double v) {
  // The envelope calls work during a suspension too; an unknown name is ignored.
  if (auto s = bgm(n)) s->_start_vol(v);
}
void MySoundManager::endVolBGM(const std::string& n, double v) {
  if (auto s = bgm(n)) s->_end_vol(v);
}
void MySoundManager::insertVolBGM(const std::string& n, double ms, double v) {
  if (auto s = bgm(n)) s->_insert_vol(ms, v);
}
void MySoundManager::startVolSE(const std::string& n, double v) {
  if (auto s = se(n)) s->_start_vol(v);
}
void MySoundManager::endVolSE(const std::string& n, double v) {
  if (auto s = se(n)) s->_end_vol(v);
}
void MySoundManager::insertVolSE(const std::string& n, double ms, double v) {
  if (auto s = se(n)) s->_insert_vol(ms, v);
}
void MySoundManager::resetBGM(const std::string& n) {
  if (auto s = bgm(n)) s->_reset_vol();
}
void MySoundManager::resetSE(const std::string& n) {
  if (auto s = se(n)) s->_reset_vol();
}

// --- volume ---

namespace {
void volumeOff(const std::map<std::string, std::shared_ptr<MySound>>& sounds) {
  for (const auto& [name, s] : sounds) {
    // Set on idle sounds as well, so that one started later begins at volume 0.
    s->volumeDisable();
    if (s->isPlay() && s->soundChannel()) s->applyVol(0);
  }
}
void volumeOn(const std::map<std::string, std::shared_ptr<MySound>>& sounds) {
  for (const auto& [name, s] : sounds) {
    // Cleared before the volume is given back; otherwise the next tick of sound_loop would set it
    // to 0 again.
    s->volumeEnable();
    if (s->isPlay() && s->soundChannel())
      s->applyVol(s->isName() ? s->getCurrentVolumeArr() : s->currentVol());
  }
}
}  // namespace

void MySoundManager::volOffBGM() {
  if (!suspended()) volumeOff(mySoundBGMArr);
}
void MySoundManager::volOffSE() {
  if (!suspended()) volumeOff(mySoundSEArr);
}
void MySoundManager::volOnBGM() {
  if (!suspended()) volumeOn(mySoundBGMArr);
}
void MySoundManager::volOnSE() {
  if (!suspended()) volumeOn(mySoundSEArr);
}

void MySoundManager::changeDefaultBgmVol(const std::string& n, double vol) {
  if (auto s = bgm(n)) s->changeDefaultVol(vol);
}
void MySoundManager::changeDefaultSeVol(const std::string& n, double vol) {
  if (auto s = se(n)) s->changeDefaultVol(vol);
}

void MySoundManager::changeBgmVol() {
  // Idle sounds are updated too and use the new volume at their next start.
  for (const auto& [name, s] : mySoundBGMArr) s->changeMasterVol(_bgmVol);
}
void MySoundManager::changeSeVol() {
  for (const auto& [name, s] : mySoundSEArr) s->changeMasterVol(_seVol);
}
void MySoundManager::changeMasterVol() {
  changeBgmVol();
  changeSeVol();
}

double MySoundManager::cutVol(double value) {
  // 0.567 becomes 0.56, -0.2 becomes 0 and 1.7 becomes 1. NaN needs its own test, because both
  // comparisons below are false for it and would let it through.
  value = std::trunc(value * 100) / 100;
  if (std::isnan(value)) return 0;
  return value < 0 ? 0 : (value > 1 ? 1 : value);
}

void MySoundManager::saveVol(const char* key, double value) {
  // The value is stored at once, while the flush waits in onFrame. Restarting the count turns a
  // run of quick changes into one flush after the last.
  if (main && main->so) main->so->data.set(key, value);
  soDelayFlg = 1;
  soDelayCnt = 0;
}

void MySoundManager::setBgmVol(double value) {
  _bgmVol = cutVol(value);
  saveVol("bgmVol", _bgmVol);
  changeBgmVol();
}

void MySoundManager::setSeVol(double value) {
  _seVol = cutVol(value);
  saveVol("seVol", _seVol);
  changeSeVol();
}

double MySoundManager::masterVol() {
  // Reading can write: with 0.5 for music and 1 for effects, both become 0.75, are saved and
  // applied. cutVol may lower the mean, as from 0.625 to 0.62, so the stored value is returned.
  if (_bgmVol != _seVol) {
    const double mean = (_bgmVol + _seVol) / 2;
    setBgmVol(mean);
    setSeVol(mean);
  }
  return _bgmVol;
}

void MySoundManager::setMasterVol(double value) {
  setBgmVol(value);
  setSeVol(value);
  changeMasterVol();
}

void MySoundManager::mute(bool fromSystem) {
  (fromSystem ? _isMutedFromSystem : _isMuted) = true;
  // Idle sounds are muted too and therefore start silent.
  for (const auto& [name, s] : mySoundBGMArr) s->mute(true);
  for (const auto& [name, s] : mySoundSEArr) s->mute(true);
}

void MySoundManager::unMute(bool fromSystem) {
  (fromSystem ? _isMutedFromSystem : _isMuted) = false;
  for (const auto& [name, s] : mySoundBGMArr) s->mute(false);
  for (const auto& [name, s] : mySoundSEArr) s->mute(false);
}

// --- unloading ---

void MySoundManager::clearBGM(const std::string& bgmName) {
  auto s = bgm(bgmName);
  if (!s) return;
  // Outside a suspension this also empties currentBGM_; left set, it would make playFadeBGM ignore
  // a later request for this track.
  if (bgmName == currentBGM_) stopBGM();
  s->soundDelete();
}

void MySoundManager::clearSE(const std::string& seName) {
  auto s = se(seName);
  if (!s) return;
  s->soundDelete();
  uncache(seName);
}

void MySoundManager::clearBGMAll() {
  for (const auto& [name, s] : mySoundBGMArr) s->soundDelete();
}

void MySoundManager::clearSEAll() {
  for (const auto& [name, s] : mySoundSEArr) s->soundDelete();
  cacheSEArray.clear();
}

void MySoundManager::no_play_del_all() {
  // Suspended sounds also count as not playing, and _stop would clear the mark that lets them
  // resume.
  if (suspended()) return;
  for (const auto& [name, s] : mySoundBGMArr) {
    if (!s->isPlay()) s->_stop();
  }
  for (const auto& [name, s] : mySoundSEArr) {
    if (!s->isPlay()) {
      s->_stop();
      // Changes the list and not the map being walked, so the loop is not disturbed.
      uncache(name);
    }
  }
}

// --- queries ---

double MySoundManager::getBgmDefaultVolPer(const std::string& n) const {
  auto s = bgm(n);
  // The sound's own volume without the master volume; an unknown name gives 0.
  return s ? s->defVol() : 0;
}
double MySoundManager::getSeDefaultVolPer(const std::string& n) const {
  auto s = se(n);
  return s ? s->defVol() : 0;
}
double MySoundManager::getBgmCurrentVolPer(const std::string& n) const {
  auto s = bgm(n);
  // The default volume times the master volume last applied, cut to thousandths.
  return s ? s->currentVol() : 0;
}
double MySoundManager::getSeCurrentVolPer(const std::string& n) const {
  auto s = se(n);
  return s ? s->currentVol() : 0;
}

void MySoundManager::traceEnable() {
  // Remembered for sounds added later: addSE and addBGM read it.
  _isTrace = true;
  for (const auto& [name, s] : mySoundBGMArr) s->traceEnable();
  for (const auto& [name, s] : mySoundSEArr) s->traceEnable();
}

void MySoundManager::traceDisable() {
  _isTrace = false;
  for (const auto& [name, s] : mySoundBGMArr) s->traceDisable();
  for (const auto& [name, s] : mySoundSEArr) s->traceDisable();
}

}  // namespace game
