#include "game/system/TapReach.h"

#include <algorithm>
#include <optional>

#include "game/Main.h"
#include "game/jp/kestrova/max/stub/MaxStubAdView.h"
#include "game/jp/kestrova/max/stub/MaxStubBannerAdView.h"
#include "game/system/IFScene.h"
#include "game/system/MyClickManager.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/Stage.h"
#include "runtime/display/VisibleBounds.h"
#include "runtime/value/Language.h"

namespace game {
namespace {

// Points across the visible part that tell a covered control from one the player sees.
constexpr int kProbes = 5;

bool inside(const rt::DisplayObject* o, const rt::DisplayObject& control) {
  for (; o; o = o->parent())
    if (o == &control) return true;
  return false;
}

// Whether the pointer can reach the object at all: enabled itself or through its children, and
// no ancestor keeps its children from the pointer.
bool takesPointer(const rt::DisplayObject& o) {
  for (const rt::DisplayObject* p = o.parent(); p; p = p->parent())
    if (const auto* c = p->asContainer(); c && !c->mouseChildren()) return false;
  if (!o.isInteractive()) return false;
  if (static_cast<const rt::InteractiveObject&>(o).mouseEnabled()) return true;
  const auto* c = o.asContainer();
  return c && c->mouseChildren();
}

// The banner and the rectangle: ads laid over the game, which must never cover its controls
// (the full-screen video covers everything while it plays, as it should).
bool isAd(const rt::DisplayObject* o) {
  for (; o; o = o->parent())
    if (dynamic_cast<const MaxStubBannerAdView*>(o) || dynamic_cast<const MaxStubAdView*>(o))
      return true;
  return false;
}

}  // namespace

std::string displayPath(const rt::DisplayObject& o) {
  std::vector<const rt::DisplayObject*> chain;
  for (const rt::DisplayObject* p = &o; p; p = p->parent()) chain.push_back(p);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (dynamic_cast<const rt::Stage*>(*it)) continue;
    if (!path.empty()) path += '.';
    path += (*it)->name();
  }
  return path;
}

std::string describe(const TapMiss& m) {
  return m.control + " at (" + rt::numberToString(m.at.x) + ", " + rt::numberToString(m.at.y) +
         ") reaches " + m.reached;
}

std::vector<TapMiss> unreachableTaps(rt::DisplayObject& root, const MyClickManager& taps,
                                     const rt::Rectangle& screen) {
  std::vector<TapMiss> misses;
  auto* container = root.asContainer();
  for (const auto& click : taps.myClickArr) {
    if (!click->setFunc1Flg && !click->setFunc2Flg) continue;
    const auto& obj = click->obj;
    if (!obj || dynamic_cast<Main*>(obj.get()) || dynamic_cast<IFScene*>(obj.get())) continue;
    if (obj.get() != &root && !(container && container->contains(obj.get()))) continue;
    if (!takesPointer(*obj)) continue;
    const auto bounds = rt::visibleBounds(*obj);
    if (!bounds) continue;
    const rt::Rectangle seen = bounds->intersection(screen);
    if (seen.isEmpty()) continue;
    // Only the tree counts: what else stands beside it is not part of its screen.
    auto reached = [&](const rt::Point& p) {
      const rt::Point q = root.parent() ? root.parent()->globalToLocal(p) : p;
      return rt::Stage::hitTargetIn(root, q.x, q.y);
    };
    const rt::Point centre = seen.center();
    const auto atCentre = reached(centre);
    if (inside(atCentre.get(), *obj)) continue;
    // Seen somewhere (so missed at the centre), or wholly under ads alone; a control the game
    // itself covers somewhere (a dialog's dimmer) is not seen.
    bool seenAnywhere = false, onlyAds = true;
    for (int i = 0; i < kProbes && !seenAnywhere; ++i)
      for (int j = 0; j < kProbes && !seenAnywhere; ++j) {
        const rt::Point p{seen.x + seen.width * (i + 0.5) / kProbes,
                          seen.y + seen.height * (j + 0.5) / kProbes};
        const auto there = reached(p);
        seenAnywhere = inside(there.get(), *obj);
        onlyAds = onlyAds && isAd(there.get());
      }
    if (!seenAnywhere && !onlyAds) continue;
    misses.push_back({displayPath(*obj), centre, atCentre ? displayPath(*atCentre) : "nothing"});
  }
  return misses;
}

}  // namespace game
