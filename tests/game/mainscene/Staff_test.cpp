// The staff actor: its rig, face and dress-up on their own, its states and timings, the
// waiters' order cycle and the baby on the floor of a real main screen, the tap hop, the main
// character's talk and the story and photo poses.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/EffectComment.h"
#include "game/EffectHeart.h"
#include "game/EffectJump.h"
#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/AreaMC.h"
#include "game/clips/character/CharacterBase.h"
#include "game/clips/character/CharacterFukidashi.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/MySprite.h"
#include "game/lib/SoundMaster.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::AreaMC;
using game::CharacterBase;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;
// The two values that setDirection accepts. Any other number, such as the 7 tried further down,
// leaves the facing and the scale as they were.
constexpr int LEFT = 1;
constexpr int RIGHT = 2;

// The sound catalogue, so that tests can hear what the actors play.
void withSounds(MainSceneEnv& e) {
  // Has to run before an actor is started or tapped in a test that asks which sound plays, as both
  // fixtures below do in their constructors.
  e.env.main->soundMaster = std::make_shared<game::SoundMaster>(e.env.main.get());
}

// An actor on its own, as a popup would hold one: on the stage, no scene.
struct Actor {
  // The preset comes first because _start reads the saved game, for example the worn items. make()
  // may then be called several times on the same stage.
  explicit Actor(int fps = 20, Preset p = Preset::AfterTutorial) : e(fps) {
    e.preset(p);
    withSounds(e);
  }
  // The body runs before the members are destroyed, so each actor is taken down while the
  // environment and its stage still exist. A test that deletes an actor itself empties the list to
  // avoid a second _delete here.
  ~Actor() {
    for (auto& a : made) a->_delete();
  }
  // The reference points at the actor, not at its place in the vector, so it stays good when later
  // calls make the vector grow. It lasts as long as the list keeps the actor.
  CharacterBase& make(int type, bool finishedOp = true, double x = 320, double y = 600) {
    auto a = rt::Library::instance().create<CharacterBase>("CharacterBase");
    e.env.main->addChild(a);
    a->setX(x);
    a->setY(y);
    // The position is set before this call, since the actor takes its home position from where it
    // stands: x 320 gives a defaultX of 320.
    a->_start(type, true, nullptr, finishedOp);
    made.push_back(a);
    return *a;
  }
  std::shared_ptr<rt::BitmapData> bmp(const std::string& name) {
    return e.env.main->bitmapDataMaster->getGameBmp(name);
  }
  bool playing(const std::string& name) {
    // A sound that the catalogue does not know comes back null and counts as not playing.
    auto se = e.env.main->soundMaster->sm->se(name);
    return se && se->isPlay();
  }
  MainSceneEnv e;
  std::vector<std::shared_ptr<CharacterBase>> made;
};

// Frames until the state changes (at most `limit`).
int framesUntilStateChanges(CharacterBase& c, int limit = 2000) {
  // Steps only this actor through play_loop, so the scene, the bubbles and the other staff stand
  // still and the count is exact. The step that makes the change is included: a pause of 16 gives
  // 16. When the limit runs out the result is -1, which some tests expect as proof that a state
  // holds.
  const int from = c.getCharAnimOrderFlg();
  for (int n = 1; n <= limit; ++n) {
    c.play_loop();
    if (c.getCharAnimOrderFlg() != from) return n;
  }
  return -1;
}

// --- rig, face, dress-up ---

TEST(StaffRig, TheDeskWaitersSlotDrawsTheMainCharacterInTheFirstRun) {
  Actor t(20, Preset::FirstRun);
  // List position n dresses layer n. Head items are named from 1000 and body items from 2000, so
  // the head's 5 at position 1 becomes "kisekaeSkin1005" and the body's 3 at position 2 becomes
  // "kisekaeSkin2003". A 0 leaves its layer without a picture.
  t.e.sm().kisekaeSkinHeadSelectedList = {0, 5, 0, 7};
  t.e.sm().kisekaeSkinBodySelectedList = {0, 0, 3, 0};
  auto& a = t.make(2, true, 320, 600);
  // make() started the actor with the opening marked as finished. This second start passes false
  // for it, and that is what puts the main character's rig in the slot of type 2.
  a._start(2, true, nullptr, false);
  EXPECT_EQ(a.dispCharacterType(), 1);
  EXPECT_TRUE(a.hitAreaMC->isFuwan());
  EXPECT_EQ(a.defaultX, 320);
  EXPECT_EQ(a.eye->currentFrame, 1);
  EXPECT_EQ(a.mouth->currentFrame, 2);
  // The main character's eyes are the "mainEye1n" pictures.
  auto eyes = t.e.env.main->bitmapDataMaster->getMainCharacterEyeAll(1);
  auto shown = std::dynamic_pointer_cast<rt::Bitmap>(a.eye->getChildAt(0));
  ASSERT_TRUE(shown);
  // Compares the pictures by identity, not by content: the eye has to show the very object that
  // the bitmap master hands out.
  EXPECT_EQ(shown->bitmapData(), eyes[1]);
  EXPECT_EQ(a.headBitmaps[1]->bitmapData(), t.bmp("kisekaeSkin1005"));
  EXPECT_EQ(a.headBitmaps[3]->bitmapData(), t.bmp("kisekaeSkin1007"));
  EXPECT_EQ(a.bodyBitmaps[2]->bitmapData(), t.bmp("kisekaeSkin2003"));
  EXPECT_EQ(a.bodyBitmaps[1]->bitmapData(), nullptr);
  // Taken for itself once the tutorial is done.
  a._start(2);
  // Same actor, same type, other outcome: who is drawn is decided anew at each _start and not
  // remembered from the first one.
  EXPECT_EQ(a.dispCharacterType(), 2);
  EXPECT_FALSE(a.hitAreaMC->isFuwan());
}

