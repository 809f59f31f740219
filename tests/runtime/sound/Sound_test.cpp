/*
 * Plays sounds against a virtual clock and checks positions, end notices, volumes and the channel
 * limit without waiting in real time. play() gives a channel whose position follows from the
 * clock, and the run loop's tick sends SOUND_COMPLETE once the last pass is over. Time therefore
 * has to be moved and the loop ticked before an end is seen, which advanceTo does. The library and
 * the mixer are shared by the whole process, so SetUp puts their settings back before each test.
 */
#include "runtime/sound/Sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/app/Trace.h"
#include "runtime/sound/SoundMixer.h"
#include "runtime/stage/RunLoop.h"

namespace {

class SoundTest : public ::testing::Test {
 protected:
  // Declared before the loop because members are initialised in order and the loop is built from
  // this clock.
  std::shared_ptr<rt::VirtualClock> clock = std::make_shared<rt::VirtualClock>();
  rt::RunLoop loop{clock, 30};

  void SetUp() override {
    rt::SoundLibrary::instance().clear();
    rt::SoundMixer::setRefusePlays(false);
    rt::SoundMixer::setMaxChannels(rt::SoundMixer::kDefaultMaxChannels);
    rt::SoundMixer::setSoundTransform(rt::SoundTransform());
    rt::SoundLibrary::instance().registerPlaceholder("se_button", 1000);
  }
  // The mixer keeps playing channels alive by itself, so they are stopped here, while the
  // fixture's clock and loop still exist.
  void TearDown() override { rt::SoundMixer::stopAll(); }

  // Steps the clock from wake-up to wake-up, as the headless driver does.
  void advanceTo(double t) {
    // The bound ends the loop if the next wake-up stops moving forward.
    for (int guard = 0; guard < 100000; ++guard) {
      // The last step is cut to t, so the clock lands exactly there and the loop ticks once at t
      // even when nothing is due.
      const double next = std::min(loop.nextWakeMs(), t);
      clock->advanceTo(next);
      loop.tick();
      if (next >= t) break;
    }
  }
  std::shared_ptr<rt::SoundChannel> play(double start = 0, int loops = 0) {
    return rt::Sound::fromLibrary("se_button")->play(start, loops);
  }
};

TEST_F(SoundTest, LibraryGivesSoundsByNameAndNoneForUnknownNames) {
  auto s = rt::Sound::fromLibrary("se_button");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->name(), "se_button");
  EXPECT_DOUBLE_EQ(s->length(), 1000);
  EXPECT_FALSE(rt::Sound::fromLibrary("se_nothing"));
  EXPECT_FALSE(rt::Sound::fromLibrary(""));
  // The first registration of a name stays.
  EXPECT_FALSE(rt::SoundLibrary::instance().registerPlaceholder("se_button", 50));
  EXPECT_DOUBLE_EQ(rt::Sound::fromLibrary("se_button")->length(), 1000);
}

TEST_F(SoundTest, PositionFollowsTheRunLoopClockThroughEveryPass) {
  struct Case {
    double start;
    int loops;
    double at;
    double position;
  };
  // Length 1000 ms; every pass starts at the start offset.
  const std::vector<Case> cases = {
      {0, 0, 0, 0},        {0, 0, 400.5, 400.5}, {0, 0, 999, 999},    {0, 0, 1000, 1000},
      {0, 0, 5000, 1000},  {80, 0, 0, 80},       {80, 0, 500, 580},   {80, 1, 919, 999},
      {80, 3, 920, 80},    {80, 3, 1000, 160},   {80, 3, 2759, 999},  {80, 3, 2760, 1000},
      {250, 2, 1499, 999}, {-5, 0, 10, 10},      {2000, 0, 10, 1000},
  };
  // With start 80 a pass lasts 920 ms. Three passes at 2759 ms are 2 * 920 + 919, so the position
  // is 80 + 919 = 999; at 2760 the sound has ended and stays at 1000. Zero loops and one loop both
  // play a single pass. A start of -5 counts as 0 and one of 2000 as the full length.
  for (const auto& c : cases) {
    // The cases share one clock that only moves forward, so each measures from its own start.
    const double t0 = clock->elapsedMs();
    auto ch = play(c.start, c.loops);
    ASSERT_TRUE(ch);
    advanceTo(t0 + c.at);
    EXPECT_DOUBLE_EQ(ch->position(), c.position)
        << "start " << c.start << " loops " << c.loops << " at " << c.at;
    ch->stop();
  }
}

TEST_F(SoundTest, StopFreezesThePositionAndSendsNoNotice) {
  int notices = 0;
  auto ch = play(100);
  ch->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { ++notices; });
  advanceTo(333);
  ch->stop();
  EXPECT_FALSE(ch->isPlaying());
  // Started at 100 and stopped after 333 ms, hence 433. Neither later time nor a second stop may
  // change it.
  EXPECT_DOUBLE_EQ(ch->position(), 433);
  advanceTo(5000);
  EXPECT_DOUBLE_EQ(ch->position(), 433);
  ch->stop();
  EXPECT_DOUBLE_EQ(ch->position(), 433);
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(rt::SoundMixer::activeChannels(), 0);
}

