/*
 * Keeps sounds by name and puts off the work of loading them. Registering stores only a
 * description; the first request for a length or for samples runs resolve(), which settles both
 * for good. A file that fails to load leaves a trace line and falls back to the declared length,
 * with a tone or silence.
 */
#include "runtime/sound/SoundLibrary.h"

#include <algorithm>
#include <cctype>

#include "runtime/app/Trace.h"
#include "runtime/sound/Sound.h"

namespace rt {
namespace {

// Long enough to hear, short enough not to annoy when a placeholder track loops.
constexpr double kToneMs = 120;

bool endsWithNoCase(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  // Compares from the back over the length of tail, which the size test above guarantees s can
  // supply.
  return std::equal(tail.rbegin(), tail.rend(), s.rbegin(),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace

void SoundData::resolve() const {
  // Runs once per sound, with concurrent first callers waiting for it, so a failed load is not
  // tried again. Samples given at registration win over a file, and real samples override the
  // declared length.
  std::call_once(resolved_, [this] {
    lengthMs_ = std::max(0.0, declaredMs_);
    if (pcm_) {
      lengthMs_ = pcm_->lengthMs();
      return;
    }
    if (!file_.empty()) {
      std::string why;
      auto pcm = endsWithNoCase(file_, ".ogg") ? audio::loadOgg(file_, &why)
                                               : audio::loadWav(file_, &why);
      if (pcm) {
        lengthMs_ = pcm->lengthMs();
        pcm_ = std::make_shared<const audio::Pcm>(std::move(*pcm));
        return;
      }
      trace("[SoundLibrary] " + name_ + ": placeholder for " + file_ + " (" + why + ")");
    }
    // Only the audible part is capped: a declared 3000 ms gives a 120 ms tone while the length
    // stays 3000. Otherwise pcm_ stays null, which the mixer plays as silence.
    if (placeholder_ == SoundPlaceholder::Tone && lengthMs_ > 0)
      pcm_ = std::make_shared<const audio::Pcm>(
          audio::makeTone(toneHz_, std::min(kToneMs, lengthMs_)));
  });
}

double SoundData::lengthMs() const {
  resolve();
  return lengthMs_;
}

std::shared_ptr<const audio::Pcm> SoundData::pcm() const {
  resolve();
  return pcm_;
}

SoundLibrary& SoundLibrary::instance() {
  static SoundLibrary library;
  return library;
}

bool SoundLibrary::add(std::shared_ptr<SoundData> data) {
  // The first registration of a name wins; a duplicate changes nothing and returns false.
  return entries_.emplace(data->name_, data).second;
}

bool SoundLibrary::registerPcm(const std::string& name, audio::Pcm pcm) {
  auto d = std::make_shared<SoundData>();
  d->name_ = name;
  d->pcm_ = std::make_shared<const audio::Pcm>(std::move(pcm));
  return add(std::move(d));
}

bool SoundLibrary::registerPlaceholder(const std::string& name, double lengthMs,
                                       SoundPlaceholder kind, double toneHz) {
  auto d = std::make_shared<SoundData>();
  d->name_ = name;
  d->declaredMs_ = lengthMs;
  d->placeholder_ = kind;
  d->toneHz_ = toneHz;
  return add(std::move(d));
}

// The path is not opened here, so true means only that the name was free.
bool SoundLibrary::registerFile(const std::string& name, const std::string& path, double lengthMs,
                                SoundPlaceholder fallback) {
  auto d = std::make_shared<SoundData>();
  d->name_ = name;
  d->declaredMs_ = lengthMs;
  d->file_ = path;
  d->placeholder_ = fallback;
  return add(std::move(d));
}

std::shared_ptr<const SoundData> SoundLibrary::find(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : it->second;
}

std::shared_ptr<Sound> SoundLibrary::create(const std::string& name) const {
  auto data = find(name);
  // Each call makes a new Sound, but all those of one name share the same data and its single
  // load.
  return data ? std::make_shared<Sound>(std::move(data)) : nullptr;
}

}  // namespace rt
