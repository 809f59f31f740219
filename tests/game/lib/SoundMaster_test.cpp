/*
 * Runs a SoundMaster on the headless game environment and checks which library sound, pass count,
 * volume and start offset each catalogue name gets. The fixture fills the shared sound library
 * with placeholders, and each test then builds its own master on env.main. Sounds are looked up by
 * name through the master's sm, and a channel is read after the play call. Tests about passes and
 * cutting move time on with env.driver, while the mute test sets its switch in env.store.
 */
#include "game/lib/SoundMaster.h"

#include <gtest/gtest.h>

#include "game/lib/SoundDG.h"
#include "runtime/sound/SoundLibrary.h"
#include "tests/support/GameEnv.h"

namespace {

using game::SoundMaster;

// Library sounds of distinct lengths, so a catalogue entry's library sound shows in its length.
const char* const kLibrary[] = {
    "se_button",        "se_tap",        "se_peta",      "se_bikkuri",        "se_eat",
    "se_kirakiraTouch", "se_pepuri_tap", "se_outside_3", "se_electronic_tap", "se_thunder",
    "se_gun",           "se_oven",       "se_kitchen_1", "se_raiten",         "bgm_main1",
    "bgm_main2",        "bgm_fever",     "bgm_game",     "bgm_story"};

class SoundMasterTest : public ::testing::Test {
 protected:
  // The library is one shared instance, so it is cleared before it is filled. Lengths run 1000,
  // 1100, 1200 ms and so on. The step of 100 matters because soundLen is compared with length /
  // 100: a smaller step could give two sounds the same whole number.
  void SetUp() override {
    auto& lib = rt::SoundLibrary::instance();
    lib.clear();
    double len = 1000;
    for (const char* name : kLibrary) {
      lib.registerPlaceholder(name, len);
      lengths[name] = len;
      len += 100;
    }
  }
  std::map<std::string, double> lengths;
  toffil_test::GameEnv env{20};
};

TEST_F(SoundMasterTest, CatalogueEntries) {
  SoundMaster master(env.main.get());
  master.initMasterVolume();
  struct Case {
    const char* name;
    const char* library;
    int passes;
    double volume;
  };
  // Several names may share one library sound and differ only in volume or passes: se_eat and
  // se_eat_big both play se_eat, at 0.2 and 1.0.
  const Case effects[] = {
      {"se_button", "se_button", 1, 1.0},
      {"se_tap_2", "se_tap", 1, 0.8},
      {"se_peta_6", "se_peta", 1, 1.0},
      {"se_electronic_tap", "se_electronic_tap", 1, 2.0},
      {"se_bikkuri_loop", "se_bikkuri", 3, 0.8},
      {"se_bikkuri", "se_bikkuri", 1, 1.0},
      {"se_eat", "se_eat", 1, 0.2},
      {"se_eat_big", "se_eat", 1, 1.0},
      {"se_raiten", "se_raiten", 1, 0.6},
      {"se_kitchen_1", "se_kitchen_1", 1, 0.6},
      {"se_thunder", "se_thunder", 1, 1.5},
      {"se_kirakiraTouch3", "se_kirakiraTouch", 1, 1.0},
      {"se_kirakiraTouch", "se_kirakiraTouch", 1, 0.8},
      {"se_oven", "se_oven", 1, 0.8},
      {"se_gun", "se_gun", 1, 0.5},
      {"se_pepuri_tap_1", "se_pepuri_tap", 1, 0.8},
      {"se_outside_5", "se_outside_3", 1, 1.0},
  };
  for (const auto& c : effects) {
    auto s = master.sm->se(c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(s->loops, c.passes) << c.name;
    EXPECT_DOUBLE_EQ(s->defVol(), c.volume) << c.name;
    master.playSE(c.name);
    // soundLen covers a single pass: se_bikkuri is registered with 1300 ms, so 13 is expected for
    // se_bikkuri and also for se_bikkuri_loop, which makes three passes.
    EXPECT_EQ(s->soundLen(), static_cast<int>(lengths[c.library] / 100)) << c.name;
    // Volumes above 1 reach the channel unclamped, as with 2.0 for se_electronic_tap.
    EXPECT_DOUBLE_EQ(s->soundChannel()->soundTransform().volume, c.volume) << c.name;
  }
  // Name, start offset in ms and default volume.
  const std::tuple<const char*, double, double> tracks[] = {{"bgm_main1", 80, 0.8},
                                                            {"bgm_main2", 80, 0.8},
                                                            {"bgm_fever", 0, 0.5},
                                                            {"bgm_game", 0, 0.6},
                                                            {"bgm_story", 0, 1.0}};
  for (const auto& [name, offset, volume] : tracks) {
    auto s = master.sm->bgm(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->loops, 30000);
    EXPECT_DOUBLE_EQ(s->defVol(), volume);
    master.playBGM(name);
    // No time has passed since the start, so the position is the start offset itself.
    EXPECT_DOUBLE_EQ(s->soundChannel()->position(), offset) << name;
  }
  // kLibrary registers no sound under these two names, so only the existence of the entries is
  // checked.
  EXPECT_NE(master.sm->bgm("bgm_main3"), nullptr);
  EXPECT_NE(master.sm->bgm("bgm_gacha"), nullptr);
}

TEST_F(SoundMasterTest, EveryPassOfTheMainTracksStarts80msIn) {
  SoundMaster master(env.main.get());
  master.playBGM("bgm_main1");
  // bgm_main1 is 2400 ms long and starts at 80, so its first pass ends after 2320 ms. At 2330 ms
  // the second pass is 10 ms old and stands at 80 + 10 = 90; a pass starting at 0 would stand at
  // 10.
  env.driver.advanceMs(lengths["bgm_main1"] - 80 + 10);
  EXPECT_NEAR(master.sm->bgm("bgm_main1")->soundChannel()->position(), 90, 1e-6);
}

TEST_F(SoundMasterTest, SameNameCutsItselfNumberedNamesOverlap) {
  SoundMaster master(env.main.get());
  master.playSE("se_button");
  // The first channel is held here so that it can still be asked after the second start. At 100 ms
  // of its 1000 it would still be playing if nothing had cut it.
  auto first = master.sm->se("se_button")->soundChannel();
  env.driver.advanceMs(100);
  master.playSE("se_button");
  EXPECT_FALSE(first->isPlaying());
  master.playSE("se_pepuri_tap_1");
  master.playSE("se_pepuri_tap_2");
  EXPECT_TRUE(master.sm->se("se_pepuri_tap_1")->isPlay());
  EXPECT_TRUE(master.sm->se("se_pepuri_tap_2")->isPlay());
  // The loop effect plays its sound three times.
  master.playSE("se_bikkuri_loop");
  const double len = lengths["se_bikkuri"];
  // Three passes take 3 * 1300 = 3900 ms: the effect still plays at 3890 and has ended at 3910.
  env.driver.advanceMs(3 * len - 10);
  EXPECT_TRUE(master.sm->se("se_bikkuri_loop")->isPlay());
  env.driver.advanceMs(20);
  EXPECT_FALSE(master.sm->se("se_bikkuri_loop")->isPlay());
}

TEST_F(SoundMasterTest, FadeInDefaultsToOneSecond) {
  SoundMaster master(env.main.get());
  master.playFadeBGM("bgm_story");
  auto s = master.sm->bgm("bgm_story");
  EXPECT_TRUE(s->isFade());
  EXPECT_EQ(s->fadeLen, 10);
  master.playFadeBGM("bgm_story");  // current: nothing
  EXPECT_EQ(s->fadeCnt, 0);
}

TEST_F(SoundMasterTest, MuteSetFollowsTheSavedSwitch) {
  const std::pair<rt::Value, bool> cases[] = {
      {rt::Value(1), true}, {rt::Value(0), false}, {rt::Value(), false}, {rt::Value("1"), true}};
  for (const auto& [saved, off] : cases) {
    if (saved.isUndefined()) {
      // The store keeps the 0 of the case before, so the key is erased to test a switch that was
      // never saved.
      env.store->data.erase("soundNg");
    } else {
      env.store->data.set("soundNg", saved);
    }
    SoundMaster master(env.main.get());
    master.muteSet();
    EXPECT_EQ(master.sm->bgm("bgm_game")->isVolumeOff(), off) << saved.toString();
    EXPECT_EQ(master.sm->se("se_button")->isVolumeOff(), off) << saved.toString();
  }
}

TEST_F(SoundMasterTest, TheStaticFacade) {
  // The facade calls take no master, so the one under test is put on env.main before them.
  env.main->soundMaster = std::make_shared<SoundMaster>(env.main.get());
  auto& master = *env.main->soundMaster;
  game::SoundDG::regist();
  game::SoundDG::playBGM("bgm_game");
  EXPECT_EQ(master.sm->currentBGM(), "bgm_game");
  game::SoundDG::addSE("se_extra", "se_button", 0, 1);
  // Without a volume argument the new entry gets 0.8, not the 1.0 of the se_button entry.
  EXPECT_DOUBLE_EQ(master.sm->getSeDefaultVolPer("se_extra"), 0.8);
  game::SoundDG::stopBGM();
  EXPECT_EQ(master.sm->currentBGM(), "");
  env.main->soundMaster.reset();
}

}  // namespace
