#include "game/corvalt/utility/Fade.h"

#include <algorithm>
#include <string>

#include "game/corvalt/utility/Easing.h"
#include "runtime/value/Language.h"

namespace corvalt {
namespace {

std::string num(double v) { return rt::numberToString(v); }
const char* direction(bool isFadeOut) { return isFadeOut ? "フェードアウト" : "フェードイン"; }

}  // namespace

Fade::Fade(bool standalone, bool debugLog) : BaseClass("Fade", debugLog) {
  if (standalone) frame_.start([this] { playLoop(); });
}

void Fade::dispose() {
  logDebug("dispose()");
  disposed_ = true;
  frame_.reset();
  processes_.clear();
}

std::uint32_t Fade::fadeIn(const std::shared_ptr<rt::DisplayObject>& object, std::uint32_t duration,
                           double startAlpha, double endAlpha, Callback callback) {
  return start(object, false, duration, startAlpha, endAlpha, std::move(callback));
}

std::uint32_t Fade::fadeOut(const std::shared_ptr<rt::DisplayObject>& object,
                            std::uint32_t duration, double startAlpha, double endAlpha,
                            Callback callback) {
  return start(object, true, duration, startAlpha, endAlpha, std::move(callback));
}

std::shared_ptr<FadeProcess> Fade::find(const rt::DisplayObject* object) const {
  const auto it = std::find_if(processes_.begin(), processes_.end(),
                               [&](const auto& p) { return !p->gone && p->obj.get() == object; });
  return it == processes_.end() ? nullptr : *it;
}

std::uint32_t Fade::start(const std::shared_ptr<rt::DisplayObject>& object, bool isFadeOut,
                          std::uint32_t duration, double startAlpha, double endAlpha,
                          Callback callback) {
  // A disposed runner drives nothing: no opacity change, no callback.
  if (disposed_ || !object) return 0;
  // The running fade ends first; its callback may itself start one, which then ends too.
  while (auto running = find(object.get())) {
    running->gone = true;
    logDebug('[' + std::to_string(running->id) + "] " + object->name() +
             " => フェード後の処理を強制実行");
    if (auto fn = std::move(running->callback)) fn();
    if (disposed_) return 0;
  }
  sweep();
  if (duration == 0) {
    object->setAlpha(endAlpha);
    logDebug("[0] " + object->name() + " => duration が 0 なので即時完了を実行。");
    if (callback) callback();
    return 0;
  }
  auto p = std::make_shared<FadeProcess>(object, isFadeOut, duration, startAlpha, endAlpha,
                                         std::move(callback));
  processes_.push_back(p);
  object->setAlpha(startAlpha);
  logDebug('[' + std::to_string(p->id) + "] 生成 @ " + object->name() + " => " +
           direction(isFadeOut));
  return p->id;
}

void Fade::playLoop() {
  if (disposed_ || processes_.empty()) return;
  ++passDepth_;
  // By index, so fades started by a callback are visited in this pass; ended ones are only
  // marked, so no fade is skipped or stepped twice.
  for (std::size_t i = 0; i < processes_.size(); ++i) {
    const auto p = processes_[i];
    if (p->gone) continue;
    if (p->current >= p->duration) {
      p->gone = true;
      const std::string objName = p->obj->name();
      p->obj.reset();
      logDebug('[' + std::to_string(p->id) + "] " + objName + " => フェード後の処理を実行");
      if (auto fn = std::move(p->callback)) fn();
      if (disposed_) break;
      continue;
    }
    ++p->current;
    const double q = Easing::easeOut(p->current, p->duration, 0, 1);
    const double alpha =
        p->isFadeOut ? p->startAlpha - q * p->diffAlpha : p->startAlpha + q * p->diffAlpha;
    p->obj->setAlpha(alpha);
    logDebug('[' + std::to_string(p->id) + "] " + p->obj->name() + " => " +
             direction(p->isFadeOut) + "(" + std::to_string(p->current) + "/" +
             std::to_string(p->duration) + "), alpha: " + num(alpha) + " (" + num(p->startAlpha) +
             " > " + num(p->endAlpha) + ")");
  }
  --passDepth_;
  sweep();
}

void Fade::sweep() {
  if (passDepth_ > 0) return;
  std::erase_if(processes_, [](const auto& p) { return p->gone; });
}

}  // namespace corvalt
