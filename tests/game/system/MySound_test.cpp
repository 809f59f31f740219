/*
 * Plays placeholder sounds on a simulated clock and checks what can be heard and whether the sound
 * still counts as playing. A test builds a sound, starts it, moves the clock on, then reads the
 * channel's volume or position. Passes end by the clock alone, while fades and volume envelopes
 * also need sound_loop() to be called, which step() does. Times are in milliseconds, but fades and
 * envelopes work in slots of 100 ms, so most expected values come from counting slots. The sound
 * library and the mixer are shared by all tests, so the fixture sets them up and puts them back.
 */
#include "game/system/MySound.h"

#include <gtest/gtest.h>

#include "runtime/sound/SoundLibrary.h"
#include "runtime/sound/SoundMixer.h"
#include "tests/support/GameEnv.h"

namespace {

using game::MySound;

class MySoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::SoundLibrary::instance().clear();
    rt::SoundLibrary::instance().registerPlaceholder("snd1000", 1000);
    rt::SoundLibrary::instance().registerPlaceholder("snd2000", 2000);
  }
  // The refusal switch is static in the mixer. Turning it off here keeps a test that stops early
  // on a failed ASSERT from silencing the tests after it.
  void TearDown() override { rt::SoundMixer::setRefusePlays(false); }

  std::shared_ptr<MySound> sound(const char* lib, double startTime, int loops, double vol) {
    return std::make_shared<MySound>("s", lib, startTime, loops, vol);
  }
  // Needs a live channel: soundChannel() is null before a successful start and after a stop, so
  // check isPlay() first when in doubt.
  static double vol(const MySound& s) { return s.soundChannel()->soundTransform().volume; }
  // Moves the clock on and ticks the sound once, as the mixer's frame does.
  void step(MySound& s, double ms) {
    // The clock moves first so that the tick sees the new time; the other way round each volume
    // would lag one step behind.
    env.driver.advanceMs(ms);
    s.sound_loop();
  }

  toffil_test::GameEnv env{0};
};

TEST_F(MySoundTest, FadeInRisesOneStepPerNewSlot) {
  auto s = sound("snd2000", 0, 1, 0.8);
  s->_play(1000);
  ASSERT_TRUE(s->isPlay());
  EXPECT_TRUE(s->isFade());
  EXPECT_EQ(vol(*s), 0);
  // A fade of 1000 ms has ten slots, each adding 0.8 / 10 = 0.08. The two steps of a round add up
  // to 100 ms, so round i ends on entering slot i.
  for (int i = 1; i <= 10; ++i) {
    step(*s, 40);  // a frame inside the slot already entered changes nothing
    step(*s, 60);
    EXPECT_NEAR(vol(*s), 0.08 * i, 1e-9) << i;
  }
  EXPECT_FALSE(s->isFade());
  EXPECT_DOUBLE_EQ(vol(*s), 0.8);
}

TEST_F(MySoundTest, FadeOutStopsAndCallsBackOnce) {
  auto s = sound("snd2000", 0, 1, 0.6);
  s->_play();
  int calls = 0;
  // 200 ms are two slots: 0.6 drops to 0.3 after the first, and the second stops the sound instead
  // of leaving it playing at 0.
  s->_stop_fade(200, [&] { ++calls; });
  EXPECT_DOUBLE_EQ(vol(*s), 0.6);
  step(*s, 100);
  EXPECT_DOUBLE_EQ(vol(*s), 0.3);
  step(*s, 100);
  EXPECT_FALSE(s->isPlay());
  EXPECT_EQ(s->soundChannel(), nullptr);
  EXPECT_EQ(calls, 1);
  // Stopping a sound that has already faded out must not run the callback a second time.
  s->_stop();
  EXPECT_EQ(calls, 1);

  auto idle = sound("snd2000", 0, 1, 0.6);
  // A sound that was never started has nothing to fade, so the callback runs inside the call and a
  // caller waiting for it is not left hanging.
  idle->_stop_fade(200, [&] { ++calls; });
  EXPECT_EQ(calls, 2);
}

TEST_F(MySoundTest, FadesShorterThanOneSlotActAtOnce) {
  auto s = sound("snd2000", 0, 1, 0.6);
  s->_play(50);
  EXPECT_FALSE(s->isFade());
  EXPECT_DOUBLE_EQ(vol(*s), 0.6);
  int calls = 0;
  // 99 ms make no whole slot, just like the 50 ms above, so the stop and its callback happen
  // without any tick.
  s->_stop_fade(99, [&] { ++calls; });
  EXPECT_FALSE(s->isPlay());
  EXPECT_EQ(calls, 1);
}

