#include "game/system/MyScroll.h"

#include <algorithm>
#include <cmath>

#include "game/Main.h"
#include "game/system/DepthManager.h"
#include "game/system/IFScene.h"
#include "runtime/display/Stage.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/value/Language.h"

namespace game {

MyScroll::MyScroll(const std::shared_ptr<rt::Sprite>& container) : main(Main::getInstance()) {
  build(container);
  checkMySize();
}

MyScroll::MyScroll(const std::shared_ptr<rt::Sprite>& container, Deferred)
    : main(Main::getInstance()) {
  build(container);
}

MyScroll::~MyScroll() { unfollowAll(); }

void MyScroll::build(const std::shared_ptr<rt::Sprite>& container) {
  TargetContainer = container;
  tgHitArea = rt::make<DummySprite>();
  if (!container) return;
  // The nearest enclosing scene ends a press with its own release and roll-out.
  for (rt::DisplayObject* o = container.get(); o; o = o->parent()) {
    if (dynamic_cast<IFScene*>(o)) {
      auto s = o->weak_from_this().lock();
      scene = s;
      follow(s, rt::MouseEvent::MOUSE_UP, &MyScroll::onEnd);
      follow(s, rt::MouseEvent::ROLL_OUT, &MyScroll::onEnd);
      break;
    }
  }
  followDriver(container);
  rt::Stage* stage = main && main->stage() ? main->stage() : rt::Stage::current();
  if (stage) follow(stage->weak_from_this().lock(), rt::Event::MOUSE_LEAVE, &MyScroll::onEnd);
}

void MyScroll::follow(const std::shared_ptr<rt::DisplayObject>& target, const char* type,
                      void (MyScroll::*fn)(rt::Event&)) {
  if (!target) return;
  std::weak_ptr<int> token = alive_;
  const rt::ListenerId id = target->addEventListener(type, [this, token, fn](rt::Event& e) {
    if (!token.expired()) (this->*fn)(e);
  });
  listening_.push_back({target, type, id});
}

void MyScroll::followDriver(const std::shared_ptr<rt::Sprite>& clip) {
  follow(clip, rt::MouseEvent::MOUSE_MOVE, &MyScroll::onMove);
  follow(clip, rt::MouseEvent::MOUSE_DOWN, &MyScroll::onPress);
  follow(clip, rt::MouseEvent::MOUSE_UP, &MyScroll::onEnd);
  follow(clip, rt::MouseEvent::ROLL_OUT, &MyScroll::onEnd);
}

void MyScroll::unfollowAll() {
  for (const auto& l : listening_)
    if (auto t = l.target.lock()) t->removeEventListener(l.type, l.id);
  listening_.clear();
}

void MyScroll::addRegistHandler(const std::shared_ptr<rt::Sprite>& clip) {
  if (!clip || std::find(handlers.begin(), handlers.end(), clip) != handlers.end()) return;
  handlers.push_back(clip);
  followDriver(clip);
}

// --- measuring ---

void MyScroll::checkMySize() { measure(std::nullopt); }

void MyScroll::measure(std::optional<std::pair<double, double>> fixedBand) {
  if (!TargetContainer) return;
  rt::Sprite& c = *TargetContainer;
  if (auto* p = tgHitArea->parent()) {
    if (c.hitArea() == tgHitArea) c.setHitArea(nullptr);
    p->removeChild(tgHitArea);
  }
  const rt::Rectangle b = c.getBounds(&c);
  const double h = std::max(b.height, MIN_HIT_SIZE);
  tgHitArea->_start(c, b.x, b.y, b.width, h, 0);
  isMinimum = b.height < MIN_HIT_SIZE;
  const rt::Rectangle p = c.getBounds(c.parent());
  const double y = c.y();
  const double over = std::abs(p.y - y);
  const double under = std::abs(p.bottom() - y);
  MIN_Y = y - under;
  MAX_Y = y + over;
  if (fixedBand) {
    VIEW_AREA_MIN_Y = fixedBand->first;
    VIEW_AREA_MAX_Y = fixedBand->second;
    MIN_Y = fixedBand->second - under;
    MAX_Y = fixedBand->first + over;
  } else if (const auto& m = c.mask()) {
    const rt::Rectangle r = m->getBounds(m->parent());
    VIEW_AREA_MIN_Y = r.y;
    VIEW_AREA_MAX_Y = r.bottom();
    // Content that starts below the container's own top (rows placed from an offset) moves
    // up, not down, to bring its first row to the mask's top: the offset counts with its sign.
    MIN_Y = r.bottom() - under;
    MAX_Y = r.y + (y - p.y);
  }
  if (MAX_Y < MIN_Y) MIN_Y = MAX_Y = y;
  DISTANCE = MAX_Y - MIN_Y;
}

// --- pointer ---

void MyScroll::onPress(rt::Event& e) {
  if (mouseDownFlg == 1) return;
  auto* m = dynamic_cast<rt::MouseEvent*>(&e);
  if (!m) return;
  down = downT = rt::getTimer();
  mX = m->stageX();
  mY = m->stageY();
  zeroFlg = 0;
  movementY = 0;
  loopMovementY = 0;
  click_Y = def_click_Y = m->stageY();
  mouseDownFlg = 1;
}

void MyScroll::onMove(rt::Event& e) {
  if (auto* m = dynamic_cast<rt::MouseEvent*>(&e)) _move(*m);
}

void MyScroll::_move(rt::MouseEvent& e) {
  if (mouseDownFlg == 0 || !TargetContainer) return;
  const double sy = e.stageY();
  if (mouseDownFlg == 1) {
    if (std::abs(rt::toInt32(def_click_Y - sy)) <= 10) return;
    mouseDownFlg = 3;
  }
  // The first step covers the whole way from the press point: the content catches up at once.
  const double step = click_Y - sy;
  TargetContainer->setY(TargetContainer->y() - step);
  click_Y = def_click_Y = sy;
  movementY = step;
  loopMovementY = -step;
}

void MyScroll::onEnd(rt::Event&) { mouseDownFlg = 0; }

// --- frame ---

void MyScroll::coast() {
  rt::Sprite& c = *TargetContainer;
  if (mouseDownFlg == 0 && zeroFlg == 0) {
    if (c.y() < MIN_Y) {
      loopMovementY = (MIN_Y - c.y()) / 8;
      zeroFlg = 1;
    } else if (c.y() > MAX_Y) {
      loopMovementY = (MAX_Y - c.y()) / 8;
      zeroFlg = 2;
    }
  }
  if (loopMovementY == 0 || mouseDownFlg != 0) return;
  loopMovementY *= 0.92;
  if (rt::toInt32(movementY) == 0) {
    movementY = 0;
    zeroFlg = 0;
  }
  if (loopMovementY > -0.2 && loopMovementY < 0.2) {
    loopMovementY = 0;
    zeroFlg = 0;
  }
  c.setY(c.y() + loopMovementY);
  if (zeroFlg == 2 && c.y() <= MAX_Y) {
    c.setY(MAX_Y);
    loopMovementY = 0;
    zeroFlg = 0;
  } else if (zeroFlg == 1 && c.y() >= MIN_Y) {
    c.setY(MIN_Y);
    loopMovementY = 0;
    zeroFlg = 0;
  }
}

void MyScroll::play_loop() {
  if (!startFlg || !TargetContainer) return;
  coast();
  _visibleCheck();
  syncBar();
}

void MyScroll::syncBar() {
  // Content that cannot scroll has no fraction: the bar stays where it stands.
  if (depthManager && DISTANCE != 0)
    depthManager->synchroDepth((TargetContainer->y() - MIN_Y) / DISTANCE);
}

void MyScroll::_visibleCheck() {
  if (!TargetContainer || !VIEW_AREA_MIN_Y || !VIEW_AREA_MAX_Y) return;
  rt::Sprite& c = *TargetContainer;
  const double y = c.y();
  if (y == TargetMementoY) return;
  TargetMementoY = y;
  if (static_cast<int>(containsMcs.size()) != c.numChildren() - 1) {
    containsMcs.clear();
    for (const auto& child : c.children())
      if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child)) containsMcs.push_back(clip);
  }
  for (const auto& clip : containsMcs) {
    const double t = clip->y() + y;
    const double h = clip->height();
    clip->setVisible(!(t + h < *VIEW_AREA_MIN_Y || t - h > *VIEW_AREA_MAX_Y));
  }
}