TEST(StaffRig, ASecondStartReplacesTheBodyAndRebuildsTheFace) {
  Actor t;
  auto& a = t.make(4);
  // Holding the old body and eye keeps them alive past the restart, so that the test can see them
  // emptied and detached.
  auto firstBody = a.characterMC;
  auto firstEye = a.eye;
  ASSERT_GT(firstBody->numChildren(), 0);
  a._start(5);
  EXPECT_NE(a.characterMC, firstBody);
  EXPECT_EQ(firstBody->numChildren(), 0);
  EXPECT_EQ(firstBody->parent(), nullptr);
  EXPECT_NE(a.eye, firstEye);
  EXPECT_TRUE(a.contains(a.characterMC.get()));
  // One child means that the new eye took the old one's place. Two would mean that each restart
  // stacks another face on the rig.
  EXPECT_EQ(a.parts[game::ConstantTag::CHARACTER_PARTS_EYE]->numChildren(), 1);
  EXPECT_FALSE(a.parts[game::ConstantTag::CHARACTER_PARTS_SIT_FOOT]->visible());
  EXPECT_FALSE(a.menubook->visible());
}

TEST(StaffRig, TheMainCharactersLayersShowItemIndexesAndFriendsShowUniformItems) {
  Actor t;
  auto& fuwan = t.make(1);
  // The three arguments go to layers 1 to 3 in order, so the 5 lands on layer 2 as item 1005 and
  // layer 1 stays empty. With all three at 0, as for the body below, the whole container is
  // hidden.
  fuwan.changeHead(0, 5, 0);
  EXPECT_TRUE(fuwan.kisekaeHead->visible());
  EXPECT_EQ(fuwan.headBitmaps[1]->bitmapData(), nullptr);
  EXPECT_EQ(fuwan.headBitmaps[2]->bitmapData(), t.bmp("kisekaeSkin1005"));
  fuwan.changeBody(0, 0, 0);
  EXPECT_FALSE(fuwan.kisekaeBody->visible());

  auto& pepuri = t.make(4);
  // For a friend the single argument is already the full item number, with no 1000 added, and it
  // goes to layer 1.
  pepuri.changeHead(3019);
  EXPECT_TRUE(pepuri.kisekaeHead->visible());
  EXPECT_EQ(pepuri.headBitmaps[1]->bitmapData(), t.bmp("kisekaeSkin3019"));
  pepuri.changeHead(0);
  EXPECT_FALSE(pepuri.kisekaeHead->visible());
  // Taking the item off only hides the container; the picture stays in its layer. Visibility, not
  // the bitmap, tells whether a friend wears something.
  EXPECT_EQ(pepuri.headBitmaps[1]->bitmapData(), t.bmp("kisekaeSkin3019"));
  // Plants a leftover on a layer that friends do not use. The next change has to clear it, or the
  // old picture would show together with the new one.
  pepuri.headBitmaps[2]->setBitmapData(t.bmp("kisekaeSkin3001"));
  pepuri.changeHead(3020);
  EXPECT_EQ(pepuri.headBitmaps[1]->bitmapData(), t.bmp("kisekaeSkin3020"));
  EXPECT_EQ(pepuri.headBitmaps[2]->bitmapData(), nullptr);
  // A name the library lacks shows nothing and raises nothing.
  pepuri.changeBody(999999);
  EXPECT_EQ(pepuri.bodyBitmaps[1]->bitmapData(), nullptr);

  auto& ririne = t.make(3);
  // This head ornament gives way to a worn head item and comes back when the item is taken off, so
  // changeHead must switch it in both directions.
  auto kazari = ririne.characterMC->get<rt::DisplayObject>("head.kazari");
  EXPECT_TRUE(kazari->visible());
  ririne.changeHead(3019);
  EXPECT_FALSE(kazari->visible());
  ririne.changeHead(0);
  EXPECT_TRUE(kazari->visible());
}

TEST(StaffRig, UpdateKisekaeDressesFriendsInTheWornUniform) {
  Actor t;
  auto& a = t.make(5);
  EXPECT_FALSE(a.kisekaeHead->visible());
  auto uniforms = t.e.env.main->dataTables->uniformDataMaster;
  std::int32_t id = 0;
  // Finds the first uniform with a head item for type 5, so the test does not depend on a fixed
  // row of the table. The assertion after the loop fails if none of the ids 1 to 199 has one,
  // instead of letting the test run on with id 0.
  for (std::int32_t u = 1; u < 200 && !id; ++u)
    if (auto d = uniforms->getData(u); d && d->getKisekaeID(5, 1) > 0) id = u;
  ASSERT_GT(id, 0);
  t.e.sm().setUniformSelectedId(id);
  a.updateKisekae();
  const auto head = uniforms->getData(id)->getKisekaeID(5, 1);
  EXPECT_TRUE(a.kisekaeHead->visible());
  EXPECT_EQ(a.headBitmaps[1]->bitmapData(), t.bmp("kisekaeSkin" + std::to_string(head)));
  // Id 0 stands for no uniform. The actor follows the selection when updateKisekae is called, so
  // each change of the id is paired with a call.
  t.e.sm().setUniformSelectedId(0);
  a.updateKisekae();
  EXPECT_FALSE(a.kisekaeHead->visible());
}

struct FaceCase {
  int pattern;
  int eye;
  int mouth;
  bool wow;
};
// GoogleTest finds this function by the argument's type and prints the pattern number instead of
// the struct's raw bytes when a case fails.
void PrintTo(const FaceCase& c, std::ostream* os) { *os << "pattern " << c.pattern; }
class StaffFace : public testing::TestWithParam<FaceCase> {};

TEST_P(StaffFace, EachPatternShowsItsEyeAndMouth) {
  const auto c = GetParam();
  Actor t;
  auto& a = t.make(2);
  // Puts known frames in place first, eye 6 and mouth 2. The cases for 0 and 10 then show that an
  // unknown pattern changes neither.
  a.changeFaceDisp(3);
  // The false turns blinking off, which would otherwise be free to move the eye away from the
  // frame being checked.
  a.changeFaceDisp(c.pattern, false);
  EXPECT_EQ(a.eye->currentFrame, c.eye);
  EXPECT_EQ(a.mouth->currentFrame, c.mouth);
  EXPECT_FALSE(a.eye->isBlink);
  // The mark is created on first need, so for most patterns the pointer is still null; the && lets
  // null count as not shown.
  EXPECT_EQ(a.effectWowSymbol && a.effectWowSymbol->visible(), c.wow);
}

