/*
 * Runs the game's sound manager on silent placeholder sounds and checks what plays, how loud it is
 * and what stays loaded. The fixture refills the sound library for each test, and mixer() builds a
 * manager with two tracks and six effects; only the registration test fills its own. Time moves
 * through env.driver alone, so ends of sounds, fades and delayed saves fall at known points.
 * Loudness is read from the sound channel, saved settings from env.store, and a suspension of the
 * application is played with env.main->chudanFlg beside the manager's own calls.
 */
#include "game/system/MySoundManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/sound/SoundLibrary.h"
#include "runtime/sound/SoundMixer.h"
#include "tests/support/GameEnv.h"

namespace {

using game::MySoundManager;

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& lib = rt::SoundLibrary::instance();
    // The library is one per process, so sounds registered by other tests are dropped first.
    lib.clear();
    lib.registerPlaceholder("long", 60000);
    lib.registerPlaceholder("short", 1000);
  }
  // A mixer with tracks a, b and effects e1..e6 (all library sound "long" but e6, "short").
  std::unique_ptr<MySoundManager> mixer() {
    auto m = std::make_unique<MySoundManager>();
    m->addBGM("a", "long", 0, 30000, 0.8);
    m->addBGM("b", "long", 0, 30000, 0.5);
    for (int i = 1; i <= 6; ++i)
      m->addSE('e' + std::to_string(i), i == 6 ? "short" : "long", 0, 1, 1);
    m->changeMasterVol();
    return m;
  }
  // Gives -1 when there is no channel, which keeps "not playing" apart from "playing at volume 0".
  static double vol(const game::MySound& s) {
    return s.soundChannel() ? s.soundChannel()->soundTransform().volume : -1;
  }

  toffil_test::GameEnv env{20};
};

TEST_F(MixerTest, FirstRunWritesTheMasterVolumesAndLaterRunsReadThem) {
  auto m = mixer();
  EXPECT_EQ(env.store->flushes, 1);
  EXPECT_EQ(env.store->data["masterVolIni"], rt::Value(1));
  EXPECT_DOUBLE_EQ(m->bgmVol(), 1);
  // The first manager goes before the stored values change, and the next one starts like a later
  // run: it finds the store filled, reads it and flushes nothing.
  m.reset();
  env.store->data.set("bgmVol", 0.4);
  env.store->data.set("seVol", 0.7);
  auto again = mixer();
  EXPECT_EQ(env.store->flushes, 1);
  EXPECT_DOUBLE_EQ(again->bgmVol(), 0.4);
  EXPECT_DOUBLE_EQ(again->seVol(), 0.7);
  // The track's own 0.8 times the master's 0.4.
  EXPECT_DOUBLE_EQ(again->getBgmCurrentVolPer("a"), 0.32);
}

TEST_F(MixerTest, OneTrackAtATime) {
  auto m = mixer();
  m->playBGM("a");
  EXPECT_EQ(m->currentBGM(), "a");
  EXPECT_TRUE(m->bgm("a")->isPlay());
  // The current track again: nothing, even after it stopped by itself.
  m->bgm("a")->_stop();
  m->playBGM("a");
  EXPECT_FALSE(m->bgm("a")->isPlay());
  m->playBGM("b");
  EXPECT_FALSE(m->bgm("a")->isPlay());
  EXPECT_TRUE(m->bgm("b")->isPlay());
  EXPECT_DOUBLE_EQ(vol(*m->bgm("b")), 0.5);
  // An unknown name is ignored and does not end the current track's turn.
  m->playBGM("not registered");
  EXPECT_EQ(m->currentBGM(), "b");
  m->stopBGM();
  EXPECT_EQ(m->currentBGM(), "");
  EXPECT_FALSE(m->bgm("b")->isPlay());
}

TEST_F(MixerTest, FadeOutKeepsTheTrackCurrentUntilItStops) {
  auto m = mixer();
  m->playBGM("a");
  m->stopFadeBGM(200);
  EXPECT_EQ(m->currentBGM(), "a");
  m->playBGM("a");  // ignored: still current
  env.driver.advanceFrames(10);
  EXPECT_EQ(m->currentBGM(), "");
  EXPECT_FALSE(m->bgm("a")->isPlay());
  // A fade-in is ticked by the mixer's own frame.
  m->playFadeBGM("b", 1000);
  EXPECT_EQ(vol(*m->bgm("b")), 0);
  // Past the 1000 ms of the fade, the track stands at its registered 0.5 with the master at 1.
  env.driver.advanceMs(1100);
  EXPECT_FALSE(m->bgm("b")->isFade());
  EXPECT_DOUBLE_EQ(vol(*m->bgm("b")), 0.5);
}