TEST_F(MySoundTest, PassesAndRestarts) {
  auto s = sound("snd1000", 0, 3, 1);
  s->_play();
  // Three passes of 1000 ms end at 3000; the checks sit just before and just after, at 2999 and
  // 3001.
  env.driver.advanceMs(2999);
  EXPECT_TRUE(s->isPlay());
  env.driver.advanceMs(2);
  EXPECT_FALSE(s->isPlay());
  // Started again, it plays three passes again.
  s->_play();
  env.driver.advanceMs(2999);
  EXPECT_TRUE(s->isPlay());
  env.driver.advanceMs(2);
  EXPECT_FALSE(s->isPlay());
  // Cut during its second pass: from the start offset, then one more pass.
  s->_play();
  env.driver.advanceMs(1500);
  // The restarted pass replaces the second one, so two of the three passes are left and the end
  // comes 2000 ms later.
  s->_play();
  EXPECT_NEAR(s->soundChannel()->position(), 0, 1e-9);
  env.driver.advanceMs(1999);
  EXPECT_TRUE(s->isPlay());
  env.driver.advanceMs(2);
  EXPECT_FALSE(s->isPlay());
}

TEST_F(MySoundTest, TheStartOffsetAppliesToEveryPass) {
  auto s = sound("snd1000", 300, 2, 1);
  s->_play();
  // The length counts slots after the offset: (1000 - 300) / 100 = 7.
  EXPECT_EQ(s->soundLen(), 7);
  EXPECT_NEAR(s->soundChannel()->position(), 300, 1e-9);
  // A pass lasts 700 ms, so 710 ms is 10 ms into the second one. Position 310 shows that it began
  // at 300 again, not at 0.
  env.driver.advanceMs(710);
  ASSERT_TRUE(s->isPlay());
  EXPECT_NEAR(s->soundChannel()->position(), 310, 1e-6);
  env.driver.advanceMs(700);
  EXPECT_FALSE(s->isPlay());
}

TEST_F(MySoundTest, SuspendAndResumeAtThePosition) {
  auto s = sound("snd1000", 0, 2, 1);
  s->_play();
  env.driver.advanceMs(1450.6);  // in the second pass, 450.6 ms in
  s->_chudan();
  EXPECT_TRUE(s->isChudan());
  EXPECT_FALSE(s->isPlay());
  // The position is cut to whole milliseconds: 450.6 becomes 450, where rounding would give 451.
  EXPECT_EQ(s->chudan_position, 450);
  s->_rePlay();
  EXPECT_FALSE(s->isChudan());
  ASSERT_TRUE(s->isPlay());
  EXPECT_NEAR(s->soundChannel()->position(), 450, 1e-9);
  // The resumed pass counts as the first of two.
  env.driver.advanceMs(551);
  EXPECT_TRUE(s->isPlay());
  // The resumed pass has 550 ms left and a full one follows, so the end is at 1550; the clock now
  // stands at 1551 since the resume.
  env.driver.advanceMs(1000);
  EXPECT_FALSE(s->isPlay());
  // Resuming a sound that is not suspended does nothing.
  s->_rePlay();
  EXPECT_FALSE(s->isPlay());
}

TEST_F(MySoundTest, MuteDuringAFadeInAndVolumeOff) {
  auto s = sound("snd2000", 0, 1, 1);
  s->_play(1000);
  step(*s, 100);
  s->mute(true);
  EXPECT_EQ(vol(*s), 0);
  step(*s, 100);
  step(*s, 100);
  EXPECT_EQ(vol(*s), 0);
  s->mute(false);
  // The fade goes on counting while muted. Three slots of 0.1 have passed, so unmuting jumps to
  // 0.3 and not back to the 0.1 heard before.
  EXPECT_NEAR(vol(*s), 0.3, 1e-9);

  auto off = sound("snd2000", 0, 1, 1);
  // Switched off before the start, the sound never enters a fade, so no later tick can raise its
  // volume.
  off->volumeDisable();
  off->_play(1000);
  EXPECT_FALSE(off->isFade());
  EXPECT_EQ(vol(*off), 0);
  step(*off, 100);
  EXPECT_EQ(vol(*off), 0);
}