// Some patterns differ in one part only, which is why eye and mouth are both checked: 3 and 8
// share eye 6 with mouths 2 and 1, while 4 and 9 share eye 8 with mouths 4 and 5. Those last two
// are also the ones that show the mark.
INSTANTIATE_TEST_SUITE_P(Patterns, StaffFace,
                         testing::Values(FaceCase{1, 1, 2, false}, FaceCase{2, 4, 1, false},
                                         FaceCase{3, 6, 2, false}, FaceCase{4, 8, 4, true},
                                         FaceCase{5, 9, 1, false}, FaceCase{6, 5, 1, false},
                                         FaceCase{7, 7, 1, false}, FaceCase{8, 6, 1, false},
                                         FaceCase{9, 8, 5, true},
                                         // Outside 1..9 the frames stay (those of pattern 3).
                                         FaceCase{10, 6, 2, false}, FaceCase{0, 6, 2, false}));

TEST(StaffRig, BlinkingRunsOnlyForPatternOneAndTheBabysMarkSitsLower) {
  Actor t;
  auto& a = t.make(2);
  a.changeFaceDisp(1, true);
  EXPECT_TRUE(a.eye->isBlink);
  a.changeFaceDisp(4);
  EXPECT_FALSE(a.eye->isBlink);
  EXPECT_EQ(a.effectWowSymbol->y(), -127);
  // As a child of the body the mark moves, scales and hops with it, and its y is measured from the
  // body's origin. The baby's mark at -107 therefore sits 20 lower than this one at -127.
  EXPECT_EQ(a.effectWowSymbol->parent(), a.characterMC.get());
  a.changeFaceDisp(2);
  EXPECT_FALSE(a.effectWowSymbol->visible());
  auto& baby = t.make(6);
  baby.startEffectWowSymbol();
  EXPECT_EQ(baby.effectWowSymbol->y(), -107);
  EXPECT_FALSE(baby.parts[game::ConstantTag::CHARACTER_PARTS_MOUTH]->visible());
}

TEST(StaffRig, SizeDrawsUnmirroredAndFacingMirrorsTheBabysForelockBack) {
  Actor t;
  auto& a = t.make(2);
  a.setDirection(RIGHT);
  // setSize writes a positive scale on both axes but leaves the stored direction alone, so a
  // right-facing actor is drawn facing left until setDirection is called again. Code that resizes
  // an actor has to set the facing afterwards.
  a.setSize(0.72);
  EXPECT_DOUBLE_EQ(a.characterMC->scaleX(), 0.72);
  EXPECT_DOUBLE_EQ(a.hitAreaMC->scaleY(), 0.72);
  EXPECT_EQ(a.direction, RIGHT);
  a.setDirection(RIGHT);
  EXPECT_DOUBLE_EQ(a.characterMC->scaleX(), -0.72);
  a.setDirection(7);
  EXPECT_EQ(a.direction, RIGHT);
  EXPECT_DOUBLE_EQ(a.characterMC->scaleX(), -0.72);

  auto& baby = t.make(6);
  auto maegami = baby.characterMC->get<rt::DisplayObject>("head.maegami");
  baby.setDirection(RIGHT);
  // The body is mirrored by -1 and the forelock by -1 once more, which makes +1: the hair keeps
  // its drawn side whichever way the baby looks.
  EXPECT_DOUBLE_EQ(maegami->scaleX(), -1);
  baby.setDirection(LEFT);
  EXPECT_DOUBLE_EQ(maegami->scaleX(), 1);
}

TEST(StaffRig, SittingSwapsTheLegsAndTheRigResetKeepsPlaceAndScale) {
  Actor t;
  auto& a = t.make(6);
  a.sit();
  EXPECT_TRUE(a.parts[game::ConstantTag::CHARACTER_PARTS_SIT_FOOT]->visible());
  EXPECT_FALSE(a.parts[game::ConstantTag::CHARACTER_PARTS_FOOT_LEFT]->visible());
  EXPECT_EQ(a.parts[game::ConstantTag::CHARACTER_PARTS_TAIL]->rotation(), 18);
  a.stand();
  EXPECT_FALSE(a.parts[game::ConstantTag::CHARACTER_PARTS_SIT_FOOT]->visible());
  EXPECT_TRUE(a.parts[game::ConstantTag::CHARACTER_PARTS_FOOT_RIGHT]->visible());
  a.setSize(0.5);
  // Disturbs a limb and the body's offset so that the reset has something to undo. initAnim
  // returns both to 0 but must keep the size of 0.5 and the actor's own place on the stage, or a
  // waiter would jump with each new animation.
  a.parts[game::ConstantTag::CHARACTER_PARTS_ARM_LEFT]->setRotation(40);
  a.characterMC->setY(-6);
  a.setOrderCallBack([] {});
  a.initAnim();
  EXPECT_EQ(a.parts[game::ConstantTag::CHARACTER_PARTS_ARM_LEFT]->rotation(), 0);
  EXPECT_EQ(a.characterMC->y(), 0);
  EXPECT_DOUBLE_EQ(a.characterMC->scaleX(), 0.5);
  EXPECT_EQ(a.x(), 320);
}

TEST(StaffRig, TapsSetTheBitOnlyAfterSetTouchEvent) {
  Actor t;
  auto& a = t.make(1, true, 320, 700);
  t.e.tapOn(a.hitAreaMC);
  t.e.frames(2);
  // The first tap lands on the same spot as the second one, so the 0 is due to the missing
  // listener and not to a miss.
  EXPECT_EQ(a.buttonFlg, 0);
  a.setTouchEvent();
  t.e.tapOn(a.hitAreaMC);
  t.e.frames(2);
  EXPECT_EQ(a.buttonFlg & 1, 1);
}

