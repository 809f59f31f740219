/*
 * Forwards static sound calls to the sound master of the bound application object. regist stores
 * the current Main, and each later call goes through catalogue, which checks that binding again
 * before handing out the sound master. When there is none, the call does nothing and reports
 * nothing, so a sound requested too early is lost, not queued.
 */
#include "game/lib/SoundDG.h"

#include "game/Main.h"
#include "game/lib/SoundMaster.h"

namespace game {

Main* SoundDG::main = nullptr;

void SoundDG::regist() { main = Main::getInstance(); }

namespace {
// The bound application object, while it is the live one.
SoundMaster* catalogue(Main* main) {
  // The pointers are compared before main is dereferenced, so a binding to a replaced Main is
  // never followed; sounds then stay silent until regist runs again.
  return main && main == Main::getInstance() ? main->soundMaster.get() : nullptr;
}
}  // namespace

void SoundDG::playSE(const std::string& prefix) {
  if (auto* s = catalogue(main)) s->playSE(prefix);
}
void SoundDG::playBGM(const std::string& prefix) {
  if (auto* s = catalogue(main)) s->playBGM(prefix);
}
void SoundDG::stopBGM() {
  if (auto* s = catalogue(main)) s->stopBGM();
}
void SoundDG::stopSE(const std::string& prefix) {
  if (auto* s = catalogue(main)) s->stopSE(prefix);
}
void SoundDG::playFadeBGM(const std::string& prefix) {
  if (auto* s = catalogue(main)) s->playFadeBGM(prefix, 1000);
}
void SoundDG::stopFadeBGM() {
  if (auto* s = catalogue(main)) s->stopFadeBGM(1000);
}
void SoundDG::setLoopFade(const std::string& name, double msec) {
  // Goes straight to the manager in sm, as addBGM and addSE do.
  if (auto* s = catalogue(main)) s->sm->setLoopFedeBGM(name, msec);
}
void SoundDG::addBGM(const std::string& name, const std::string& soundClass, double startTime,
                     std::int32_t loops, double volume, bool unused) {
  if (auto* s = catalogue(main)) s->sm->addBGM(name, soundClass, startTime, loops, volume, unused);
}
void SoundDG::addSE(const std::string& name, const std::string& soundClass, double startTime,
                    std::int32_t loops, double volume, bool unused) {
  if (auto* s = catalogue(main)) s->sm->addSE(name, soundClass, startTime, loops, volume, unused);
}

}  // namespace game