TEST_F(MixerTest, FiveEffectsStayLoaded) {
  auto m = mixer();
  for (int i = 1; i <= 5; ++i) {
    m->playSE('e' + std::to_string(i));
    // The millisecond gives each effect a start time of its own; without it, the least recently
    // started one would not be defined.
    env.driver.advanceMs(1);
  }
  m->playSE("e2");  // replayed: evicts nothing, now the most recent
  env.driver.advanceMs(1);
  EXPECT_EQ(m->cachedSE().size(), 5u);
  m->playSE("e6");
  // e1, the least recently started, is stopped although it still plays.
  EXPECT_FALSE(m->se("e1")->isPlay());
  // The replayed e2 keeps its place in this list, so the order shown is not the order of eviction.
  // By start time e3 is now the oldest, and it is the one that e1 pushes out next.
  EXPECT_EQ(m->cachedSE(), (std::vector<std::string>{"e2", "e3", "e4", "e5", "e6"}));
  env.driver.advanceMs(1);
  m->playSE("e1");
  EXPECT_FALSE(m->se("e3")->isPlay());
  EXPECT_TRUE(m->se("e2")->isPlay());
  m->playSE("unknown");
  m->playSE("");
  EXPECT_EQ(m->cachedSE().size(), 5u);
  m->stopSE("e2");
  EXPECT_FALSE(m->se("e2")->isPlay());
  EXPECT_EQ(m->cachedSE().size(), 4u);
}

TEST_F(MixerTest, SuspensionOfTheApplication) {
  auto m = mixer();
  m->playBGM("a");
  m->playSE("e1");
  m->playSE("e6");
  env.driver.advanceMs(1200);  // e6 has ended
  // While this flag is set, the calls to play, stop or silence further down are all ignored, and
  // "a" stays the current track.
  env.main->chudanFlg = 1;
  m->chudanBGM(true);
  m->chudanSEAll(true);
  EXPECT_TRUE(m->bgm("a")->isChudan());
  EXPECT_TRUE(m->se("e1")->isChudan());
  EXPECT_FALSE(m->se("e6")->isChudan());
  EXPECT_TRUE(m->cachedSE().empty());
  m->playSE("e2");
  m->playBGM("b");
  m->stopBGM();
  m->volOffBGM();
  EXPECT_FALSE(m->se("e2")->isPlay());
  EXPECT_EQ(m->currentBGM(), "a");
  EXPECT_FALSE(m->bgm("a")->isVolumeOff());
  env.driver.advanceMs(5000);
  env.main->chudanFlg = 0;
  m->rePlayBGM(true);
  m->rePlaySEAll(true);
  ASSERT_TRUE(m->bgm("a")->isPlay());
  // The 5000 ms of suspension do not count: the track goes on from the 1200 ms it had reached.
  EXPECT_NEAR(m->bgm("a")->soundChannel()->position(), 1200, 1);
  EXPECT_TRUE(m->se("e1")->isPlay());
  EXPECT_FALSE(m->se("e6")->isPlay());
  EXPECT_TRUE(m->cachedSE().empty());  // resumed effects do not return to the cache
}

TEST_F(MixerTest, TheTwoKindsOfSuspensionAreKeptApart) {
  auto m = mixer();
  m->playBGM("a");
  m->chudanBGM(true);
  // The argument names the kind of suspension, and a resume of the other kind has no effect.
  m->rePlayBGM(false);
  EXPECT_FALSE(m->bgm("a")->isPlay());
  m->rePlayBGM(true);
  EXPECT_TRUE(m->bgm("a")->isPlay());

  m->playSE("e1");
  m->chudanSEAll(true);
  // A second suspension of the other kind takes over: from here on only rePlaySEAll(false) brings
  // the effect back.
  m->chudanSEAll(false);
  m->rePlaySEAll(true);
  EXPECT_FALSE(m->se("e1")->isPlay());
  m->rePlaySEAll(false);
  EXPECT_TRUE(m->se("e1")->isPlay());
}

