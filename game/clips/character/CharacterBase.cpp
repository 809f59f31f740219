// The staff actor's rig, face and dress-up; its states are in CharacterBase_states.cpp and the
// main character's talk and poses in CharacterBase_talk.cpp.
#include "game/clips/character/CharacterBase.h"

#include <cstdio>
#include <string>

#include "game/EffectComment.h"
#include "game/EffectHeart.h"
#include "game/EffectJump.h"
#include "game/EffectThreeLine.h"
#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/character/CharacterFukidashi.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Random.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/MySprite.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/master/UniformData.h"
#include "game/master/UniformDataMaster.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"

namespace game {

using corvalt::McUtil;

namespace {

// Indexed by the CHARACTER_PARTS constants, so the order here must follow them. Entry 0 is a blank
// for the unused slot 0. The dots step through nested clips: "body.tail" is the tail clip inside
// the body clip.
const char* const PART_PATHS[] = {"",
                                  "head.face",
                                  "head.earRight",
                                  "head.earLeft",
                                  "head.mouth",
                                  "head.eye",
                                  "body.stomach",
                                  "body.armRight",
                                  "body.armLeft",
                                  "body.footRight",
                                  "body.footLeft",
                                  "body.tail",
                                  "body.footSit"};

struct FacePattern {
  std::int32_t eye;
  std::int32_t mouth;
};
// Indexed directly by the pattern given to changeFaceDisp. Entry 0 is filler, since patterns below
// 1 are turned away there. Pattern 4, for instance, shows eye frame 8 with mouth frame 4.
constexpr FacePattern FACE_PATTERNS[] = {{0, 0}, {1, 2}, {4, 1}, {6, 2}, {8, 4},
                                         {9, 1}, {5, 1}, {7, 1}, {6, 1}, {8, 5}};

}  // namespace

CharacterHitArea::CharacterHitArea() {}

CharacterBase::CharacterBase() : main(Main::getInstance()) {
  // One slot more than the rig has, so the part constants can index from 1. All slots are null
  // until _start, which makes sit and stand do nothing before it.
  parts.resize(CHARACTER_PARTS_MAX + 1);
  // A random first step, so that several actors on one floor need not breathe in unison.
  fuwafuwaCount = corvalt::Random::range(0, 7);
  hitAreaMC = find<CharacterHitArea>("hitAreaMC");
  // Children take no taps until setTouchEvent turns them on, so a plain preview does not react.
  setMouseChildren(false);
}

CharacterBase::~CharacterBase() = default;

// May run again to change the figure: the old body clip is taken off and the parts are looked up
// anew. The drawn type has to be settled first, because the symbol name, clothes, eyes and walk
// values all depend on it.
void CharacterBase::_start(std::int32_t charType, bool isBlink, MainScene* mainScene,
                           bool isFinishedOp) {
  scene = mainScene;
  isFinishedOpTutorial = isFinishedOp;
  _dispCharacterType = charType;
  // In the first run the main character stands in for the desk waiter.
  if (charType == ConstantTag::CHAR_TYPE_KOBBEL && !isFinishedOp)
    _dispCharacterType = ConstantTag::CHAR_TYPE_FUWAN;
  if (hitAreaMC) hitAreaMC->dispId = _dispCharacterType;
  setVisible(true);
  // The walk home ends at this point, and the baby's standing and sitting heights are measured
  // from it.
  defaultX = x();
  defaultY = y();

  if (characterMC) {
    characterMC->removeChildren();
    if (auto* p = characterMC->parent()) p->removeChild(characterMC.get());
  }
  // Type 3 gives "Character003": 12 characters and the terminator, within the 16 bytes.
  char symbol[16];
  std::snprintf(symbol, sizeof symbol, "Character%03d", _dispCharacterType);
  characterMC = rt::Library::instance().create<rt::MovieClip>(symbol);
  characterMC->setX(0);
  characterMC->setY(0);
  // Inserting at the hit area's own index pushes the hit area one place up, so the tap shape stays
  // in front of the new body.
  addChildAt(characterMC, hitAreaMC && hitAreaMC->parent() == this ? getChildIndex(hitAreaMC.get())
                                                                   : numChildren());
  McUtil::disableTap(characterMC);

  kisekaeHead = characterMC->find<rt::MovieClip>("head.kisekaeHead");
  kisekaeBody = characterMC->find<rt::MovieClip>("body.kisekaeBody");
  for (auto& b : headBitmaps) b.reset();
  for (auto& b : bodyBitmaps) b.reset();
  // Slot 0 stays empty so that slot n holds item n of dressLayer. A higher slot is added later and
  // therefore draws over the lower ones.
  for (std::size_t n = 1; n <= 3; ++n) {
    if (kisekaeHead) {
      // Only the first pass clears the layer; clearing on a later pass would throw out the bitmaps
      // just added.
      if (n == 1) kisekaeHead->removeChildren();
      headBitmaps[n] = rt::make<rt::Bitmap>(nullptr, true);
      kisekaeHead->addChild(headBitmaps[n]);
    }
    if (kisekaeBody) {
      if (n == 1) kisekaeBody->removeChildren();
      bodyBitmaps[n] = rt::make<rt::Bitmap>(nullptr, true);
      kisekaeBody->addChild(bodyBitmaps[n]);
    }
  }

  parts.assign(CHARACTER_PARTS_MAX + 1, nullptr);
  for (std::int32_t i = 1; i <= CHARACTER_PARTS_MAX; ++i)
    parts[i] = characterMC->find<rt::MovieClip>(PART_PATHS[i]);
  if (parts[ConstantTag::CHARACTER_PARTS_SIT_FOOT])
    parts[ConstantTag::CHARACTER_PARTS_SIT_FOOT]->setVisible(false);
  if (auto head = characterMC->find<rt::DisplayObject>("head")) headHeight = head->height();
  if (parts[ConstantTag::CHARACTER_PARTS_STOMACH])
    stomachHeight = parts[ConstantTag::CHARACTER_PARTS_STOMACH]->height();
  menubook = characterMC->find<rt::MovieClip>("body.armRight.menubook");
  if (menubook) menubook->setVisible(false);

  // The baby strides slowly: with a span of 10 its legs swap every 11 frames, and at half a pixel
  // a frame that is 5.5 pixels a stride. The others swap every 5 frames.
  if (_dispCharacterType == ConstantTag::CHAR_TYPE_PUPURU) {
    if (parts[ConstantTag::CHARACTER_PARTS_MOUTH])
      parts[ConstantTag::CHARACTER_PARTS_MOUTH]->setVisible(false);
    walkSpan = 10;
    pupuruSpeed = 0.5;
  } else {
    walkSpan = 4;
    pupuruSpeed = 0;
  }

  // Dressing needs the bitmaps made above. The face pattern comes last because changeMouth and
  // changeEye replace the sprites it sets, and the blink must start on the new eye.
  updateKisekae();
  changeMouth();
  changeEye(_dispCharacterType);
  changeFaceDisp(1, isBlink);
}

// The listener captures this, so _delete has to remove it before the actor goes. The handler only
// raises a bit; whatever a tap leads to happens in the code that polls buttonFlg.
void CharacterBase::setTouchEvent() {
  setMouseChildren(true);
  if (!hitAreaMC || !main || !main->myClickManager) return;
  hitAreaMC->setMouseEnabled(true);
  main->myClickManager->addEventListener(hitAreaMC, [this](rt::Event&) { buttonFlg |= 1; });
  main->myClickManager->setDownMeido(hitAreaMC, 0);
}

// Two sources of clothes: the main character wears up to three chosen items on head and body, the
// others wear one picture each from the selected uniform. Type 0 means _start has not run, so
// there is nothing to dress.
void CharacterBase::updateKisekae() {
  if (_dispCharacterType == 0 || !main || !main->pro || !main->pro->statusManager) return;
  auto& sm = *main->pro->statusManager;
  if (_dispCharacterType == ConstantTag::CHAR_TYPE_FUWAN) {
    // A list that is too short reads as 0, which dressLayer takes as nothing worn.
    auto at = [](const std::vector<std::int32_t>& list, std::size_t i) {
      return i < list.size() ? list[i] : 0;
    };
    changeHead(at(sm.kisekaeSkinHeadSelectedList, 1), at(sm.kisekaeSkinHeadSelectedList, 2),
               at(sm.kisekaeSkinHeadSelectedList, 3));
    changeBody(at(sm.kisekaeSkinBodySelectedList, 1), at(sm.kisekaeSkinBodySelectedList, 2),
               at(sm.kisekaeSkinBodySelectedList, 3));
    return;
  }
  const std::int32_t uniform = sm.uniformSelectedId();
  std::shared_ptr<const UniformData> data;
  if (uniform != ConstantTag::UNIFORM_DEF_ID && main->dataTables &&
      main->dataTables->uniformDataMaster)
    data = main->dataTables->uniformDataMaster->getData(uniform);
  // The default uniform and an id without data both end here. Passing 0 hides the two clothes
  // layers.
  if (!data) {
    changeHead(0);
    changeBody(0);
    return;
  }
  changeHead(data->getKisekaeID(_dispCharacterType, ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD));
  changeBody(data->getKisekaeID(_dispCharacterType, ConstantTag::KISEKAE_SKIN_CATEGORY_BODY));
}

void CharacterBase::changeHead(std::int32_t no1, std::int32_t no2, std::int32_t no3) {
  dressLayer(true, no1, no2, no3);
}

void CharacterBase::changeBody(std::int32_t no1, std::int32_t no2, std::int32_t no3) {
  dressLayer(false, no1, no2, no3);
}

// The meaning of the numbers depends on the drawn type. For the main character they are item
// numbers counted from the category's start number, so item 3 loads picture start + 3. For the
// others no1 is the picture number itself, and no2 and no3 are ignored.
void CharacterBase::dressLayer(bool head, std::int32_t no1, std::int32_t no2, std::int32_t no3) {
  auto& layer = head ? kisekaeHead : kisekaeBody;
  auto& bitmaps = head ? headBitmaps : bodyBitmaps;
  auto picture = [this](std::int32_t id) -> std::shared_ptr<rt::BitmapData> {
    if (!main || !main->bitmapDataMaster) return nullptr;
    return main->bitmapDataMaster->getGameBmp(ConstantTag::BMP_KISEKAE_SKIN + std::to_string(id));
  };
  if (_dispCharacterType == ConstantTag::CHAR_TYPE_FUWAN) {
    const std::int32_t start = head ? ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD_START_NO
                                    : ConstantTag::KISEKAE_SKIN_CATEGORY_BODY_START_NO;
    if (layer) layer->setVisible(no1 > 0 || no2 > 0 || no3 > 0);
    const std::int32_t ids[] = {0, no1, no2, no3};
    for (std::size_t n = 1; n <= 3; ++n)
      if (bitmaps[n]) bitmaps[n]->setBitmapData(ids[n] > 0 ? picture(start + ids[n]) : nullptr);
    return;
  }
  // A uniform fills slot 1 only, so the other two are emptied. With 0 the layer is just hidden and
  // its bitmaps keep their pictures until the next change.
  if (no1 > 0) {
    if (layer) layer->setVisible(true);
    if (bitmaps[1]) bitmaps[1]->setBitmapData(picture(no1));
    for (std::size_t n = 2; n <= 3; ++n)
      if (bitmaps[n]) bitmaps[n]->setBitmapData(nullptr);
  } else if (layer) {
    layer->setVisible(false);
  }
  // The ornament of type 3 is worn only without a uniform hat.
  if (head && _dispCharacterType == ConstantTag::CHAR_TYPE_RIRINE && characterMC)
    if (auto kazari = characterMC->find<rt::DisplayObject>("head.kazari"))
      kazari->setVisible(!(layer && layer->visible()));
}

// Stops the running mouth, eye and blink cycles before anything else, or they would step away from
// the new frames on the next play_loop. An unknown pattern therefore still stops them and hides
// the symbol, but leaves the current frames showing.
void CharacterBase::changeFaceDisp(std::int32_t pattern, bool isBlink) {
  if (eye) {
    eye->nextAutoCnt = 0;
    eye->isBlink = false;
  }
  if (mouth) mouth->nextAutoCnt = 0;
  if (effectWowSymbol) effectWowSymbol->setVisible(false);
  if (pattern < 1 || pattern > 9) return;
  if (eye) eye->displayCenter(FACE_PATTERNS[pattern].eye);
  if (mouth) mouth->displayCenter(FACE_PATTERNS[pattern].mouth);
  // Only the neutral face blinks, and only if the caller allows it.
  if (pattern == 1 && isBlink && eye) eye->setAutoBlink(corvalt::Random::range(1, 64));
  if (pattern == 4 || pattern == 9) startEffectWowSymbol();
}

void CharacterBase::startEffectWowSymbol() {
  if (!characterMC) return;
  // Made on first use and then merely shown or hidden. Its height is fixed at that moment: 20
  // pixels lower for the baby.
  if (!effectWowSymbol) {
    effectWowSymbol = rt::Library::instance().create<rt::MovieClip>("EffectWowSymbol");
    McUtil::disableTap(effectWowSymbol);
    characterMC->addChild(effectWowSymbol);
    effectWowSymbol->setX(-60);
    effectWowSymbol->setY(_dispCharacterType == ConstantTag::CHAR_TYPE_PUPURU ? -107 : -127);
  }
  effectWowSymbol->setVisible(true);
}

// Swaps in the eye frames of the given type. The old sprite is released first, and eye stays null
// when the figure has no eye slot, which is why its users test it.
void CharacterBase::changeEye(std::int32_t type) {
  auto& part = parts[ConstantTag::CHARACTER_PARTS_EYE];
  if (eye) eye->_delete();
  eye.reset();
  if (!part) return;
  part->removeChildren();
  eye = rt::make<MySprite>(main, main && main->bitmapDataMaster
                                     ? main->bitmapDataMaster->getMainCharacterEyeAll(type)
                                     : MySprite::FrameList{});
  part->addChild(eye);
  eye->displayCenter(1);
}

void CharacterBase::changeMouth() {
  auto& part = parts[ConstantTag::CHARACTER_PARTS_MOUTH];
  if (mouth) mouth->_delete();
  mouth.reset();
  if (!part) return;
  part->removeChildren();
  mouth = rt::make<MySprite>(main, main && main->bitmapDataMaster
                                       ? main->bitmapDataMaster->getMainCharacterMouthAll()
                                       : MySprite::FrameList{});
  part->addChild(mouth);
  // Frame 2, together with eye frame 1 set in changeEye, is the neutral pattern 1.
  mouth->displayCenter(2);
}

void CharacterBase::setDirection(std::int32_t dir) {
  if (dir != ConstantTag::CHARACTER_DIRECTION_LEFT && dir != ConstantTag::CHARACTER_DIRECTION_RIGHT)
    return;
  const bool right = dir == ConstantTag::CHARACTER_DIRECTION_RIGHT;
  // The art faces left, so facing right is a negative X scale: a base scale of 0.8 gives -0.8.
  // play_loop rewrites only the Y scale, so the mirroring lasts.
  if (characterMC) characterMC->setScaleX(right ? -baseScale : baseScale);
  // The baby's forelock is drawn one way only: mirror it back with the body.
  if (_dispCharacterType == ConstantTag::CHAR_TYPE_PUPURU && characterMC)
    if (auto maegami = characterMC->find<rt::DisplayObject>("head.maegami"))
      maegami->setScaleX(right ? -1 : 1);
  direction = dir;
}

void CharacterBase::setSize(double scale) {
  // Kept because setDirection and the breathing in play_loop build their scales from it; a clip
  // scaled directly would lose its size there.
  baseScale = scale;
  for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(characterMC.get()),
                               static_cast<rt::DisplayObject*>(hitAreaMC.get())})
    if (o) {
      o->setScaleX(scale);
      o->setScaleY(scale);
    }
}

