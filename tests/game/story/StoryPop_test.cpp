// The story player over a small script of its own: how rows read, what a tap does while a line
// types and after, speakers and friends, waits, narration, pictures, white-outs (and the
// ending's), replays and their "epEnd", the end holds, and the faults of a bad script: a tag the
// script lacks, a choice row and a scenario without an end row.
#include <gtest/gtest.h>

#include "game/Tables.h"
#include "game/clips/story/EndingBackGround.h"
#include "game/clips/story/registerStoryClips.h"
#include "game/common/TextWrite.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ButtonManager.h"
#include "game/lib/SoundMaster.h"
#include "game/pop/EndingPop.h"
#include "game/pop/StoryPop.h"
#include "game/system/MySoundManager.h"
#include "runtime/assets/Library.h"
#include "runtime/value/Language.h"
#include "tests/support/ShellEnv.h"

namespace {

using game::StoryPop;

// One row per line: tag, speaker, name, image, line, wait, picture, font, effects.
const char* const SCRIPT =
    "タグ\tキャラNO\tキャラ名\tキャラ画像\tセリフ\t待ち時間\t写真\tフォント\t演出\r\n"
    "basic\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "＋\t1\tフワン\t1\tこんにちは\t＋\topen1\t＋\t＋\r\n"
    "＋\t2\tコッベル\t2\tあ@い\t＋\topen2\tbig\tse_raiten\r\n"
    "＋\t3\tリリネ\t4\tみっつ\t＋\t＋\t＋\tepEnd\r\n"
    "＋\t1000\t全員\t4\tみんな\t20\t＋\t＋\t＋\r\n"
    "＋\t101\tナレーション\t0\t語り\t＋\tclose\tsmall\tnarationStart\r\n"
    "end\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "main_tutorial\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "＋\t1\tフワン\t1\tはい\t＋\t＋\t＋\t＋\r\n"
    "end\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "white\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "＋\t1\tフワン\t1\tまえ\t＋\topen3\t＋\t＋\r\n"
    "＋\t0\t＋\t0\t＋\t＋\t＋\t＋\twhiteOut\r\n"
    "＋\t1\tフワン\t1\tあと\t＋\t＋\t＋\t＋\r\n"
    "end\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "ending\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "＋\t1\tフワン\t1\tまえ\t＋\t＋\t＋\tendingChar2\r\n"
    "＋\t0\t＋\t0\t＋\t＋\t＋\t＋\twhiteOut\r\n"
    "＋\t1\tフワン\t1\tあと\t＋\t＋\t＋\tendingChar3\r\n"
    "end\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "choice\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "select3\t1\tフワン\t1\tどっち\t＋\t＋\t＋\t＋\r\n"
    "＋\t1\tフワン\t1\tつぎ\t＋\t＋\t＋\t＋\r\n"
    "end\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "noend\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "＋\t1\tフワン\t1\tおわりなし\t＋\t＋\t＋\t＋\r\n"
    "last\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "＋\t9\tだれ\t1\tはみだし\t＋\t＋\t＋\t＋\r\n";

class StoryPopTest : public ::testing::Test {
 protected:
  StoryPopTest() {
    game::registerStoryClips(rt::Library::instance());
    auto& main = *env.main;
    main.dataTables = std::make_shared<game::Tables>();
    main.dataTables->setTextData("scenarioData.txt", SCRIPT);
    main.bitmapDataMaster = std::make_shared<game::BitmapDataMaster>(&main);
    main.soundMaster = std::make_shared<game::SoundMaster>(&main);
    main.buttonManager = std::make_shared<game::ButtonManager>();
  }
  ~StoryPopTest() override {
    if (pop) {
      pop->_delete();
      if (pop->parent()) pop->parent()->removeChild(pop.get());
    }
    env.main->buttonManager.reset();
    env.main->soundMaster.reset();
  }
  StoryPop& start(const std::string& tag, bool replay = false, int facility = 0) {
    pop = StoryPop::create(replay);
    env.main->addChild(pop);
    pop->_start(nullptr, tag, facility);
    return *pop;
  }
  // Frames of the owner's protocol: the player's frame, then its bits.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      env.driver.advanceFrames(1);
      pop->play_loop();
      if (pop->buttonFlg & 1) pop->nextTalk();
      if (pop->buttonFlg & 2) pop->kyoseiConverSationEnd();
      pop->buttonFlg = 0;
    }
  }
  // Runs until the line is typed and its end wait is over.
  void finishLine() {
    for (int i = 0; i < 200 && pop->textWrite->isStart(); ++i) frames();
    frames();
  }
  bool clicked() {
    auto se = env.main->soundMaster->sm->se("se_button");
    const bool playing = se && se->isPlay();
    env.main->soundMaster->stopSEAll();
    return playing;
  }
  std::string typed() const { return pop->messageText->text(); }
  bool lit(int slot) const { return pop->characters[slot]->colorTransform().redMultiplier > 0.99; }
  bool shown(int slot) const { return pop->characters[slot]->visible(); }

  toffil_test::ShellEnv env{20};
  std::shared_ptr<StoryPop> pop;
};