TEST(StaffRig, DeleteReleasesEverythingItMade) {
  Actor t;
  auto& a = t.make(1);
  a.setTouchEvent();
  // The talk, the face and the hop each create something extra: the bubble, the mark and the jump
  // effect. Together they give _delete its full load.
  a.startFuwanTalk();
  a.changeFaceDisp(4);
  a.startCommonJump();
  auto bubble = a.fukidashi;
  a._delete();
  EXPECT_FALSE(a.fukidashi);
  EXPECT_FALSE(a.characterMC);
  EXPECT_FALSE(a.hitAreaMC);
  EXPECT_TRUE(a.parts.empty());
  EXPECT_EQ(bubble->parent(), nullptr);
  // A callback left on the bubble would still point at the actor that has been taken down, so both
  // the link and the parent have to go.
  EXPECT_FALSE(bubble->hasCallBack());
  // A deleted actor's step does nothing.
  a.play_loop();
  // Comes last because the list keeps the actor alive for the reference used above. Emptying it
  // also stops the fixture from deleting the actor a second time.
  t.made.clear();
}

// --- overlays and the tap hop ---

TEST(StaffStates, TheHopRaisesTheBodyOverSixFramesAndEndsInTheSeventh) {
  Actor t;
  auto& a = t.make(3);
  a.startIdleAnim();
  // Turns the idle's swing off, so that the hop alone moves the body.
  a.setIsFuwafuwaAnimUse(false);
  a.startJump();
  EXPECT_FALSE(a.isJumpEnd());
  std::vector<double> ys;
  for (int i = 0; i < 7; ++i) {
    // A tap while hopping changes nothing.
    a.startJump();
    a.play_loop();
    ys.push_back(-a.characterMC->y());
  }
  // Up is negative y, hence the flipped sign. The body gains 2 a step up to 6 and loses 2 a step
  // down to 0 at step six; step seven only closes the hop. If the startJump before each step
  // restarted it, every entry would be 2.
  EXPECT_EQ(ys, (std::vector<double>{2, 4, 6, 4, 2, 0, 0}));
  EXPECT_TRUE(a.isJumpEnd());
  EXPECT_TRUE(t.playing("se_button"));
  EXPECT_TRUE(a.effectJump->visible());
}

TEST(StaffStates, TheFloatyIdleSwingsAroundTheBaseScaleAndTheInertStateDoesNothing) {
  Actor t;
  auto& a = t.make(2);
  a.setSize(0.72);
  std::set<double> scales;
  a.play_loop();
  EXPECT_DOUBLE_EQ(a.characterMC->scaleY(), 0.72);  // state 0: untouched
  a.startIdleAnim();
  for (int i = 0; i < 16; ++i) {
    a.play_loop();
    // Rounded to four decimals so that floating-point noise cannot turn one scale into two entries
    // of the set.
    scales.insert(std::round(a.characterMC->scaleY() * 10000) / 10000);
  }
  EXPECT_EQ(*scales.begin(), 0.72);
  EXPECT_EQ(*scales.rbegin(), std::round(0.72 * 1.02 * 10000) / 10000);
  // The swing has three heights: the base 0.72, one between, and 0.72 * 1.02 = 0.7344. It grows
  // from the base scale, so a resized actor never drops below its own size.
  EXPECT_EQ(scales.size(), 3u);
}

TEST(StaffStates, CommentsByTypeAndPattern) {
  bool look2 = false;
  EXPECT_EQ(CharacterBase::friendsCommentText(2, 1, 1, &look2), "ぼくも食べたいな");
  EXPECT_TRUE(look2);
  // The flag is true from the first call, so this also checks that the function writes false and
  // does not merely leave the flag alone.
  EXPECT_EQ(CharacterBase::friendsCommentText(5, 1, 9, &look2), "ようこそ！");
  EXPECT_FALSE(look2);
  EXPECT_EQ(CharacterBase::friendsCommentText(3, 1, 11), "かわいいでしょ？");
  // Empty text means that there is nothing to say: for a friend with pattern 0, for the main
  // character, and for a roll past the end of a type's lines. Type 4 has nothing at roll 10, while
  // type 3 still answers at 11.
  EXPECT_EQ(CharacterBase::friendsCommentText(2, 0, 1), "");
  EXPECT_EQ(CharacterBase::friendsCommentText(1, 1, 1), "");
  EXPECT_EQ(CharacterBase::friendsCommentText(4, 1, 10), "");
  for (int roll = 1; roll <= 11; ++roll)
    EXPECT_NE(CharacterBase::friendsCommentText(6, 0, roll), "") << roll;

  Actor t;
  auto& baby = t.make(6);
  baby.startFriendsComment(6, 0);
  ASSERT_TRUE(baby.effectComment);
  EXPECT_TRUE(baby.effectComment->visible());
  const auto text = baby.effectComment->mc->get<rt::TextField>("commentText")->text();
  // rfind with position 0 is a "starts with" test. The line is picked by chance, so only the
  // opening character that the baby's lines have in common can be checked.
  EXPECT_EQ(text.rfind("バ", 0), 0u) << text;
  // A comment asked while one plays is dropped.
  baby.effectComment->mc->get<rt::TextField>("commentText")->setText("x");
  // The planted "x" shows a replacement for certain, whereas a second random pick might repeat the
  // first text and hide it.
  baby.startFriendsComment(6, 0);
  EXPECT_EQ(baby.effectComment->mc->get<rt::TextField>("commentText")->text(), "x");
  auto& friend2 = t.make(2);
  friend2.startFriendsComment(2, 0);
  // Type 2 has no text for pattern 0, so the effect must not start and show an empty balloon.
  EXPECT_FALSE(friend2.effectComment->isPlaying());
}

// --- the order cycle ---

class StaffTiming : public testing::TestWithParam<int> {};