TEST_F(MixerTest, MuteAndVolumeSwitches) {
  auto m = mixer();
  m->playBGM("a");
  m->mute(true);
  EXPECT_EQ(vol(*m->bgm("a")), 0);
  m->unMute(false);
  EXPECT_DOUBLE_EQ(vol(*m->bgm("a")), 0.8);
  // unMute(false) after mute(true) brings back the volume, but both mute states stay set.
  EXPECT_TRUE(m->isMuted());
  EXPECT_TRUE(m->isMutedFromSystem());

  m->volOffSE();
  // An effect started while effects are off does play, at volume 0, so switching them on makes it
  // audible midway.
  m->playSE("e1");
  EXPECT_EQ(vol(*m->se("e1")), 0);
  m->volOnSE();
  EXPECT_DOUBLE_EQ(vol(*m->se("e1")), 1);
  m->volOffBGM();
  EXPECT_EQ(vol(*m->bgm("a")), 0);
  m->volOnBGM();
  EXPECT_DOUBLE_EQ(vol(*m->bgm("a")), 0.8);
}

TEST_F(MixerTest, MasterVolumesAreCutSavedAndFlushedOnce) {
  auto m = mixer();
  // Values are held to 0..1 and cut, not rounded, to two decimals. 0.29 becomes 0.28 because 0.29
  // * 100 is slightly below 29 in floating point; NaN ends as 0.
  const std::pair<double, double> cases[] = {
      {1.7, 1}, {-0.2, 0}, {0.29, 0.28}, {0.555, 0.55}, {std::nan(""), 0}};
  for (const auto& [in, out] : cases) {
    m->setBgmVol(in);
    EXPECT_DOUBLE_EQ(m->bgmVol(), out) << in;
    EXPECT_DOUBLE_EQ(env.store->data["bgmVol"].toNumber(), out) << in;
  }
  m->setBgmVol(0.5);
  m->setSeVol(1);
  // Both volumes end up at their mean, (0.5 + 1) / 2 = 0.75, and track "a" follows with 0.8 * 0.75
  // = 0.6.
  EXPECT_DOUBLE_EQ(m->masterVol(), 0.75);
  EXPECT_DOUBLE_EQ(m->seVol(), 0.75);
  EXPECT_DOUBLE_EQ(env.store->data["seVol"].toNumber(), 0.75);
  EXPECT_DOUBLE_EQ(m->getBgmCurrentVolPer("a"), 0.6);

  const int before = env.store->flushes;
  m->setSeVol(0.5);
  env.driver.advanceFrames(10);
  // The second change restarts the wait for the flush: 19 frames later nothing is written, on the
  // 20th both changes go out together.
  m->setSeVol(0.4);
  env.driver.advanceFrames(19);
  EXPECT_EQ(env.store->flushes, before);
  env.driver.advanceFrames(1);
  EXPECT_EQ(env.store->flushes, before + 1);
  env.driver.advanceFrames(40);
  EXPECT_EQ(env.store->flushes, before + 1);
}

TEST_F(MixerTest, EnvelopesByNameAndUnloading) {
  auto m = mixer();
  m->insertVolSE("e1", 500, 0.5);
  EXPECT_TRUE(m->se("e1")->isName());
  m->insertVolSE("nothing", 500, 0.5);
  m->insertVolBGM("nothing", 500, 0.5);
  // Unknown names are harmless: the two calls above do nothing, and the volume reads as 0.
  EXPECT_EQ(m->getSeDefaultVolPer("nothing"), 0);

  m->playBGM("a");
  m->playSE("e1");
  m->playSE("e6");
  env.driver.advanceMs(1500);  // e6 ended
  // Unloads only what is silent: e6 has ended and leaves the cache, while the playing track and e1
  // go on.
  m->no_play_del_all();
  EXPECT_TRUE(m->bgm("a")->isPlay());
  EXPECT_TRUE(m->se("e1")->isPlay());
  EXPECT_EQ(m->cachedSE(), (std::vector<std::string>{"e1"}));
  m->clearBGM("a");
  EXPECT_EQ(m->currentBGM(), "");
  EXPECT_FALSE(m->bgm("a")->isPlay());
}

TEST_F(MixerTest, RegistrationRules) {
  auto m = std::make_unique<MySoundManager>();
  m->addSE("x", "short", 0, 1, 3.0);
  // The first registration of a name stands. The volume read below is 2.5, the upper limit applied
  // to 3.0, and not 0.1.
  m->addSE("x", "long", 0, 1, 0.1);
  m->addSE("", "long", 0, 1, 0.1);
  EXPECT_DOUBLE_EQ(m->getSeDefaultVolPer("x"), 2.5);
  EXPECT_EQ(m->se(""), nullptr);
  // A loop count of 0 is raised to 1.
  m->addBGM("x", "long", 0, 0, 1);
  EXPECT_EQ(m->bgm("x")->loops, 1);
}

}  // namespace