TEST_F(StoryPopTest, CellsReadByTheCommandTable) {
  struct Case {
    const char* cell;
    bool narationEnd, narationStart, epEnd, open, close, ending;
    int number;
    const char* sound;
  };
  const Case cases[] = {
      {"＋", false, false, false, false, false, false, 0, ""},
      {"narationEnd,se_raiten", true, false, false, false, false, false, 0, "se_raiten"},
      {"openTutorialFinger1", false, false, false, true, false, false, 1, ""},
      {"openTutorialFinger2,epEnd", false, false, true, true, false, false, 2, ""},
      {"closeTutorialFinger1", false, false, false, false, true, false, 1, ""},
      {"endingChar3", false, false, false, false, false, true, 3, ""},
      {"narationStart,endingCharx", false, true, false, false, false, true, 0, ""},
      {"epEnd,narationStart,se_smile", false, true, true, false, false, false, 0, "se_smile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    const auto e = StoryPop::readEffects(c.cell);
    EXPECT_FALSE(e.whiteOut);
    EXPECT_EQ(e.narationEnd, c.narationEnd);
    EXPECT_EQ(e.narationStart, c.narationStart);
    EXPECT_EQ(e.epEnd, c.epEnd);
    EXPECT_EQ(e.openTutorialFinger, c.open);
    EXPECT_EQ(e.closeTutorialFinger, c.close);
    EXPECT_EQ(e.endingChar, c.ending);
    EXPECT_EQ(e.number, c.number);
    EXPECT_EQ(e.sound, c.sound);
  }
  // The two holding commands stand alone.
  EXPECT_TRUE(StoryPop::readEffects("whiteOut").whiteOut);
  EXPECT_TRUE(StoryPop::readEffects("howToPlayPop").howToPlayPop);

  EXPECT_EQ(StoryPop::fontSizeOf("big", 26), 36);
  EXPECT_EQ(StoryPop::fontSizeOf("small", 26), 20);
  EXPECT_EQ(StoryPop::fontSizeOf("b,ig", 26), 36);
  EXPECT_EQ(StoryPop::fontSizeOf("＋", 26), 26);

  struct Mark {
    const char* line;
    std::vector<std::string> words;
    const char* text;
  };
  const Mark marks[] = {
      {"$ケーキ$とケーキとケーキ", {"ケーキ"}, "ケーキとケーキとケーキ"},
      {"$a$と$b$", {"a", "b"}, "aとb"},
      {"ひとつ$だけ", {}, "ひとつだけ"},
      {"$a$と$b", {"a"}, "aとb"},
      {"なし", {}, "なし"},
  };
  for (const auto& m : marks) {
    SCOPED_TRACE(m.line);
    const auto h = StoryPop::readHighlights(m.line);
    EXPECT_EQ(h.words, m.words);
    EXPECT_EQ(h.text, m.text);
  }

  // Speakers outside those allowed read as nobody; "＋" reads as 0; "@" breaks the line.
  const auto r = StoryPop::readRow({"＋", "9", "だれ", "＋", "a@b＠c", "＋", "＋", "＋", "＋"});
  EXPECT_EQ(r.charNo, 0);
  EXPECT_EQ(r.image, 0);
  EXPECT_EQ(r.wait, 0);
  EXPECT_EQ(r.message, "a\rb\rc");
  for (const char* ok : {"0", "6", "101", "1000"})
    EXPECT_EQ(StoryPop::readRow({"＋", ok, "", "1", "", "", "", "", ""}).charNo,
              rt::toInt32(rt::toNumber(ok)));
}

TEST_F(StoryPopTest, ATapCompletesTheLineThenMovesOnWithAClick) {
  auto& p = start("basic");
  // The tag row is never shown; the window and the first row's picture stay hidden.
  EXPECT_EQ(p.scenarioIndex, 2);
  EXPECT_FALSE(p.window->visible());
  EXPECT_FALSE(p.picture->visible());
  frames();
  EXPECT_TRUE(p.window->visible());
  EXPECT_EQ(typed(), "こ");
  frames();
  EXPECT_EQ(typed(), "こん");
  // A tap while typing completes the line without a click.
  clicked();
  p.buttonFlg |= 1;
  frames();
  EXPECT_EQ(typed(), "こんにちは");
  EXPECT_FALSE(clicked());
  EXPECT_EQ(p.scenarioIndex, 2);
  // Within the 0.2 s end wait a tap does nothing.
  p.buttonFlg |= 1;
  frames();
  EXPECT_EQ(p.scenarioIndex, 2);
  finishLine();
  EXPECT_TRUE(p.nextOKImage->visible());
  p.buttonFlg |= 1;
  frames();
  EXPECT_TRUE(clicked());
  EXPECT_EQ(p.scenarioIndex, 3);
}

TEST_F(StoryPopTest, SpeakersFriendsWaitsNarrationAndPictures) {
  auto& p = start("basic");
  finishLine();
  EXPECT_TRUE(shown(1));
  EXPECT_TRUE(lit(1));
  // Row 3: friend 2 comes on stage and speaks; the picture opens; a big font; a sound.
  p.buttonFlg |= 1;
  frames();
  EXPECT_TRUE(shown(1));
  EXPECT_TRUE(shown(2));
  EXPECT_TRUE(lit(2));
  EXPECT_FALSE(lit(1));
  EXPECT_TRUE(p.picture->visible());
  // The picture is centred on the picture clip's origin.
  frames(10);
  const auto box = p.pictureBmp->getBounds(env.main->stage());
  EXPECT_NEAR(box.x + box.width / 2, p.picture->x(), 1);
  EXPECT_GT(box.width, 0);
  EXPECT_TRUE(p.isSoundNG);
  frames();
  EXPECT_NE(p.messageText->htmlText().find("SIZE=\"36\""), std::string::npos)
      << p.messageText->htmlText();
  finishLine();
  EXPECT_NE(typed().find('\r'), std::string::npos) << "the @ breaks the line";
  // The row after a sound moves on silently; friend 3 replaces friend 2.
  clicked();
  p.buttonFlg |= 1;
  frames();
  EXPECT_FALSE(clicked());
  EXPECT_FALSE(p.isSoundNG);
  EXPECT_FALSE(shown(2));
  EXPECT_TRUE(shown(3));
  EXPECT_TRUE(p.useCharacter[3]);
  EXPECT_FALSE(p.useCharacter[2]);
  // A first play passes "epEnd".
  finishLine();
  p.buttonFlg |= 1;
  frames();
  EXPECT_EQ(p.scenarioIndex, 5);
  // A wait of 20 frames: hidden 20 frames, then shown, typing, every character in use lit.
  EXPECT_FALSE(p.window->visible());
  for (int i = 0; i < 19; ++i) frames();
  EXPECT_FALSE(p.window->visible());
  EXPECT_FALSE(lit(1));
  frames();
  EXPECT_TRUE(p.window->visible());
  EXPECT_TRUE(lit(1));
  EXPECT_TRUE(lit(3));
  EXPECT_FALSE(shown(2)) << "friend 2 is no longer in use";
  // Narration: frame 2, the box 560 px up, the picture 200 px down and closed.
  finishLine();
  const double boxY = p.conversation->y();
  const double picY = p.picture->y();
  p.buttonFlg |= 1;
  frames();
  EXPECT_EQ(p.waku->currentFrame(), 2);
  EXPECT_DOUBLE_EQ(p.conversation->y(), boxY - 560);
  EXPECT_DOUBLE_EQ(p.picture->y(), picY + 200);
  EXPECT_FALSE(p.picture->visible());
  EXPECT_FALSE(p.nameText->visible());
  EXPECT_FALSE(shown(1)) << "narationStart hides everyone";
  frames();
  EXPECT_NE(p.messageText->htmlText().find("SIZE=\"20\""), std::string::npos);
}

TEST_F(StoryPopTest, EndHoldsAndReplays) {
  struct Case {
    const char* tag;
    bool replay;
    int rowsToEnd;
    int hold;
  };
  // "basic" has five line rows; a replay stops at its "epEnd" row (the third).
  const Case cases[] = {
      {"basic", false, 5, 10}, {"basic", true, 2, 0}, {"main_tutorial", false, 1, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.replay ? " replay" : ""));
    auto& p = start(c.tag, c.replay);
    for (int i = 0; i < c.rowsToEnd; ++i) {
      EXPECT_FALSE(p.conversatinonEndFlg);
      for (int k = 0; k < 40; ++k) frames();
      p.buttonFlg |= 1;
      frames();
    }
    EXPECT_EQ(p.textStartFlg, 2);
    EXPECT_FALSE(p.window->visible());
    int waited = 0;
    while (!p.conversatinonEndFlg && waited < 100) {
      ++waited;
      frames();
    }
    EXPECT_EQ(waited, c.hold);
    EXPECT_TRUE(p.conversatinonEndFlg);
    pop->_delete();
    env.main->removeChild(pop.get());
    pop.reset();
  }
}

