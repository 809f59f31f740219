/*
 * Puts a stretched hit-area clip on each button and turns its press, release and roll-out into
 * shrinking, a handler call and a sound. Registration fills two tables: one record per hit area
 * with the handler and normal scale, and one per button with its timing, refusal flag and sound.
 * The registry's callbacks carry only the hit area's address, by which each event finds its
 * records again. A press either is accepted and shrinks the button or sets the refusal flag, and
 * the following release or roll-out reads that flag to know whether to act.
 */
#include "game/lib/ButtonManager.h"

#include <algorithm>

#include "game/Main.h"
#include "game/lib/SoundMaster.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/render/BitmapData.h"
#include "runtime/stage/RunLoop.h"

namespace game {

// The picture chosen here is shared by all hit areas this object makes, each stretching its own
// Bitmap.
ButtonManager::ButtonManager() : main(Main::getInstance()) {
  auto& lib = rt::Library::instance();
  if (lib.loaded() && lib.hasPicture("hitAreaDummyBmp"))
    DummyBmpClass = lib.bitmap("hitAreaDummyBmp");
  // Any picture serves: the hit area takes taps over its whole rectangle.
  if (!DummyBmpClass) DummyBmpClass = std::make_shared<rt::BitmapData>(1, 1, true, 0x00FFFFFF);
}

// Destroying the object releases the alive token. Callbacks still held by the registry then find
// their weak copy expired and return before touching this object.
ButtonManager::~ButtonManager() = default;

// Drops records whose clips are gone. Erasing moves the remaining elements, so pointers obtained
// from hit() or entry() must not be kept across this call.
void ButtonManager::prune() {
  std::erase_if(hits, [](const HitEntry& h) { return h.hitArea.expired() || h.button.expired(); });
  std::erase_if(buttons, [](const ButtonEntry& b) { return b.button.expired(); });
}

// Compares addresses only after locking, so a record of a destroyed clip cannot match a new clip
// that happens to reuse its address.
ButtonManager::HitEntry* ButtonManager::hit(const rt::DisplayObject* hitArea) {
  for (auto& h : hits)
    if (auto p = h.hitArea.lock(); p && p.get() == hitArea) return &h;
  return nullptr;
}

// The returned pointer points into the vector and holds only until buttons is next changed.
ButtonManager::ButtonEntry* ButtonManager::entry(const rt::DisplayObject* button) {
  for (auto& b : buttons)
    if (auto p = b.button.lock(); p && p.get() == button) return &b;
  return nullptr;
}

const ButtonManager::ButtonEntry* ButtonManager::entry(const rt::DisplayObject* button) const {
  for (const auto& b : buttons)
    if (auto p = b.button.lock(); p && p.get() == button) return &b;
  return nullptr;
}

void ButtonManager::addEventListenerDownUp(const Button& button, Handler fn, double scale,
                                           std::int32_t key) {
  add(button, std::move(fn), scale, key, false);
}

void ButtonManager::addEventListenerDownUpLowerStandard(const Button& button, Handler fn,
                                                        double scale, std::int32_t key) {
  add(button, std::move(fn), scale, key, true);
}

void ButtonManager::add(const Button& button, Handler fn, double scale, std::int32_t key,
                        bool lower) {
  // Without a button, main object or tap registry nothing is registered and the caller is not
  // told, so the registry must exist before buttons are added.
  if (!button || !main || !main->myClickManager) return;
  prune();
  // Sized as the button shows in its parent, centred on its origin (above it for a button
  // standing on its bottom centre).
  const double w = button->width();
  // Both sizes are read before the hit area becomes a child, since a container's size takes in its
  // children.
  const double h = button->height();
  auto hitArea = rt::make<rt::MovieClip>();
  auto picture = rt::make<rt::Bitmap>(DummyBmpClass);
  // An empty picture would mean dividing by zero below; it is left unscaled instead.
  if (DummyBmpClass->width() > 0 && DummyBmpClass->height() > 0) {
    picture->setScaleX(w / DummyBmpClass->width());
    picture->setScaleY(h / DummyBmpClass->height());
  }
  picture->setX(-w / 2);
  // For an 80 pixel high button the area spans -80 to 0 in the bottom-origin case and -40 to 40
  // otherwise.
  picture->setY(lower ? -h : -h / 2);
  hitArea->addChild(picture);
  // Makes the clip itself, not the bitmap inside it, the target of mouse events.
  hitArea->setMouseChildren(false);
  button->addChild(hitArea);

  MyClickManager& registry = *main->myClickManager;
  std::weak_ptr<int> token = alive;
  // Used only as an identity to compare, never dereferenced. Capturing the shared pointer instead
  // would let the registered callback keep the clip alive.
  const rt::DisplayObject* area = hitArea.get();
  registry.addEventListenerDownUp(
      hitArea,
      [this, token, area](rt::MouseEvent&) {
        if (!token.expired()) onPress(area);
      },
      [this, token, area](rt::MouseEvent& e) {
        if (!token.expired()) onRelease(area, e);
      });
  registry.addEventListenerOut(hitArea, [this, token, area](rt::MouseEvent&) {
    if (!token.expired()) onOut(area);
  });

  // The button's scale at this moment becomes its normal one: presses shrink from it and restore()
  // returns to it. Register after the final scale is set.
  hits.push_back({hitArea, button, std::move(fn), scale, button->scaleX(), button->scaleY()});
  // A button registered again reuses its record, with the time, flag and sound reset below.
  ButtonEntry* b = entry(button.get());
  if (!b) {
    ButtonEntry fresh;
    fresh.button = button;
    buttons.push_back(std::move(fresh));
    b = &buttons.back();
  }
  b->oldTapTime = rt::getTimer();  // a press right after the registration is refused too
  b->oldTapChancelFlg = 0;
  // Copies the current default, so a later setStandardSeStr reaches only buttons registered after
  // it.
  b->sound = standardSeStr;
  if (key != NO_KEY) registry.setKey(hitArea, key);
}

void ButtonManager::onPress(const rt::DisplayObject* hitArea) {
  HitEntry* h = hit(hitArea);
  if (!h) return;
  auto button = h->button.lock();
  auto area = h->hitArea.lock();
  ButtonEntry* b = button ? entry(button.get()) : nullptr;
  if (!b || !area) return;
  const double now = rt::getTimer();
  // After a press accepted at 1000 ms, one at 1060 is refused and one at 1100 accepted. A refused
  // press leaves oldTapTime alone, so rapid tapping does not prolong the wait.
  if (now - b->oldTapTime < GUARD_MS) {
    b->oldTapChancelFlg = 1;
    return;
  }
  // The button shrinks while its hit area keeps its size on the screen.
  area->setScaleX(1 / h->effectScale);
  // With an effect scale of 0.8 the area gets 1.25, and the product is 1 again. A scale of 0 would
  // make this infinite.
  area->setScaleY(1 / h->effectScale);
  button->setScaleX(h->stdScaleX * h->effectScale);
  button->setScaleY(h->stdScaleY * h->effectScale);
  b->downTime = now;
  b->oldTapTime = now;
  b->downTimeSa = 0;
}

// Button and hit area are locked separately, so either can be reset when the other is already
// gone.
void ButtonManager::restore(HitEntry& h) {
  if (auto area = h.hitArea.lock()) {
    area->setScaleX(1);
    area->setScaleY(1);
  }
  if (auto button = h.button.lock()) {
    button->setScaleX(h.stdScaleX);
    button->setScaleY(h.stdScaleY);
  }
}

void ButtonManager::onRelease(const rt::DisplayObject* hitArea, rt::MouseEvent& e) {
  HitEntry* h = hit(hitArea);
  if (!h) return;
  auto button = h->button.lock();
  ButtonEntry* b = button ? entry(button.get()) : nullptr;
  if (!b) return;
  if (b->oldTapChancelFlg == 1) {
    // The flag covers one press only: clearing it here lets the next accepted press work normally.
    b->oldTapChancelFlg = 0;
    return;
  }
  // Restored before the handler runs, so the handler sees the button at its normal scale.
  restore(*h);
  b->downTimeSa = rt::getTimer() - b->downTime;
  // Copied because the handler may add or remove registrations, which can move or destroy the
  // stored function while it runs. For the same reason h and b must not be used after the call.
  auto fn = h->function;
  if (fn) fn(e);
  // The handler may have changed the sound or ended the registration.
  const ButtonEntry* after = entry(button.get());
  // A sound changed inside the handler applies to this very press, and a registration removed
  // there makes it silent.
  const std::string sound = after ? after->sound : "";
  if (!sound.empty() && main && main->soundMaster) main->soundMaster->playSE(sound);
}

// Rolling out cancels an accepted press: the scale returns, but neither handler nor sound runs.
void ButtonManager::onOut(const rt::DisplayObject* hitArea) {
  HitEntry* h = hit(hitArea);
  if (!h) return;
  auto button = h->button.lock();
  ButtonEntry* b = button ? entry(button.get()) : nullptr;
  if (!b) return;
  if (b->oldTapChancelFlg == 1) {
    b->oldTapChancelFlg = 0;
    return;
  }
  restore(*h);
}

// An omitted name is resolved to the default now, not at playing time. An unregistered button is
// ignored.
void ButtonManager::changeSoundEfect(const Button& button, std::optional<std::string> se) {
  if (!button) return;
  if (ButtonEntry* b = entry(button.get())) b->sound = se.value_or(standardSeStr);
}

double ButtonManager::getTimeSa(const Button& button) const {
  const ButtonEntry* b = button ? entry(button.get()) : nullptr;
  return b ? b->downTimeSa : 0;
}

// Also clears expired records on the way, so a null hitArea simply removes dead ones.
void ButtonManager::forget(const rt::DisplayObject* hitArea, const rt::DisplayObject* button) {
  std::erase_if(hits, [&](const HitEntry& h) {
    auto p = h.hitArea.lock();
    return !p || p.get() == hitArea;
  });
  std::erase_if(buttons, [&](const ButtonEntry& b) {
    auto p = b.button.lock();
    return !p || p.get() == button;
  });
}

void ButtonManager::removeEventListenerSingle(const Button& targetMC) {
  if (!targetMC) return;
  for (const auto& h : hits) {
    if (h.button.lock() != targetMC) continue;
    auto area = h.hitArea.lock();
    forget(area.get(), targetMC.get());
    // The hit area stays in the button, with no registration left.
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(targetMC);
    // forget() has erased from hits, which invalidates h and the loop's iterator, so the loop must
    // end here.
    return;
  }
}

void ButtonManager::removeEventListenerAll() {
  // Strong references are collected first because the tables, cleared next, are the only list of
  // buttons to unregister.
  std::vector<Button> all;
  for (const auto& h : hits)
    if (auto b = h.button.lock()) all.push_back(b);
  hits.clear();
  buttons.clear();
  if (main && main->myClickManager)
    for (const auto& b : all) main->myClickManager->removeEventListenerAll(b);
}

}  // namespace game