TEST_P(StaffTiming, AFrontWaiterWalksOneAxisAndPausesByTheFrameRate) {
  const int fps = GetParam();
  Actor t(fps);
  // 97 px left of its serving spot (164, 588) and 10 px above.
  auto& a = t.make(2, true, 67, 578);
  a.startCafeOrderIdleAnim();
  a.startCafeOrderNoticeAnim(5);
  EXPECT_EQ(a.getCharAnimOrderFlg(), CharacterBase::ANIM_ORDER_DELAY);
  // The walk is 97 px at 4 px a frame: 97 / 4 = 24.25, cut to 24 steps. They cover 96 px and end
  // at 163, one short of the spot at 164. The 10 px in height are not walked, so y stays 578.
  EXPECT_EQ(a.orderWalkTotalFrame, 24);
  // Pauses follow the frame rate, walks do not. At 20, 30 and 60 frames a second this delay lasts
  // 16, 24 and 48 frames, while the walk after it takes 24 at each rate.
  EXPECT_EQ(framesUntilStateChanges(a), static_cast<int>(fps * 0.8));
  EXPECT_EQ(a.getCharAnimOrderFlg(), CharacterBase::ANIM_CAFE_ORDER_NOTICE_WALK);
  EXPECT_EQ(framesUntilStateChanges(a), 24);
  EXPECT_EQ(a.x(), 163);
  EXPECT_EQ(a.y(), 578);
  EXPECT_EQ(a.direction, LEFT);  // seat 5 is odd
  EXPECT_EQ(framesUntilStateChanges(a), fps);
  EXPECT_EQ(a.getCharAnimOrderFlg(), CharacterBase::ANIM_CAFE_ORDER_THINK);
  EXPECT_EQ(a.parts[game::ConstantTag::CHARACTER_PARTS_ARM_RIGHT]->rotation(), 70);
  a.startCafeOrderOkTaikiAnim();
  EXPECT_EQ(framesUntilStateChanges(a), fps);
  EXPECT_EQ(a.getCharAnimOrderFlg(), CharacterBase::ANIM_CAFE_ORDER_OK);
  // Eye frame 7 belongs to face pattern 7 alone, so this also tells which face the confirmation
  // puts on.
  EXPECT_EQ(a.eye->currentFrame, 7);
  // Without a floor the confirmation never ends.
  EXPECT_EQ(framesUntilStateChanges(a, fps * 3), -1);
  // Started by hand because there is no floor to send the waiter home. The way back is the same 96
  // px, from 163 to 67, so the missing pixel does not add up from order to order.
  a.startCafeOrderWalkHome();
  EXPECT_EQ(a.direction, RIGHT);
  framesUntilStateChanges(a);
  EXPECT_EQ(a.getCharAnimOrderFlg(), CharacterBase::ANIM_CAFE_ORDER_IDLE);
  EXPECT_EQ(a.x(), 67);
  EXPECT_EQ(a.y(), 578);
  EXPECT_TRUE(a.menubook->visible());
}

INSTANTIATE_TEST_SUITE_P(Fps, StaffTiming, testing::Values(20, 30, 60));

struct FloorStaff {
  explicit FloorStaff(Preset p = Preset::AllOpen, int fps = 20) : e(fps) {
    e.preset(p);
    // The sounds have to be in place before startDirect builds the scene and its staff. The floor
    // pointer is borrowed from that scene and lasts as long as the environment.
    withSounds(e);
    e.startDirect();
    floor = e.scene->areaMC.get();
  }
  // Staff numbers run from 1 to 6 and index the floor's list directly; the expected values in the
  // tests below carry an unused entry 0 for the same reason.
  CharacterBase& staff(int n) { return *floor->mainCustomers[n]; }
  // Position among the room's children is drawing order: a higher number is drawn later and so in
  // front.
  int depth(int n) { return floor->cafeArea->getChildIndex(floor->mainCustomers[n].get()); }
  // The depth band the staff stands in: the first layer marker drawn above it.
  std::string band(int n) {
    auto& room = *floor->cafeArea;
    // Walks forward from the staff's own depth and skips other actors until a marker's name turns
    // up. An empty string means that no marker lies in front.
    for (int i = depth(n) + 1; i < room.numChildren(); ++i) {
      const std::string name = room.getChildAt(i)->name();
      if (name.find("LayerDummy") != std::string::npos) return name;
    }
    return "";
  }
  MainSceneEnv e;
  AreaMC* floor;
};

TEST(StaffOnFloor, TheFloorStartsSixActorsByTheStaffTable) {
  FloorStaff f;
  const int states[] = {0, 200, 2000, 2000, 2000, 2000, 101};
  const int facing[] = {0, LEFT, RIGHT, LEFT, RIGHT, LEFT, RIGHT};
  for (int n = 1; n <= 6; ++n) {
    auto& s = f.staff(n);
    EXPECT_EQ(s.dispCharacterType(), n);
    EXPECT_EQ(s.getCharAnimOrderFlg(), states[n]) << n;
    EXPECT_EQ(s.direction, facing[n]) << n;
    EXPECT_DOUBLE_EQ(s.baseScale, 0.72);
    EXPECT_TRUE(s.visible());
  }
  EXPECT_EQ(f.band(2), "orderIdleFrontLayerDummy");
  EXPECT_EQ(f.band(3), "orderIdleBackLayerDummy");
  // A front waiter's post lies in line with its serving spot.
  EXPECT_EQ(f.staff(2).y(), CharacterBase::CHARACTER_WAITER_POS_Y[2]);
  // The walk to the spot changes x only, so a front waiter whose post had another y would serve
  // beside the spot.
  EXPECT_EQ(f.staff(5).y(), CharacterBase::CHARACTER_WAITER_POS_Y[5]);
}