TEST_F(StoryPopTest, SkipEndsAtOnceAndALateFadeBringsNothingBack) {
  auto& p = start("white", true);
  finishLine();
  p.buttonFlg |= 1;
  frames();
  EXPECT_TRUE(p.isAnim);
  // Skip in the middle of the white-out.
  p.buttonFlg |= 2;
  frames();
  EXPECT_TRUE(p.conversatinonEndFlg);
  const int row = p.scenarioIndex;
  frames(80);
  EXPECT_EQ(p.scenarioIndex, row);
  EXPECT_FALSE(p.window->visible());
}

TEST_F(StoryPopTest, WhiteOutTimings) {
  auto& p = start("white");
  finishLine();
  // A first row's picture stays hidden.
  EXPECT_FALSE(p.picture->visible());
  clicked();
  p.buttonFlg |= 1;
  frames();
  EXPECT_TRUE(clicked());
  // Fading in over 20 frames: the window is gone, the white grows.
  EXPECT_EQ(p.messageStep, StoryPop::STEP_FADE);
  EXPECT_FALSE(p.window->visible());
  int in = 0;
  while (p.messageStep == StoryPop::STEP_FADE && in < 100) {
    ++in;
    frames();
  }
  // Twenty steps of the fader, whose end is called back on its next pass.
  EXPECT_EQ(in, 21);
  EXPECT_DOUBLE_EQ(p.whiteOut->alpha(), 1);
  EXPECT_FALSE(p.picture->visible()) << "hidden at full white";
  int hold = 0;
  while (p.messageStep == StoryPop::STEP_FADE_DELAY && hold < 100) {
    ++hold;
    frames();
  }
  EXPECT_EQ(hold, 30);
  int back = 0;
  while (p.messageStep == StoryPop::STEP_FADE && back < 100) {
    ++back;
    frames();
  }
  EXPECT_EQ(back, 11);
  EXPECT_FALSE(p.whiteOut->visible());
  EXPECT_FALSE(p.isAnim);
  EXPECT_EQ(p.row.message, "あと");
  // The tap after a white-out is silent; the one after clicks again.
  finishLine();
  clicked();
  p.buttonFlg |= 1;
  frames();
  EXPECT_FALSE(clicked());
}