TEST_F(MySoundTest, MasterVolumeIsTruncatedToThreeDecimals) {
  // 0.6 x 0.75 falls just below 0.45 in binary floating point, so cutting gives 0.449 where
  // rounding would give 0.45. The 2.5 is not capped before multiplying, or the last case would
  // give 0.3.
  const std::tuple<double, double, double> cases[] = {
      {0.6, 0.5, 0.3}, {0.6, 0.75, 0.449}, {0.8, 1, 0.8}, {2.5, 0.3, 0.75}};
  for (const auto& [def, master, current] : cases) {
    auto s = sound("snd1000", 0, 1, def);
    s->changeMasterVol(master);
    EXPECT_DOUBLE_EQ(s->currentVol(), current) << def << " x " << master;
  }
  auto s = sound("snd1000", 0, 1, 0.6);
  s->_play();
  // The new master volume reaches the playing channel at once, without a tick.
  s->changeMasterVol(0.5);
  EXPECT_DOUBLE_EQ(vol(*s), 0.3);
}

TEST_F(MySoundTest, EnvelopeRisesBetweenItsPoints) {
  auto s = sound("snd2000", 0, 1, 1);
  s->_start_vol(0);
  s->_insert_vol(1000, 0.8);
  s->_end_vol(0.8);
  // 2000 ms are 20 slots, and the end point adds one more entry. The point at 1000 ms lands in
  // slot 10, so slots 0 to 10 rise by 0.08 each and the rest stay level.
  ASSERT_EQ(s->volumeArr.size(), 21u);
  for (int slot = 0; slot <= 10; ++slot) EXPECT_NEAR(s->volumeArr[slot], 0.08 * slot, 1e-9);
  for (int slot = 11; slot <= 20; ++slot) EXPECT_DOUBLE_EQ(s->volumeArr[slot], 0.8);
  EXPECT_TRUE(s->isName());
  EXPECT_TRUE(s->isLoop());
  EXPECT_EQ(s->posArr, (std::vector<std::int32_t>{0, 10, 20}));

  // A flat envelope needs no ticks; points are clamped at 0 and at the ends.
  auto flat = sound("snd2000", 0, 1, 1);
  flat->_start_vol(-0.5);
  flat->_end_vol(0);
  EXPECT_FALSE(flat->isLoop());
  EXPECT_DOUBLE_EQ(flat->volumeArr[0], 0);
  flat->_insert_vol(50, 0);     // below 100 ms: slot 1
  // Slot 20 already holds the end point, so this one takes its place and the list stays at three
  // entries without a duplicate.
  flat->_insert_vol(99999, 0);  // beyond the sound: its last slot
  EXPECT_EQ(flat->posArr, (std::vector<std::int32_t>{0, 1, 20}));
  EXPECT_TRUE(flat->isLoop());  // more than two points always count as varying

  s->_play();
  EXPECT_EQ(vol(*s), 0);
  step(*s, 250);  // slot 3
  // 3 x 0.08 = 0.24: position 250 is not taken down to slot 2.
  EXPECT_NEAR(vol(*s), 0.24, 1e-9);
}

TEST_F(MySoundTest, ResetEnvelopeLetsTheOrphanedPassEnd) {
  auto s = sound("snd1000", 0, 2, 1);
  s->_start_vol(1);
  s->_play();
  env.driver.advanceMs(500);
  // Only the sound lets go of its channel here; the mixer still plays the pass, whose end arrives
  // 500 ms later.
  s->_reset_vol();
  EXPECT_FALSE(s->isPlay());
  EXPECT_EQ(s->soundChannel(), nullptr);
  // The pass still playing ends, and that end starts the next pass on a fresh sound.
  env.driver.advanceMs(501);
  ASSERT_TRUE(s->isPlay());
  env.driver.advanceMs(1000);
  EXPECT_FALSE(s->isPlay());
}

TEST_F(MySoundTest, RefusedStartAndDelete) {
  rt::SoundMixer::setRefusePlays(true);
  auto s = sound("snd1000", 0, 1, 1);
  // With no channel to be had, the sound must stay stopped and able to start later, as the second
  // _play() shows.
  s->_play();
  EXPECT_FALSE(s->isPlay());
  EXPECT_EQ(s->soundChannel(), nullptr);
  rt::SoundMixer::setRefusePlays(false);
  s->_play();
  EXPECT_TRUE(s->isPlay());
  s->soundDelete();
  EXPECT_FALSE(s->isPlay());
  EXPECT_EQ(s->soundLen(), 0);

  auto missing = sound("no such sound", 0, 1, 1);
  missing->_play();
  EXPECT_FALSE(missing->isPlay());
}

}  // namespace
