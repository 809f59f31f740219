// The main character's talk (on the floor and the gacha page), the tap reaction, and the short
// poses of the story player and the photo mode.
#include "game/EffectHeart.h"
#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/character/CharacterBase.h"
#include "game/clips/character/CharacterFukidashi.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Random.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/MySprite.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/master/KisekaeCafeData.h"
#include "game/master/KisekaeDataMaster.h"
#include "runtime/assets/Library.h"

namespace game {

using corvalt::McUtil;

// Both the end of a talk and a forced reset come back here, which leaves the character in the
// state that lets a tap start a new talk.
void CharacterBase::startFuwanIdleAnim() {
  initAnim();
  initFace();
  charAnimOrderFlg = ANIM_FUWAN_IDLE;
}

// For CHAR_TYPE_FUWAN a tap starts a talk instead of a jump, and only while isFuwanIdle holds;
// other taps on it do nothing.
void CharacterBase::startJump() {
  if (_dispCharacterType == ConstantTag::CHAR_TYPE_FUWAN) {
    if (isFuwanIdle()) startFuwanTalk(ConstantTag::TALK_USE_TYPE_MAIN_SCREEN);
    return;
  }
  if (isJumpEnd()) startCommonJump();
}

// A talkId of 0 means that no talk is running. On the main screen path a nonzero talkId keeps the
// chosen row, so a repeat call just shows the line at talkIndex. The gacha path starts its row
// over whatever is running. Another use type returns with the talk unchanged.
void CharacterBase::startFuwanTalk(std::int32_t useTypeTemp, std::int32_t specialTalkIdTemp) {
  if (!effectHeart) {
    effectHeart = rt::Library::instance().create<EffectHeart>("EffectHeart");
    McUtil::disableTap(effectHeart);
    addChild(effectHeart);
  }
  if (!fukidashi) {
    fukidashi = rt::Library::instance().create<CharacterFukidashi>("CharacterFukidashi");
    addChild(fukidashi);
    fukidashi->setX(0);
    fukidashi->setY(-70);
  }
  Tables* tables = main ? main->dataTables.get() : nullptr;
  auto rowOf = [tables](std::int32_t talkNo) {
    // A missing table and a search result of -1 or 0 all fall back to row 1, so a row from here
    // can't be mistaken for the no-talk value 0.
    const std::int32_t row = tables ? tables->searchTalkIndex(talkNo) : -1;
    return row <= 0 ? 1 : row;
  };
  // A special row shows the heart with its own sound; row 1 is the plain greeting.
  auto greet = [this](std::int32_t row) {
    if (row != 1) {
      effectHeart->gotoAndPlay(2);
      playSE("se_smile", false);
    } else {
      playSE("se_button", false);
    }
  };
  auto begin = [this, tables](std::int32_t row) {
    talkId = row;
    talkMax = tables ? tables->getTalkContentNum(row) : 1;
    talkIndex = 1;
    if (tables) {
      setDirection(tables->getTalkDirectionNo(row));
      changeFaceDisp(tables->getTalkFaceNo(row));
      startFuwanJumpAnim(tables->getTalkAnimationNo(row));
    } else {
      startFuwanJumpAnim(0);
    }
  };

  if (useTypeTemp == ConstantTag::TALK_USE_TYPE_MAIN_SCREEN) {
    if (talkId == 0) {
      std::int32_t row = 1;
      if (isFuwanFirstTalk) {
        // Stays 0 when the managers, the master or the cafe row is missing; rowOf then decides
        // what is said.
        std::int32_t talkNo = 0;
        auto sm = main && main->pro ? main->pro->statusManager : nullptr;
        if (sm && tables && tables->kisekaeMaster)
          if (auto cafe = tables->kisekaeMaster->getCafeData(
                  sm->getCafeSelectedId(ConstantTag::KISEKAE_CAFE_CATEGORY_COUNTER_MAIN)))
            talkNo = cafe->talkNo();
        row = rowOf(talkNo);
        greet(row);
      } else {
        playSE("se_button", false);
        row = corvalt::Random::range(1, ConstantTag::TALK_DATA_COMMON_MAX);
      }
      begin(row);
    }
  } else if (useTypeTemp == ConstantTag::TALK_USE_TYPE_GACHA_POP) {
    const std::int32_t row = rowOf(specialTalkIdTemp);
    greet(row);
    begin(row);
  } else {
    return;
  }
  fukidashi->_start(_dispCharacterType, talkId, talkIndex);
  if (talkMax > talkIndex)
    fukidashi->setCallBack([this] { talkLoopCallBack(); });
  else
    fukidashi->setCallBack([this] { talkEndCallBack(); });
}

void CharacterBase::startFuwanJumpAnim(std::int32_t pattern) {
  initAnim();
  charAnimOrderFlg = ANIM_FUWAN_TALK_JUMP;
  auto turn = [this](std::int32_t slot, double degrees) {
    // A character with fewer parts, or with an empty slot, skips that turn instead of reading past
    // the list.
    if (parts.size() > static_cast<std::size_t>(slot) && parts[slot])
      parts[slot]->setRotation(degrees);
  };
  switch (pattern) {
    case 0:
      turn(ConstantTag::CHARACTER_PARTS_TAIL, 15);
      break;
    case 1:
      turn(ConstantTag::CHARACTER_PARTS_ARM_RIGHT, -60);
      turn(ConstantTag::CHARACTER_PARTS_ARM_LEFT, 80);
      turn(ConstantTag::CHARACTER_PARTS_TAIL, 10);
      break;
    case 2:
      turn(ConstantTag::CHARACTER_PARTS_ARM_LEFT, 100);
      turn(ConstantTag::CHARACTER_PARTS_TAIL, 10);
      break;
    // A pattern outside 0 to 2 still enters the jump state, with no part turned here.
    default:
      break;
  }
}

void CharacterBase::talkLoopCallBack() {
  // talkId stays set, which is what keeps the main screen path on the same row while the index
  // moves to the next line.
  ++talkIndex;
  startFuwanTalk();
}

void CharacterBase::talkEndCallBack() {
  // Zeroing talkId lets the next main screen talk choose a new row.
  talkId = 0;
  talkMax = 0;
  talkIndex = 0;
  startFuwanIdleAnim();
  // From now on the main screen draws a random common row instead of the one from the cafe data.
  isFuwanFirstTalk = false;
}

// Cuts a talk short: initFukidashi drops the pending callback, so no further line follows.
// isFuwanFirstTalk is left alone, so a first talk stopped here is offered again.
void CharacterBase::resetTalk() {
  if (fukidashi) fukidashi->initFukidashi();
  if (effectHeart) effectHeart->gotoAndStop(1);
  talkId = 0;
  talkMax = 0;
  talkIndex = 0;
  startFuwanIdleAnim();
  if (fukidashi) fukidashi->resetCallBack();
}

// stepStoryState returns at once in this state, so the pose stays as it was left.
void CharacterBase::startTalkTaiki() { charAnimOrderFlg = ANIM_STORY_TALK_END; }

void CharacterBase::changeStoryAnim(std::int32_t pattern) {
  initAnim();
  auto turn = [this](std::int32_t slot, double degrees) {
    if (parts.size() > static_cast<std::size_t>(slot) && parts[slot])
      parts[slot]->setRotation(degrees);
  };
  // The right ear gets the opposite angle, so ears(3) tilts the pair in mirror image, 3 and -3.
  auto ears = [&turn](double d) {
    turn(ConstantTag::CHARACTER_PARTS_EAR_LEFT, d);
    turn(ConstantTag::CHARACTER_PARTS_EAR_RIGHT, -d);
  };
  switch (pattern) {
    case 1:
      if (mouth) {
        mouth->displayCenter(1);
        mouth->nextAutoCnt = 0;
      }
      ears(3);
      charAnimOrderFlg = ANIM_STORY_TALK;
      break;
    case 2:
      ears(3);
      turn(ConstantTag::CHARACTER_PARTS_ARM_LEFT, 70);
      turn(ConstantTag::CHARACTER_PARTS_ARM_RIGHT, -60);
      charAnimOrderFlg = ANIM_STORY_DEF;
      break;
    case 3:
      charAnimOrderFlg = ANIM_STORY_DOWN;
      break;
    case 4:
      ears(5);
      charAnimOrderFlg = ANIM_STORY_BIKKURI;
      break;
    default:
      ears(3);
      charAnimOrderFlg = ANIM_STORY_DEF;
      break;
  }
}

// Each call moves the pose one step. animCount rises before it is used, so from 0 the first entry
// read is 1. The down pose reads up to entry 12 and ends on count 13; the others read up to 7 and
// end on 8.
void CharacterBase::stepStoryState() {
  if (charAnimOrderFlg == ANIM_STORY_TALK_END || !characterMC) return;
  ++animCount;
  const auto i = static_cast<std::size_t>(animCount);
  if (charAnimOrderFlg == ANIM_STORY_DOWN) {
    if (animCount < 13) {
      // The offset is added to defaultY, not to the current y, so the steps don't pile up.
      setY(defaultY + CHARACTER_STORY_DOWN_Y[i]);
    } else {
      initAnim();
      charAnimOrderFlg = ANIM_STORY_TALK_END;
      setY(defaultY);
    }
    return;
  }
  const auto& table = charAnimOrderFlg == ANIM_STORY_BIKKURI ? CHARACTER_STORY_BIKKURI_SCALE_Y
                                                             : CHARACTER_STORY_TALK_SCALE_Y;
  if (animCount < 8) {
    characterMC->setScaleY(table[i]);
    return;
  }
  // Saved first, because the state is overwritten before the mouth is handled.
  const bool talking = charAnimOrderFlg == ANIM_STORY_TALK;
  initAnim();
  charAnimOrderFlg = ANIM_STORY_TALK_END;
  if (talking && mouth) {
    mouth->displayCenter(2);
    mouth->nextAutoCnt = 0;
  }
}

// Takes out the body stretch and the ear tilt for a still picture. The state and the count are
// kept, so a later step goes on from where it was.
void CharacterBase::cameraPause() {
  if (characterMC) characterMC->setScaleY(1);
  for (auto slot : {ConstantTag::CHARACTER_PARTS_EAR_LEFT, ConstantTag::CHARACTER_PARTS_EAR_RIGHT})
    if (parts.size() > static_cast<std::size_t>(slot) && parts[slot]) parts[slot]->setRotation(0);
}

}  // namespace game