TEST_F(StoryPopTest, TheEndingPutsItsBackgroundBehindTheWhite) {
  auto& p = start("ending");
  // Before the white-out "endingChar" does nothing.
  EXPECT_FALSE(p.endingBackGround);
  finishLine();
  p.buttonFlg |= 1;
  frames();
  frames(21 + 30);
  ASSERT_TRUE(p.endingBackGround);
  EXPECT_EQ(p.mc->getChildIndex(p.endingBackGround.get()) + 1,
            p.mc->getChildIndex(p.layerEnsyutsuDummy.get()));
  int fade = 0;
  while (p.messageStep == StoryPop::STEP_FADE && fade < 100) {
    ++fade;
    frames();
  }
  EXPECT_EQ(fade, 21);
  EXPECT_EQ(p.messageStep, StoryPop::STEP_FADE_AFTER_DELAY);
  int hold = 0;
  while (p.messageStep == StoryPop::STEP_FADE_AFTER_DELAY && hold < 100) {
    ++hold;
    frames();
  }
  EXPECT_EQ(hold, 20);
  EXPECT_EQ(p.row.message, "あと");
  EXPECT_DOUBLE_EQ(p.haikei->alpha(), 1);
  // After the white-out the row drives the background's character.
  EXPECT_EQ(p.endingBackGround->fuwan->currentFrame(),
            p.endingBackGround->fuwan->frameOfLabel("anim3"));
  EXPECT_TRUE(p.endingBackGround->fuwan->isPlaying());
}