TEST_F(SoundTest, EndNoticeComesWithTheCompletionsOfTheTickThatReachesTheEnd) {
  std::vector<std::string> order;
  auto ch = play(0, 2);  // two passes: ends at 2000
  ch->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event& e) {
    order.push_back("complete@" + std::to_string(rt::getTimer()) +
                    (e.target() == ch.get() ? " on channel" : ""));
    // By the time a listener runs, the channel already counts as ended and its position is the
    // sound's length.
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_DOUBLE_EQ(ch->position(), 1000);
  });
  loop.schedule(2000, [&] { order.push_back("timer@2000"); });
  loop.setFrameRate(0);  // nothing else wakes the loop: the end itself must
  advanceTo(1999.9);
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(ch->isPlaying());
  advanceTo(2000);
  // Both fall due in the same tick, and the timer goes first although it was scheduled after the
  // sound began.
  EXPECT_EQ(order, (std::vector<std::string>{"timer@2000", "complete@2000 on channel"}));
  advanceTo(9000);
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(SoundTest, ChannelDroppedByItsOwnerStillPlaysToItsEnd) {
  int notices = 0;
  {
    auto ch = play();
    ch->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { ++notices; });
  }
  // The test's own pointer is gone, yet the channel and its listener live on until the sound ends.
  EXPECT_EQ(rt::SoundMixer::activeChannels(), 1);
  advanceTo(1000);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(rt::SoundMixer::activeChannels(), 0);
}

TEST_F(SoundTest, EmptyPassEndsAtTheNextTick) {
  int notices = 0;
  // Starting at the full length leaves nothing to play. All three passes end together, with one
  // notice, and the clock need not move.
  auto ch = play(1000, 3);
  ch->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { ++notices; });
  EXPECT_EQ(notices, 0);  // never inside play()
  loop.tick();
  EXPECT_EQ(notices, 1);
}

TEST_F(SoundTest, PlatformRefusalsGiveNoChannel) {
  rt::SoundMixer::setRefusePlays(true);
  EXPECT_FALSE(play());
  EXPECT_EQ(rt::SoundMixer::activeChannels(), 0);
  rt::SoundMixer::setRefusePlays(false);

  rt::SoundMixer::setMaxChannels(2);
  auto a = play();
  auto b = play();
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(play());
  // stop() frees the place at once, without a tick in between.
  a->stop();
  // The returned channel is dropped here but still takes up a place until it ends at 1000, as b
  // does.
  EXPECT_TRUE(play());
  // A channel that ended frees its place too.
  advanceTo(1000);
  EXPECT_EQ(rt::SoundMixer::activeChannels(), 0);
  EXPECT_TRUE(play());
}

TEST_F(SoundTest, DefaultLimitIsThirtyTwoChannels) {
  std::vector<std::shared_ptr<rt::SoundChannel>> chans;
  for (int i = 0; i < 32; ++i) chans.push_back(play());
  for (auto& c : chans) EXPECT_TRUE(c);
  EXPECT_FALSE(play());
}

TEST_F(SoundTest, StopAllStopsEveryChannelWithoutNotices) {
  int notices = 0;
  auto a = play();
  auto b = play(0, 5);
  for (auto* c : {&a, &b})
    (*c)->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { ++notices; });
  advanceTo(300);
  rt::SoundMixer::stopAll();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  EXPECT_DOUBLE_EQ(b->position(), 300);
  EXPECT_EQ(rt::SoundMixer::activeChannels(), 0);
  // Unstopped, a would have ended at 1000 and b at 5000, so this goes well past both.
  advanceTo(10000);
  EXPECT_EQ(notices, 0);
}

TEST_F(SoundTest, ChannelVolumeIsReadAndWrittenAsGiven) {
  auto ch = rt::Sound::fromLibrary("se_button")->play(0, 0, rt::SoundTransform(0.8));
  EXPECT_DOUBLE_EQ(ch->soundTransform().volume, 0.8);
  ch->setSoundTransform(rt::SoundTransform(2.5, -0.5));  // loud effects go through unchanged
  EXPECT_DOUBLE_EQ(ch->soundTransform().volume, 2.5);
  EXPECT_DOUBLE_EQ(ch->soundTransform().pan, -0.5);
  // A stopped channel still stores a new transform and gives it back.
  ch->stop();
  ch->setSoundTransform(rt::SoundTransform(0));
  EXPECT_DOUBLE_EQ(ch->soundTransform().volume, 0);

  rt::SoundMixer::setSoundTransform(rt::SoundTransform(0.5));
  EXPECT_DOUBLE_EQ(rt::SoundMixer::soundTransform().volume, 0.5);
}

// The dummy SDL driver runs the real device path (callback thread, locking, the
// sync poller); positions and notices must be exactly those of the null sink.
TEST_F(SoundTest, OpenDeviceLeavesPositionsAndNoticesToTheClock) {
  // SDL looks at this variable when audio is initialised, so it has to be set before the device is
  // opened.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  rt::SoundLibrary::instance().registerPlaceholder("tone", 500, rt::SoundPlaceholder::Tone);
  // Started before the device exists, so opening it has to cope with a sound already under way.
  auto before = rt::Sound::fromLibrary("tone")->play(0, 0);
  if (!rt::SoundMixer::openAudioDevice()) GTEST_SKIP() << "no SDL dummy audio driver";
  int notices = 0;
  auto ch = rt::Sound::fromLibrary("tone")->play(100, 2, rt::SoundTransform(0.5, 0.5));
  ASSERT_TRUE(ch);
  ch->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { ++notices; });
  advanceTo(450);
  // A pass from 100 lasts 400 ms, so at 450 the second pass is 50 ms in: 100 + 50 = 150. Both
  // passes are over at 800.
  EXPECT_DOUBLE_EQ(ch->position(), 150);
  ch->setSoundTransform(rt::SoundTransform(1));
  advanceTo(800);
  EXPECT_EQ(notices, 1);
  EXPECT_FALSE(before->isPlaying());
  rt::SoundMixer::closeAudioDevice();
  EXPECT_FALSE(rt::SoundMixer::audioDeviceOpen());
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