// Swaps the walking feet for the seated one. Of these changes initAnim undoes only the tail's
// rotation, so stand() has to bring the feet back.
void CharacterBase::sit() {
  if (parts[ConstantTag::CHARACTER_PARTS_SIT_FOOT])
    parts[ConstantTag::CHARACTER_PARTS_SIT_FOOT]->setVisible(true);
  if (parts[ConstantTag::CHARACTER_PARTS_FOOT_RIGHT])
    parts[ConstantTag::CHARACTER_PARTS_FOOT_RIGHT]->setVisible(false);
  if (parts[ConstantTag::CHARACTER_PARTS_FOOT_LEFT])
    parts[ConstantTag::CHARACTER_PARTS_FOOT_LEFT]->setVisible(false);
  if (parts[ConstantTag::CHARACTER_PARTS_TAIL])
    parts[ConstantTag::CHARACTER_PARTS_TAIL]->setRotation(18);
}

void CharacterBase::stand() {
  if (parts[ConstantTag::CHARACTER_PARTS_SIT_FOOT])
    parts[ConstantTag::CHARACTER_PARTS_SIT_FOOT]->setVisible(false);
  if (parts[ConstantTag::CHARACTER_PARTS_FOOT_RIGHT])
    parts[ConstantTag::CHARACTER_PARTS_FOOT_RIGHT]->setVisible(true);
  if (parts[ConstantTag::CHARACTER_PARTS_FOOT_LEFT])
    parts[ConstantTag::CHARACTER_PARTS_FOOT_LEFT]->setVisible(true);
  if (parts[ConstantTag::CHARACTER_PARTS_TAIL])
    parts[ConstantTag::CHARACTER_PARTS_TAIL]->setRotation(0);
}