TEST(StaffOnFloor, ABackWaiterLeavesReentersAtTheSpotAndWalksHomeAtItsHomeRow) {
  FloorStaff f;
  auto& w = f.staff(3);
  // Taken before the order starts; the last checks compare with it exactly, so a round trip may
  // not leave even a fraction of drift.
  const double homeX = w.x(), homeY = w.y();
  w.startCafeOrderNoticeAnim(3);
  EXPECT_EQ(framesUntilStateChanges(w), 16);
  ASSERT_EQ(w.getCharAnimOrderFlg(), CharacterBase::ANIM_CAFE_ORDER_WALK_OUTSIDE);
  EXPECT_EQ(w.direction, RIGHT);
  framesUntilStateChanges(w);
  ASSERT_EQ(w.getCharAnimOrderFlg(), CharacterBase::ANIM_CAFE_ORDER_WALK_INSIDE);
  // The state changes with the waiter already at 716 or beyond and on the serving row 756. The
  // jump between rows thus happens at the far right end of the walk, not in the middle of the
  // room.
  EXPECT_GE(w.x(), 716);
  EXPECT_EQ(w.y(), 756);
  EXPECT_EQ(w.direction, LEFT);
  EXPECT_EQ(f.band(3), "orderWaitDownLayerDummy2");
  framesUntilStateChanges(w);
  EXPECT_EQ(w.x(), 476);
  EXPECT_EQ(w.direction, LEFT);
  // The band changes once the waiter has stopped: Dummy2 while walking in, Dummy1 at the spot.
  // Depth is therefore part of each state and has to be moved together with it.
  EXPECT_EQ(f.band(3), "orderWaitDownLayerDummy1");
  EXPECT_EQ(framesUntilStateChanges(w), 20);
  ASSERT_EQ(w.getCharAnimOrderFlg(), CharacterBase::ANIM_CAFE_ORDER_THINK);
  EXPECT_TRUE(w.isOrderBackHome);
  EXPECT_FALSE(w.menubook->visible());
  w.startCafeOrderOkTaikiAnim();
  framesUntilStateChanges(w);
  // The first change ends the one-second wait and shows the confirmation. That lasts 40 frames,
  // two seconds at 20 a second, after which a waiter on a floor leaves without a further call.
  EXPECT_EQ(framesUntilStateChanges(w), 40);
  ASSERT_EQ(w.getCharAnimOrderFlg(), CharacterBase::ANIM_CAFE_ORDER_WALK_OUTSIDE);
  EXPECT_TRUE(w.menubook->visible());
  EXPECT_EQ(w.direction, RIGHT);
  framesUntilStateChanges(w);
  ASSERT_EQ(w.getCharAnimOrderFlg(), CharacterBase::ANIM_CAFE_ORDER_WALK_HOME);
  EXPECT_GE(w.x(), 716);
  // Coming back in, the waiter is already on its home row and in the back band, so the last walk
  // is again along x alone.
  EXPECT_EQ(w.y(), homeY);
  EXPECT_EQ(w.direction, LEFT);
  EXPECT_EQ(f.band(3), "orderIdleBackLayerDummy");
  framesUntilStateChanges(w);
  EXPECT_EQ(w.getCharAnimOrderFlg(), CharacterBase::ANIM_CAFE_ORDER_IDLE);
  EXPECT_EQ(w.x(), homeX);
  EXPECT_EQ(w.y(), homeY);
}

TEST(StaffOnFloor, TheFirstRunShowsTheMainCharacterAtTheDeskWaitersPlaceWithTheBaby) {
  FloorStaff f(Preset::FirstRun);
  for (int n : {1, 3, 4, 5}) EXPECT_FALSE(f.staff(n).visible()) << n;
  auto& s2 = f.staff(2);
  EXPECT_EQ(s2.dispCharacterType(), 1);
  EXPECT_EQ(s2.x(), 260);
  EXPECT_EQ(s2.y(), 588);
  EXPECT_EQ(s2.getCharAnimOrderFlg(), CharacterBase::ANIM_CAFE_ORDER_IDLE);
  EXPECT_FALSE(s2.mouseEnabled());
  auto& baby = f.staff(6);
  EXPECT_EQ(baby.x(), 380);
  EXPECT_EQ(baby.getCharAnimOrderFlg(), CharacterBase::ANIM_IDLE);
  EXPECT_EQ(baby.direction, LEFT);
  ASSERT_TRUE(baby.effectComment);
  EXPECT_TRUE(baby.effectComment->visible());

  s2.startCafeOrderNoticeAnim(5);
  framesUntilStateChanges(s2);
  // From 260 to the spot at 164 is 96 px, which 24 steps of 4 cover exactly, so no pixel is
  // missing here.
  EXPECT_EQ(framesUntilStateChanges(s2), 24);
  EXPECT_EQ(s2.x(), 164);
  EXPECT_EQ(s2.direction, LEFT);
  framesUntilStateChanges(s2);
  ASSERT_EQ(s2.getCharAnimOrderFlg(), CharacterBase::ANIM_CAFE_ORDER_THINK);
  EXPECT_FALSE(s2.effectComment && s2.effectComment->isPlaying());
  s2.startCafeOrderOkTaikiAnim();
  framesUntilStateChanges(s2);
  framesUntilStateChanges(s2);
  // After the confirmation the first run's actor goes idle at the serving spot instead of walking
  // home. The 200 quiet frames below show that nothing sends it off later.
  EXPECT_EQ(s2.getCharAnimOrderFlg(), CharacterBase::ANIM_IDLE);
  EXPECT_EQ(s2.x(), 164);
  EXPECT_EQ(framesUntilStateChanges(s2, 200), -1);
}

TEST(StaffOnFloor, TheBabyWandersBetweenItsBoundsAndSitsLower) {
  FloorStaff f;
  auto& baby = f.staff(6);
  baby.setX(230);
  baby.setDirection(LEFT);
  bool sat = false, walked = false;
  // Sitting or walking is decided by chance, so the rounds repeat until both have been seen, 40 at
  // most. The two checks after the loop fail if one of them never came up.
  for (int round = 0; round < 40 && !(sat && walked); ++round) {
    // A walk ends at the other bound, so each round puts the baby back at 230 facing left; the
    // figures below hold only from there.
    baby.setX(230);
    baby.setDirection(LEFT);
    baby.startPupuruWalkTaikiAnim(1);
    EXPECT_EQ(framesUntilStateChanges(baby), 20);
    if (baby.getCharAnimOrderFlg() == CharacterBase::ANIM_PUPURU_SIT) {
      sat = true;
      EXPECT_EQ(baby.y(), baby.defaultY + 5);
      EXPECT_EQ(baby.direction, LEFT);
      const int seated = framesUntilStateChanges(baby);
      // A seat lasts a random time, 80 to 160 frames, which is four to eight seconds at 20 a
      // second. Standing up has to take back the 5 px that sitting added to y, or the baby would
      // sink with every rest.
      EXPECT_TRUE(seated >= 80 && seated <= 160) << seated;
      EXPECT_EQ(baby.y(), baby.defaultY);
    } else {
      ASSERT_EQ(baby.getCharAnimOrderFlg(), CharacterBase::ANIM_PUPURU_WALK);
      walked = true;
      EXPECT_EQ(baby.direction, RIGHT);
      // From 230 to 405 is 175 px, covered at half a pixel a frame: 350 steps. At the bound the
      // baby waits again rather than turning at once.
      EXPECT_EQ(framesUntilStateChanges(baby), 350);
      EXPECT_EQ(baby.x(), 405);
      EXPECT_EQ(baby.getCharAnimOrderFlg(), CharacterBase::ANIM_PUPURU_WALK_TAIKI);
    }
  }
  EXPECT_TRUE(sat);
  EXPECT_TRUE(walked);
}

