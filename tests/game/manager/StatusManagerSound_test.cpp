// The player's sound settings reach the real sound catalogue, built as start-up builds it, over
// the shipped library sounds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/lib/SoundDG.h"
#include "game/lib/SoundMaster.h"
#include "runtime/assets/Library.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundLibrary.h"
#include "tests/game/manager/StateFixture.h"

namespace statetest {
namespace {

class SoundSettingsTest : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    boot();
    std::ifstream in(std::string(TOFFIL_SOURCE_DIR) + "/assets/library/sounds.json");
    std::stringstream text;
    text << in.rdbuf();
    rt::SoundLibrary::instance().clear();
    library.setDirectory(std::string(TOFFIL_SOURCE_DIR) + "/assets");
    library.loadSources({{"sounds.json", text.str()}});
    // Start-up's order: the catalogue, the static facade, the saved switch, the master volumes.
    main->soundMaster = std::make_shared<game::SoundMaster>(main.get());
    game::SoundDG::regist();
    main->soundMaster->muteSet();
    main->soundMaster->initMasterVolume();
  }
  void TearDown() override {
    main->soundMaster.reset();
    rt::SoundLibrary::instance().clear();
    StateFixture::TearDown();
  }
  double volumeOf(const std::shared_ptr<game::MySound>& s) {
    return s && s->soundChannel() ? s->soundChannel()->soundTransform().volume : -1;
  }
  rt::Library library;
};

TEST_F(SoundSettingsTest, TheChosenTrackPlaysAndTheSwitchesSilenceWhatTheySay) {
  auto& s = sm();
  game::MySoundManager& mixer = *main->soundMaster->sm;
  s.bgmNo = 2;
  s.soundNgBGM = 0;
  s.soundNgSE = 0;
  s.bgmUpdate();
  ASSERT_EQ(mixer.currentBGM(), "bgm_main2");
  EXPECT_DOUBLE_EQ(volumeOf(mixer.bgm("bgm_main2")), 0.8);
  main->soundMaster->playSE("se_button");
  EXPECT_DOUBLE_EQ(volumeOf(mixer.se("se_button")), 1.0);

  // Music off, effects on: the running track goes silent and keeps its place.
  s.soundNgBGM = 1;
  s.bgmUpdate();
  EXPECT_EQ(mixer.currentBGM(), "bgm_main2");
  EXPECT_DOUBLE_EQ(volumeOf(mixer.bgm("bgm_main2")), 0);
  main->soundMaster->playSE("se_button");
  EXPECT_DOUBLE_EQ(volumeOf(mixer.se("se_button")), 1.0);

  // Both switched back the other way, with another track chosen.
  s.soundNgBGM = 0;
  s.soundNgSE = 1;
  s.bgmNo = 3;
  s.bgmUpdate();
  EXPECT_EQ(mixer.currentBGM(), "bgm_main3");
  EXPECT_DOUBLE_EQ(volumeOf(mixer.bgm("bgm_main3")), 0.8);
  main->soundMaster->playSE("se_button");
  EXPECT_DOUBLE_EQ(volumeOf(mixer.se("se_button")), 0);
}

}  // namespace
}  // namespace statetest