TEST_F(StoryPopTest, ABadScriptEndsInsteadOfPlayingTheWrongLines) {
  // A tag the script lacks ends at once, so the owner's end action still runs.
  {
    auto& p = start("nothing_here");
    EXPECT_TRUE(p.conversatinonEndFlg);
    EXPECT_EQ(p.textStartFlg, 2);
    EXPECT_EQ(p.messageStep, 0);
    pop->_delete();
    env.main->removeChild(pop.get());
  }
  // A choice row is skipped (its number kept); the conversation goes on.
  {
    auto& p = start("choice");
    EXPECT_EQ(p.selectFlg, 3);
    EXPECT_EQ(p.row.message, "つぎ");
    EXPECT_FALSE(p.isAnim);
    frames();
    EXPECT_TRUE(p.window->visible());
    pop->_delete();
    env.main->removeChild(pop.get());
  }
  // A scenario without an end row ends at the next tag; one at the end of the script at its end.
  for (const char* tag : {"noend", "last"}) {
    SCOPED_TRACE(tag);
    auto& p = start(tag);
    EXPECT_EQ(p.row.charNo, std::string(tag) == "last" ? 0 : 1) << "speaker 9 reads as nobody";
    finishLine();
    p.buttonFlg |= 1;
    frames();
    EXPECT_EQ(p.textStartFlg, 2);
    EXPECT_EQ(p.messageStep, StoryPop::STEP_KAIWA_END);
    pop->_delete();
    env.main->removeChild(pop.get());
  }
  pop.reset();
}

TEST_F(StoryPopTest, SelectNineLeavesThroughTheWhiteOut) {
  auto& p = start("basic");
  finishLine();
  p.select(9);
  EXPECT_FALSE(p.window->visible());
  EXPECT_TRUE(p.whiteOut->visible());
  frames(21 + 30 + 11);
  EXPECT_FALSE(p.isAnim);
  EXPECT_EQ(p.scenarioIndex, 3) << "the fade back moves on";
}

}  // namespace