// --- the main character's talk ---

TEST(StaffTalk, TheFirstTalkIsTheCounterFurnituresThenCommonRowsOnly) {
  FloorStaff f;
  f.e.sm().cafeInteriorSelectedList[1] = 9;  // a counter with a talk of its own (id 101)
  auto& fuwan = f.staff(1);
  auto& tables = *f.e.env.main->dataTables;
  // A talk's id is not its row: id 101 is found at row 59. talkId holds the row, in spite of its
  // name, so it is compared with the result of the search.
  const int special = tables.searchTalkIndex(101);
  ASSERT_EQ(special, 59);
  fuwan.startJump();
  EXPECT_EQ(fuwan.talkId, special);
  EXPECT_EQ(fuwan.talkMax, 3);
  EXPECT_EQ(fuwan.getCharAnimOrderFlg(), CharacterBase::ANIM_FUWAN_TALK_JUMP);
  EXPECT_TRUE(fuwan.effectHeart->visible());
  EXPECT_TRUE(f.e.env.main->soundMaster->sm->se("se_smile")->isPlay());
  EXPECT_EQ(fuwan.fukidashi->y(), -70);
  auto text = fuwan.fukidashi->mc->get<rt::TextField>("commentText");
  EXPECT_EQ(text->text(), tables.getTalkContents(special, 1));
  // The hop of the talk: 2, 4, 6, 4, 2, 0, then the pose holds.
  fuwan.setIsFuwafuwaAnimUse(false);
  std::vector<double> ys;
  for (int i = 0; i < 7; ++i) {
    // Steps the actor but not the bubble, so the hop runs out while the first line is still up and
    // talkIndex is 1 below.
    fuwan.play_loop();
    ys.push_back(-fuwan.characterMC->y());
  }
  EXPECT_EQ(ys, (std::vector<double>{2, 4, 6, 4, 2, 0, 0}));
  EXPECT_EQ(fuwan.parts[game::ConstantTag::CHARACTER_PARTS_ARM_LEFT]->rotation(), 80);
  // A tap while it talks is ignored.
  fuwan.startJump();
  EXPECT_EQ(fuwan.talkIndex, 1);
  // Three lines, one bubble play each; the idle comes back after the third.
  std::vector<std::string> lines{text->text()};
  // Runs whole frames now, because it is the bubble's end that brings the next line. The limit of
  // 200 leaves room for three plays of 40 frames and stops a talk that never ends.
  for (int frame = 0; frame < 200 && fuwan.talkId != 0; ++frame) {
    f.e.frames(1);
    if (fuwan.talkId && text->text() != lines.back()) lines.push_back(text->text());
  }
  EXPECT_EQ(lines, (std::vector<std::string>{tables.getTalkContents(special, 1),
                                             tables.getTalkContents(special, 2),
                                             tables.getTalkContents(special, 3)}));
  EXPECT_EQ(fuwan.getCharAnimOrderFlg(), CharacterBase::ANIM_FUWAN_IDLE);
  EXPECT_FALSE(fuwan.fukidashi->visible());
  // The first-talk flag falls when the talk has played to its end, not when it starts. The
  // interrupted talk further down relies on this.
  EXPECT_FALSE(fuwan.isFuwanFirstTalk);
  // The row faced right: the facing stays.
  EXPECT_EQ(fuwan.direction, tables.getTalkDirectionNo(special));

  for (int i = 0; i < 40; ++i) {
    // Needed before each tap, since a tap during a talk is ignored and the loop would check the
    // same row 40 times. The draws are random; the range 1 to 58 keeps out row 59 and the others
    // reserved for special talks.
    fuwan.resetTalk();
    fuwan.startJump();
    EXPECT_GE(fuwan.talkId, 1);
    EXPECT_LE(fuwan.talkId, 58);
  }
  // Stopped talks leave the arming alone; arming brings the counter's talk back.
  fuwan.initTalk();
  fuwan.startJump();
  fuwan.resetTalk();
  // This talk was cut off before its end, so the counter's talk is still due and the next tap
  // starts it again.
  EXPECT_TRUE(fuwan.isFuwanFirstTalk);
  EXPECT_FALSE(fuwan.fukidashi->visible());
  EXPECT_FALSE(fuwan.fukidashi->hasCallBack());
  fuwan.startJump();
  EXPECT_EQ(fuwan.talkId, special);
}

TEST(StaffTalk, ACounterWithoutATalkGivesRowOneWithoutTheHeart) {
  FloorStaff f;
  f.e.sm().cafeInteriorSelectedList[1] = 1;
  auto& fuwan = f.staff(1);
  fuwan.startJump();
  EXPECT_EQ(fuwan.talkId, 1);
  // The heart and the smile sound go with a special talk only; the plain row comes with the
  // ordinary button sound.
  EXPECT_FALSE(fuwan.effectHeart->visible());
  EXPECT_TRUE(f.e.env.main->soundMaster->sm->se("se_button")->isPlay());
  // The floor's reset: back to idle, facing left.
  f.floor->resetFuwanTalk();
  EXPECT_EQ(fuwan.talkId, 0);
  EXPECT_EQ(fuwan.direction, LEFT);
  EXPECT_TRUE(fuwan.isFuwanIdle());
}

