#pragma once
// The sounds of the asset library, by name. The asset loader fills it at start-up
// from assets/library/*.json and assets/sounds/; the game then asks for sounds by
// name (Sound::fromLibrary). A name never registered gives no sound.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "runtime/sound/Pcm.h"

namespace rt {

class Sound;

// What a sound without (readable) audio plays: nothing, or a short beep.
enum class SoundPlaceholder { Silence, Tone };

// One library sound. Audio is made or read on first use and then kept.
class SoundData {
 public:
  const std::string& name() const { return name_; }
  // Length in ms: the file's own when it was read, else the declared length.
  double lengthMs() const;
  // The samples, made or decoded on first call; null for silence.
  std::shared_ptr<const audio::Pcm> pcm() const;

 private:
  friend class SoundLibrary;
  void resolve() const;

  std::string name_;
  double declaredMs_ = 0;
  std::string file_;
  SoundPlaceholder placeholder_ = SoundPlaceholder::Silence;
  double toneHz_ = 660;

  mutable std::once_flag resolved_;
  mutable double lengthMs_ = 0;
  mutable std::shared_ptr<const audio::Pcm> pcm_;
};

class SoundLibrary {
 public:
  static SoundLibrary& instance();

  // Each returns false, keeping the first entry, when the name is already registered.
  bool registerPcm(const std::string& name, audio::Pcm pcm);
  bool registerPlaceholder(const std::string& name, double lengthMs,
                           SoundPlaceholder kind = SoundPlaceholder::Silence, double toneHz = 660);
  // A WAV or Ogg Vorbis file (read on first use). When it is missing or cannot be read, the
  // sound is the placeholder of the declared length and one trace line names the file.
  bool registerFile(const std::string& name, const std::string& path, double lengthMs,
                    SoundPlaceholder fallback = SoundPlaceholder::Silence);

  bool has(const std::string& name) const { return entries_.count(name) > 0; }
  std::shared_ptr<const SoundData> find(const std::string& name) const;
  // A new sound of the named entry; null when the name is unknown.
  std::shared_ptr<Sound> create(const std::string& name) const;
  std::size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  bool add(std::shared_ptr<SoundData> data);
  std::map<std::string, std::shared_ptr<SoundData>> entries_;
};

}  // namespace rt