namespace {

// Each tag's setup, over the shipped script.
TEST_F(StoryPopTest, EachTagsSetup) {
  env.buildState();
  struct Case {
    const char* tag;
    bool replay;
    int facility;
    int friendInUse;  // 0: the main character only
    bool anyShown;
    bool music;
    bool skip;
  };
  const Case cases[] = {
      {"main_tutorial", false, 0, 2, false, false, false},
      {"cooking_start_story", false, 0, 4, true, true, false},
      {"uniform_story", false, 0, 3, true, true, false},
      {"miniGame_story", false, 0, 6, true, true, false},
      {"advertize_story", false, 0, 5, true, true, false},
      {"gacha_story", false, 0, 2, true, true, false},
      {"story_start1", false, 1, 6, false, false, false},
      {"story_start1", true, 1, 6, false, true, true},
      {"story_start4", false, 4, 5, true, true, false},
      {"story_start11", true, 11, 4, true, true, true},
      {"ending", false, 0, 0, true, true, false},
      {"ending", true, 0, 0, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.replay ? " replay" : ""));
    auto& p = start(c.tag, c.replay, c.facility);
    for (int n = 2; n <= 6; ++n) EXPECT_EQ(p.useCharacter[n], n == c.friendInUse) << n;
    bool any = false;
    for (int n = 1; n <= 6; ++n) any = any || shown(n);
    EXPECT_EQ(any, c.anyShown);
    EXPECT_EQ(p.isChangeBgm, c.music);
    EXPECT_EQ(p.skipButton->visible(), c.skip);
    // The opening's first play hands the first customer to its close.
    EXPECT_EQ(static_cast<bool>(p.callBackFunction),
              std::string(c.tag) == "story_start1" && !c.replay);
    // A facility story first played shows the cafe behind it.
    const bool clear =
        std::string(c.tag).rfind("story_start", 0) == 0 && c.facility > 1 && !c.replay;
    EXPECT_DOUBLE_EQ(p.haikei->alpha(), clear ? 0 : 1);
    pop->_delete();
    env.main->removeChild(pop.get());
    pop.reset();
  }
}

// The shipped stories the main character tells alone start with everyone hidden and never bring
// a friend on stage: the speaker still stands beside each of its lines.
TEST_F(StoryPopTest, AStoryToldByOneCharacterShowsItBesideItsLines) {
  env.buildState();
  for (const char* tag : {"main_tutorial", "cooking_end_story"}) {
    SCOPED_TRACE(tag);
    auto& p = start(tag);
    for (int line = 0; line < 3 && p.textStartFlg != 2; ++line) {
      frames();
      ASSERT_EQ(p.row.charNo, 1);
      EXPECT_TRUE(shown(1)) << "line " << line;
      EXPECT_TRUE(lit(1));
      for (int n = 2; n <= 6; ++n) EXPECT_FALSE(shown(n)) << n;
      finishLine();
      p.buttonFlg |= 1;
      frames();
    }
    pop->_delete();
    env.main->removeChild(pop.get());
    pop.reset();
  }
}

TEST(EndingMessage, FourLinesWithTheStoreLinkAndNoTrailingLineFeed) {
  const std::string m = game::EndingPop::endingMessage("トフィルー　～ぽかぽかカフェ日和だね！～",
                                                       "game.example", "zq-toffil");
  EXPECT_EQ(m,
            "トフィルー　～ぽかぽかカフェ日和だね！～\n"
            "アプリ→https://game.example/zq-toffil\n"
            "THANK YOU FOR PLAYING!\n"
            "#トフィルー #フワン #カフェフワ");
  // A host setting with its own scheme stands as it is.
  EXPECT_NE(game::EndingPop::endingMessage("a", "http://127.0.0.1:8123", "zq-x")
                .find("アプリ→http://127.0.0.1:8123/zq-x\n"),
            std::string::npos);
  EXPECT_EQ(game::EndingPop::cardText("名前"),
            "名前\nストーリーを最後までプレイしていただきありがとうございました！");
}

}  // namespace