bool MyScroll::isMoving() const { return std::abs(loopMovementY) > 5 || std::abs(movementY) > 5; }

void MyScroll::movementReset() {
  movementY = 0;
  loopMovementY = 0;
  zeroFlg = 0;
}

double MyScroll::getNowPercent() const {
  if (!TargetContainer || DISTANCE == 0) return 0;
  return std::clamp((TargetContainer->y() - MIN_Y) / DISTANCE, 0.0, 1.0);
}

void MyScroll::OrderDepth(double percents) {
  if (!TargetContainer) return;
  TargetContainer->setY(MIN_Y + DISTANCE * percents);
  syncBar();
}

void MyScroll::toUseDepthMeter(const std::shared_ptr<rt::Sprite>& handle,
                               const std::shared_ptr<rt::Sprite>& track,
                               const std::shared_ptr<rt::Sprite>& upButton,
                               const std::shared_ptr<rt::Sprite>& downButton) {
  if (!handle || !track) return;
  depthManager = std::make_unique<DepthManager>(this, handle, track);
  if (upButton && downButton) depthManager->addUpDownBtn(upButton, downButton);
}

void MyScroll::toEjectDepthMeter() {
  if (!depthManager) return;
  depthManager->_remove();
  depthManager.reset();
}

void MyScroll::_remove() {
  if (tgHitArea) {
    if (TargetContainer && TargetContainer->hitArea() == tgHitArea)
      TargetContainer->setHitArea(nullptr);
    if (auto* p = tgHitArea->parent()) p->removeChild(tgHitArea);
    tgHitArea.reset();
  }
  mouseDownFlg = 0;
  movementY = loopMovementY = 0;
  zeroFlg = 0;
  MIN_Y = MAX_Y = DISTANCE = 0;
  TargetMementoY = 0;
  toEjectDepthMeter();
  containsMcs.clear();
  handlers.clear();
  unfollowAll();
  TargetContainer.reset();
  main = nullptr;
}

}  // namespace game
