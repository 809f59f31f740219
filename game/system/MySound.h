#pragma once
// One registered sound of the mixer: a library sound played from a start offset for a number of
// passes at a default volume. It loads the library sound at its first start and unloads it when
// it stops, starts each further pass itself, suspends and resumes at the playing position, fades
// in and out one step per new 100 ms slot of the playing position, and can follow a volume
// envelope on the same 100 ms grid. Only the mixer (MySoundManager) calls it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundTransform.h"

namespace game {

class MySound : public std::enable_shared_from_this<MySound> {
 public:
  static constexpr std::int32_t FADE_NONE = 0;
  static constexpr std::int32_t FADE_OUT = 1;
  static constexpr std::int32_t FADE_IN = 2;
  static constexpr std::int32_t VOL_SIGNIFICANT_DIGIT = 1000;

  // soundClass names the library sound; loops below 1 become 1.
  MySound(std::string soundName, std::string soundClass, double startTime, std::int32_t loops,
          double defVol);
  ~MySound();
  MySound(const MySound&) = delete;
  MySound& operator=(const MySound&) = delete;

  // Starts (or restarts) the sound; msec > 0 fades it in over that many ms.
  void _play(double msec = 0);
  void _stop();
  // Fades out over msec ms, then stops and calls callback once.
  void _stop_fade(double msec, std::function<void()> callback);
  void _chudan();
  void _rePlay();
  // The tick: one step of a fade or of the envelope when the position entered a new slot.
  void sound_loop();

  // Envelope points (volume factors on the 100 ms grid).
  void _start_vol(double vol);
  void _end_vol(double vol);
  void _insert_vol(double millisecond, double vol);
  void _reset_vol();
  // The envelope value of slot currentPos (-1: a slot without value).
  double getCurrentVolumeArr() const;

  void changeMasterVol(double vol);
  void changeDefaultVol(double vol);
  // Remembers the volume without giving it to the channel.
  void changeSoundTranVol(double vol);
  void mute(bool mute);
  void volumeEnable() { volumeOffFlg = 0; }
  void volumeDisable() { volumeOffFlg = 1; }
  void soundDelete();
  // Sets the volume and gives it to the channel (volume 0 while muted).
  void applyVol(double vol);

  void traceEnable() { _isTrace = true; }
  void traceDisable() { _isTrace = false; }
  bool isTraceEnabled() const { return _isTrace; }

  const std::string& soundName() const { return _soundName; }
  std::int32_t soundLen() const { return _soundLen; }
  const std::shared_ptr<rt::SoundChannel>& soundChannel() const { return _soundChannel; }
  double currentVol() const { return _currentVol; }
  double defVol() const { return _defVol; }
  double lastPlayTime() const { return _lastPlayTime; }
  rt::SoundTransform soundTran() const { return _isMuted ? mutedSoundTran : _soundTran; }
  void setSoundTran(const rt::SoundTransform& t) { _soundTran = t; }
  bool isPlay() const { return playFlg > 0; }
  bool isVolumeOff() const { return volumeOffFlg > 0; }
  bool isChudan() const { return chudanFlg > 0; }
  bool isName() const { return namiFlg > 0; }
  bool isLoop() const { return loopFlg > 0; }
  bool isFade() const { return fadeFlg > 0; }
  bool isMuted() const { return _isMuted; }

  // State the mixer and tests read.
  double masterVol = 1;
  std::int32_t currentPos = 0;
  std::int32_t chudan_position = -1;
  std::int32_t loops;
  std::int32_t loop_cnt = 0;
  std::int32_t fadeFlg = FADE_NONE;
  std::int32_t fadeCnt = 0;
  std::int32_t fadeLen = 0;
  double fadeVol = 0;
  std::vector<double> volumeArr;
  std::vector<std::int32_t> posArr;
  std::vector<double> fadeArray;

 private:
  void load();
  void listen(const std::shared_ptr<rt::SoundChannel>& channel);
  static void unlisten(rt::SoundChannel& channel);
  void dropChannel(bool stop);
  void passEnded(rt::SoundChannel* channel);
  void givePoint(std::int32_t slot, double vol);
  void rebuild();
  double volAt(std::int32_t slot) const;
  void makeFadeSteps();
  // The volume the channel plays at now (0 without a channel).
  double channelVol() const;

  std::string SoundClass;
  std::shared_ptr<rt::Sound> sound;
  std::shared_ptr<rt::SoundChannel> _soundChannel;
  rt::SoundTransform _soundTran;
  std::string _soundName;
  std::int32_t _soundLen = 0;
  double _defVol;
  double _currentVol;
  bool _isMuted = false;
  std::int32_t playFlg = 0;
  std::int32_t volumeOffFlg = 0;
  std::int32_t rePlayFlg = 0;
  std::int32_t namiFlg = 0;
  double startTime;
  double _lastPlayTime = 0;
  std::int32_t chudanFlg = 0;
  std::int32_t loopFlg = 0;
  std::function<void()> fadeCompletionCallback;
  bool _isTrace = false;
  rt::SoundTransform mutedSoundTran{0};
};

}  // namespace game
