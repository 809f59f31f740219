/*
 * Keeps a list of targets, one per display object, and routes registrations, settings and queries
 * to them. Registering finds or creates the object's target, fills a handler slot and asks the
 * target to follow the notices that slot needs. A filled slot is not overwritten: the first
 * handler stays until its registration ends. Settings and queries for an object without a target
 * do nothing or return a neutral value.
 */
#include "game/system/MyClickManager.h"

#include "game/Main.h"
#include "game/system/IFScene.h"
#include "runtime/display/Stage.h"

namespace game {

MyClickManager::MyClickManager(double common) : commonDownMeido(common) {}

MyClickManager::~MyClickManager() {
  // A target can outlive the list for a moment while its drag handler runs, so its listeners are
  // removed explicitly.
  for (const auto& t : myClickArr) t->endRegistration();
}

MyClick* MyClickManager::find(const rt::DisplayObject* obj) const {
  if (!obj) return nullptr;
  for (const auto& t : myClickArr)
    if (t->obj.get() == obj) return t.get();
  return nullptr;
}

// obj must not be null; callers check this first. The returned reference survives growth of the
// list, since the list holds shared pointers and the targets themselves do not move.
MyClick& MyClickManager::findOrAdd(const std::shared_ptr<rt::DisplayObject>& obj) {
  if (MyClick* t = find(obj.get())) return *t;
  auto t = std::make_shared<MyClick>(obj);
  // The application object and the scenes never show a press.
  t->meido_change_ng =
      dynamic_cast<Main*>(obj.get()) != nullptr || dynamic_cast<IFScene*>(obj.get()) != nullptr;
  myClickArr.push_back(t);
  return *t;
}

void MyClickManager::addPressKind(const std::shared_ptr<rt::DisplayObject>& obj, Handler down,
                                  Handler up, bool twoFrame) {
  if (!obj) return;
  MyClick& t = findOrAdd(obj);
  // Both slots must be free. After addEventListenerDown, a call to addEventListener on the same
  // object drops its handler without notice; use addEventListenerDownUp to have both. An empty
  // handler leaves its slot free.
  if (!t.setFunc1Flg && !t.setFunc2Flg) {
    if (down) {
      t.setFunc1 = std::move(down);
      t.setFunc1Flg = true;
      t.downEventFlg = 1;
    }
    if (up) {
      t.setFunc2 = std::move(up);
      t.setFunc2Flg = true;
      t.func2Kind = MyClick::UpKind::Click;
    }
    if (twoFrame) t.downFrameNextFlg = 1;
    t.follow(MyClick::kPress | MyClick::kRelease | MyClick::kOut);
  }
  // Set even when the handlers were refused, so a setDownMeido call must come after the
  // registration or its value is lost.
  t.meido = commonDownMeido;
}

void MyClickManager::addEventListener(const std::shared_ptr<rt::DisplayObject>& obj,
                                      Handler handler) {
  addPressKind(obj, nullptr, std::move(handler), false);
}

void MyClickManager::addEventListenerDown(const std::shared_ptr<rt::DisplayObject>& obj,
                                          Handler handler) {
  addPressKind(obj, std::move(handler), nullptr, false);
}

void MyClickManager::addEventListenerDownUp(const std::shared_ptr<rt::DisplayObject>& obj,
                                            Handler down, Handler up) {
  addPressKind(obj, std::move(down), std::move(up), false);
}

void MyClickManager::addEventListener2(const std::shared_ptr<rt::MovieClip>& obj, Handler handler) {
  if (!obj) return;
  // The button returns to frame 1 even if the registration below is refused.
  obj->gotoAndStop(1);
  addPressKind(obj, nullptr, std::move(handler), true);
}

void MyClickManager::addEventListenerUP(const std::shared_ptr<rt::DisplayObject>& obj,
                                        Handler handler) {
  if (!obj) return;
  MyClick& t = findOrAdd(obj);
  // Only slot 2 is tested, so an Up handler can join an existing press handler. In the other order
  // it fails, because addPressKind needs both slots free.
  if (t.setFunc2Flg) return;
  t.setFunc2 = std::move(handler);
  t.setFunc2Flg = true;
  t.func2Kind = MyClick::UpKind::Up;
  t.follow(MyClick::kRelease | MyClick::kOut);
}

void MyClickManager::addEventListenerMove(const std::shared_ptr<rt::DisplayObject>& obj,
                                          Handler handler) {
  if (!obj) return;
  MyClick& t = findOrAdd(obj);
  if (!t.setFunc3Flg) {
    t.setFunc3 = std::move(handler);
    t.setFunc3Flg = true;
    t.follow(MyClick::kPress | MyClick::kRelease | MyClick::kOut);
  }
  // Turns the tint off for this target, click handlers included. endRegistration does not turn it
  // back on; only a new target, made after removeEventListener, starts with it on.
  t.meido_change_ng = true;
}

void MyClickManager::addEventListenerOut(const std::shared_ptr<rt::DisplayObject>& obj,
                                         Handler handler) {
  if (!obj) return;
  MyClick& t = findOrAdd(obj);
  if (t.setFunc4Flg) return;
  t.setFunc4 = std::move(handler);
  t.setFunc4Flg = true;
  t.follow(MyClick::kOut);
}

void MyClickManager::addEventListenerOver(const std::shared_ptr<rt::DisplayObject>& obj,
                                          Handler handler) {
  if (!obj) return;
  MyClick& t = findOrAdd(obj);
  if (t.setFunc5Flg) return;
  t.setFunc5 = std::move(handler);
  t.setFunc5Flg = true;
  // Roll-over depends on neither a press nor clickFlg.
  t.follow(MyClick::kOver);
}

void MyClickManager::removeEventListener(const rt::DisplayObject* obj) {
  for (auto it = myClickArr.begin(); it != myClickArr.end(); ++it) {
    if ((*it)->obj.get() != obj) continue;
    // This copy keeps the target alive after the erase so that its registration can still be
    // ended. The loop must stop here, as the erase invalidates the iterator.
    auto t = *it;
    myClickArr.erase(it);
    t->endRegistration();
    return;
  }
}

void MyClickManager::removeEventListenerAll(const rt::DisplayObject* container) {
  if (!container) return;
  // The container's own target keeps its place (and its keys); only its handlers end.
  if (MyClick* own = find(container)) own->endRegistration();
  // Targets are gathered first and ended after the loop, so nothing set off by releasing their
  // handlers can disturb the iteration.
  std::vector<std::shared_ptr<MyClick>> ended;
  for (auto it = myClickArr.begin(); it != myClickArr.end();) {
    bool inside = false;
    // The walk starts at the parent, so the container does not match itself. For a child C in B in
    // the container it visits B, then the container, and stops. An object already detached from
    // the container is not found and keeps its handlers.
    for (const rt::DisplayObject* p = (*it)->obj->parent(); p && !inside; p = p->parent())
      inside = p == container;
    if (inside) {
      ended.push_back(*it);
      it = myClickArr.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& t : ended) t->endRegistration();
}

void MyClickManager::setDownMeido(const rt::DisplayObject* obj, double l) {
  // Only stored; it shows from the next press on.
  if (MyClick* t = find(obj)) t->meido = l;
}

void MyClickManager::setDefaultMeido(const rt::DisplayObject* obj, double l) {
  if (MyClick* t = find(obj)) {
    t->defMeido = l;
    // Applied at once, even during a press, unlike the press lightness.
    t->tint(l);
  }
}

void MyClickManager::setKey(const std::shared_ptr<rt::DisplayObject>& obj, std::int32_t k) {
  // Creates a target without handlers if there is none, so a key can be set before any
  // registration.
  if (obj) findOrAdd(obj).key = k;
}

std::int32_t MyClickManager::getKey(const rt::Event& event) const {
  const MyClick* t = find(dynamic_cast<const rt::DisplayObject*>(event.target()));
  // A result of 0 can mean either no target or a key that was never set.
  return t ? t->key : 0;
}

void MyClickManager::setKeySUB(const std::shared_ptr<rt::DisplayObject>& obj, std::int32_t k) {
  if (obj) findOrAdd(obj).key_sub = k;
}

std::int32_t MyClickManager::getKeySUB(const rt::Event& event) const {
  const MyClick* t = find(dynamic_cast<const rt::DisplayObject*>(event.target()));
  return t ? t->key_sub : 0;
}

void MyClickManager::setClickFlg(const rt::DisplayObject* obj, bool clickFlg) {
  if (MyClick* t = find(obj)) t->clickFlg = clickFlg;
}

bool MyClickManager::getClickFlg(const rt::DisplayObject* obj) const {
  const MyClick* t = find(obj);
  // An unregistered object gives false, although a new target starts out as true.
  return t ? t->clickFlg : false;
}

bool MyClickManager::downCancel(const rt::DisplayObject* obj) {
  MyClick* t = find(obj);
  if (!t || t->down_flg == 0) return false;
  // With the flag cleared, the coming release runs no click handler, but an Up handler still runs.
  // The drag poll may keep ticking and does nothing.
  t->down_flg = 0;
  t->tint(t->defMeido);
  if (t->downFrameNextFlg != 0)
    if (auto* clip = t->obj->asMovieClip()) clip->gotoAndStop(1);
  return true;
}

namespace {
bool underPointer(const rt::DisplayObject& obj) {
  const rt::Stage* s = obj.stage() ? obj.stage() : rt::Stage::current();
  if (!s) return false;
  return obj.hitTestPoint(s->pointer().x, s->pointer().y, true);
}
}  // namespace

bool MyClickManager::is_down(const rt::DisplayObject* obj) const {
  const MyClick* t = find(obj);
  return t && t->down_flg != 0 && underPointer(*t->obj);
}

std::shared_ptr<rt::DisplayObject> MyClickManager::searchUpErrorMC() const {
  for (const auto& t : myClickArr)
    if (t->down_flg != 0 && !underPointer(*t->obj)) return t->obj;
  return nullptr;
}

void MyClickManager::moveTimerStopAll() {
  // A stopped poll starts again only with the next press, so a drag in progress ends here.
  for (const auto& t : myClickArr) t->stopPoll();
}

// True for any object with a target, including one that only had a key set or whose handlers were
// ended through removeEventListenerAll on itself.
bool MyClickManager::hitCheck(const rt::DisplayObject* obj) const { return find(obj) != nullptr; }

}  // namespace game