// The common ground for starting a state: counters at zero, limbs straight, body on the floor. It
// also drops the pending callback, so a new one must be set afterwards. The state flag, walking
// speeds, face and hop counter are left alone.
void CharacterBase::initAnim() {
  if (!characterMC) return;
  for (std::int32_t i = 1; i <= ConstantTag::CHARACTER_PARTS_TAIL; ++i)
    if (parts[i]) parts[i]->setRotation(0);
  animCount = 0;
  walkCount = 0;
  walkPhase = 0;
  characterMC->setY(0);
  orderCallBack = nullptr;
}

void CharacterBase::emptyBitmaps() {
  for (auto* set : {&headBitmaps, &bodyBitmaps})
    for (auto& b : *set) {
      if (!b) continue;
      b->setBitmapData(nullptr);
      b.reset();
    }
}

// Works from the outside in: the tap listener goes first because it points at this actor, then
// pictures, sprites and effects, and the body clip after everything attached to it. parts ends up
// empty, so no method that indexes it may run afterwards.
void CharacterBase::_delete() {
  if (main && main->myClickManager && hitAreaMC)
    main->myClickManager->removeEventListener(hitAreaMC);
  hitAreaMC.reset();
  scene = nullptr;
  emptyBitmaps();
  if (eye) eye->_delete();
  if (mouth) mouth->_delete();
  eye.reset();
  mouth.reset();
  for (auto& part : parts)
    if (part) part->removeChildren();
  parts.clear();
  releaseEffect(effectThreeLine);
  releaseEffect(effectHeart);
  releaseEffect(effectWowSymbol);
  releaseEffect(effectJump);
  releaseEffect(effectComment);
  if (fukidashi) {
    fukidashi->_delete();
    if (auto* p = fukidashi->parent()) p->removeChild(fukidashi.get());
    fukidashi.reset();
  }
  kisekaeHead.reset();
  kisekaeBody.reset();
  menubook.reset();
  characterMC.reset();
  orderCallBack = nullptr;
  // Makes play_loop return at once, before it could index the emptied parts.
  charAnimOrderFlg = ANIM_END;
  main = nullptr;
}

}  // namespace game