TEST(StaffTalk, TheGachaPagesTalkUsesTheSeriesRowOrRowOne) {
  Actor t;
  auto& fuwan = t.make(1);
  fuwan.startFuwanIdleAnim();
  fuwan.startFuwanTalk(1, -1);
  EXPECT_EQ(fuwan.talkId, 1);
  fuwan.resetTalk();
  fuwan.startFuwanTalk(1, 104);
  // The second argument is a talk id, searched like the counter's: 104 is at row 62, and -1 falls
  // back to row 1.
  EXPECT_EQ(fuwan.talkId, 62);
  EXPECT_TRUE(fuwan.effectHeart->visible());
  fuwan.resetTalk();
  fuwan.startFuwanTalk(5, 104);
  // The reset before this call matters: without it the 62 of the last talk would still stand, and
  // the 0 for an unknown first argument would prove nothing.
  EXPECT_EQ(fuwan.talkId, 0);
}

TEST(StaffTalk, TheBubbleEndsOncePerPlayAndStopsAtOnce) {
  Actor t;
  auto bubble = rt::Library::instance().create<game::CharacterFukidashi>("CharacterFukidashi");
  t.e.env.main->addChild(bubble);
  EXPECT_FALSE(bubble->visible());
  int ends = 0;
  bubble->_start(1, 2, 1);
  bubble->setCallBack([&] { ++ends; });
  EXPECT_TRUE(bubble->visible());
  // Two full lengths of the 40-frame clip: a bubble that looped would call back twice by now. It
  // has to stop at frame 40, hidden, after one call.
  t.e.frames(80);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(bubble->visible());
  EXPECT_EQ(bubble->currentFrame(), 40);
  bubble->_start(1, 2, 1);
  bubble->setCallBack([&] { ++ends; });
  t.e.frames(10);
  bubble->initFukidashi();
  EXPECT_FALSE(bubble->visible());
  // The play was stopped after 10 frames with 30 left, so 60 more would be enough for the callback
  // to come. The count staying at 1 shows that a stopped bubble no longer reports an end.
  t.e.frames(60);
  EXPECT_EQ(ends, 1);
  bubble->_delete();
}

// --- story and photo poses ---

TEST(StaffPoses, StoryPosesScaleOrSinkAndComeBackToTheStoryIdle) {
  Actor t;
  auto& a = t.make(4, true, 100, 500);
  a.setIsFuwafuwaAnimUse(false);
  a.startTalkTaiki();
  a.changeStoryAnim(3);
  std::vector<double> drops;
  for (int i = 0; i < 13; ++i) {
    a.play_loop();
    drops.push_back(a.y() - 500);
  }
  // This pose moves the actor's own y, not the body's, down to 4 px and back. The steps are
  // halves, which a double holds exactly, so the lists can be compared without a tolerance. The
  // thirteenth step returns to 0 and ends the pose.
  EXPECT_EQ(drops, (std::vector<double>{1.5, 2.5, 3, 3.5, 4, 4, 3.5, 3, 2.5, 2, 1.5, 1, 0}));
  EXPECT_EQ(a.getCharAnimOrderFlg(), CharacterBase::ANIM_STORY_TALK_END);

  // Pattern 0 and the numbers past the known poses fall back to one default: ears turned by 3 and
  // arms down.
  for (int pattern : {0, 5, 9}) {
    a.changeStoryAnim(pattern);
    EXPECT_EQ(a.getCharAnimOrderFlg(), CharacterBase::ANIM_STORY_DEF);
    EXPECT_EQ(a.parts[game::ConstantTag::CHARACTER_PARTS_EAR_LEFT]->rotation(), 3);
    EXPECT_EQ(a.parts[game::ConstantTag::CHARACTER_PARTS_EAR_RIGHT]->rotation(), -3);
    EXPECT_EQ(a.parts[game::ConstantTag::CHARACTER_PARTS_ARM_LEFT]->rotation(), 0);
  }
  a.changeStoryAnim(1);
  EXPECT_EQ(a.mouth->currentFrame, 1);
  std::vector<double> scales;
  for (int i = 0; i < 8; ++i) {
    a.play_loop();
    scales.push_back(a.characterMC->scaleY());
  }
  // Here the body stretches and the actor's place stays put. The scale is back at 1 in step seven,
  // and by the end of step eight the pose is over, the mouth is at rest on frame 2 and the ears
  // are level.
  EXPECT_EQ(scales, (std::vector<double>{1.02, 1.03, 1.04, 1.04, 1.03, 1.02, 1, 1}));
  EXPECT_EQ(a.getCharAnimOrderFlg(), CharacterBase::ANIM_STORY_TALK_END);
  EXPECT_EQ(a.mouth->currentFrame, 2);
  EXPECT_EQ(a.parts[game::ConstantTag::CHARACTER_PARTS_EAR_LEFT]->rotation(), 0);
  a.changeStoryAnim(4);
  EXPECT_EQ(a.parts[game::ConstantTag::CHARACTER_PARTS_EAR_LEFT]->rotation(), 5);
  a.play_loop();
  // Pattern 4 is already at 1.04 in its first step, where pattern 1 begins with 1.02.
  EXPECT_EQ(a.characterMC->scaleY(), 1.04);
  a.changeStoryAnim(2);
  EXPECT_EQ(a.parts[game::ConstantTag::CHARACTER_PARTS_ARM_RIGHT]->rotation(), -60);
  EXPECT_EQ(a.parts[game::ConstantTag::CHARACTER_PARTS_ARM_LEFT]->rotation(), 70);
}

TEST(StaffPoses, ThePhotoPoseStraightensTheFloatyIdleForOneFrame) {
  Actor t;
  auto& a = t.make(5);
  a.startIdleAnim();
  // Three steps take the idle away from its starting pose, so the pause has something to
  // straighten.
  for (int i = 0; i < 3; ++i) a.play_loop();
  a.cameraPause();
  // Checked without another play_loop, so cameraPause has to act at once. The expected scale is 1
  // because this actor was never resized.
  EXPECT_EQ(a.characterMC->scaleY(), 1);
  EXPECT_EQ(a.parts[game::ConstantTag::CHARACTER_PARTS_EAR_LEFT]->rotation(), 0);
  EXPECT_EQ(a.parts[game::ConstantTag::CHARACTER_PARTS_EAR_RIGHT]->rotation(), 0);
}

}  // namespace
