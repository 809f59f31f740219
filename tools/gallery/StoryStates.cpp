// The story player's states.
#include "tools/gallery/Gallery.h"

#include <iostream>
#include <string>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/pop/EndingPop.h"
#include "game/pop/StoryPop.h"
#include "runtime/assets/Library.h"

namespace gallery {

// The story player's effects over a small script of its own, played frame by frame as an owner
// plays it, and the ending card opening and open.
const char* const kGalleryScript =
    "タグ\tキャラNO\tキャラ名\tキャラ画像\tセリフ\t待ち時間\t写真\tフォント\t演出\r\n"
    "g\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "＋\t1\tフワン\t1\tいらっしゃいませ！\t＋\t＋\t＋\t＋\r\n"
    "＋\t2\tコッベル\t2\t今日の$おすすめ$は@$おすすめ$ケーキです\t＋\topen2\tbig\t＋\r\n"
    "＋\t101\tナレーション\t0\tそのころ、カフェの外では……\t＋\t＋\tsmall\tnarationStart\r\n"
    "＋\t1\tフワン\t4\tあっ、お客さん！\t＋\tclose\t＋\tnarationEnd,openTutorialFinger2\r\n"
    "＋\t0\t＋\t0\t＋\t＋\t＋\t＋\twhiteOut\r\n"
    "＋\t1\tフワン\t1\tおしまい\t＋\t＋\t＋\t＋\r\n"
    "end\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "ending\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n"
    "＋\t0\t＋\t0\t＋\t＋\t＋\t＋\twhiteOut\r\n"
    "＋\t1\tフワン\t1\tありがとう！\t＋\t＋\t＋\tendingChar2\r\n"
    "end\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋\r\n";

void renderStory(Gallery& g) {
  auto show = [&](rt::DisplayObject& o, const std::string& name, const std::string& what) {
    g.shoot(o, {"story", "story.json", "story states", name, what});
  };
  try {
    // These tables hold just the small script above, so the tags "g" and "ending" are found there
    // and not in the shipped scenario.
    auto tables = std::make_shared<game::Tables>();
    tables->setTextData("scenarioData.txt", kGalleryScript);
    // The tables are set before _start() is given the tag to play. The player stays on the stage
    // until done() takes it off, so each play() needs a matching done().
    auto play = [&](const std::string& tag, bool replay) {
      auto pop = game::StoryPop::create(replay);
      pop->dataTables = tables;
      g.driver.stage().addChild(pop);
      pop->_start(nullptr, tag);
      return pop;
    };
    // Frames of the owner: the player's frame, with the line typed out.
    auto step = [&](game::StoryPop& pop, int frames) {
      // Advancing the stage does not stand in for the owner's call: play_loop() has to follow each
      // frame, one for one.
      for (int i = 0; i < frames; ++i) {
        g.driver.advanceFrames(1);
        pop.play_loop();
      }
    };
    // The first 40 frames let the current line finish before nextTalk(), and the last 40 let the
    // new one type out for its picture.
    auto next = [&](game::StoryPop& pop) {
      step(pop, 40);
      pop.nextTalk();
      step(pop, 40);
    };
    // The caller's shared pointer keeps the player alive through both calls, even after the stage
    // lets go of it.
    auto done = [&](const std::shared_ptr<game::StoryPop>& pop) {
      pop->_delete();
      g.driver.stage().removeChild(pop.get());
    };
    auto pop = play("g", false);
    step(*pop, 40);
    show(*pop, "StoryPop@line", "a line typed out, the speaker lit, the next mark");
    next(*pop);
    // The picture as the bitmap cache would give it (the gallery runs without one).
    if (auto& bmp = pop->pictureBmp) {
      // The bitmap matches the script's "open2". It is set before the offsets because they come
      // from its size: a picture 400 wide gets x -200, which centres it on its parent's origin.
      bmp->setBitmapData(rt::Library::instance().bitmap("storyImage2"));
      bmp->setX(-bmp->width() / 2);
      bmp->setY(-bmp->height() / 2);
    }
    show(*pop, "StoryPop@friend-picture-highlight",
         "a friend speaks, a picture, pink words, big font");
    next(*pop);
    show(*pop, "StoryPop@narration", "narration: its frame, raised, characters hidden");
    next(*pop);
    show(*pop, "StoryPop@pointer", "narration ended, the tutorial pointer shown");
    // next() is not used here, since its closing 40 frames would run past the fade. Pictures are
    // taken 10 and 30 frames after nextTalk() instead.
    step(*pop, 40);
    pop->nextTalk();
    step(*pop, 10);
    show(*pop, "StoryPop@whiteOut-fading", "the white-out fading in");
    step(*pop, 20);
    show(*pop, "StoryPop@whiteOut-full", "the white-out at full white");
    done(pop);

    pop = play("ending", false);
    // No nextTalk() is needed: this story begins with a white-out row, and frames alone carry it
    // on. The pictures fall at frame 61 and, 60 later, at frame 121.
    step(*pop, 21 + 30 + 10);
    show(*pop, "StoryPop@ending-background", "the ending background fading in behind the white");
    step(*pop, 60);
    show(*pop, "StoryPop@ending-character", "after the white-out the background's character moves");
    done(pop);

    pop = play("g", true);
    step(*pop, 40);
    show(*pop, "StoryPop@replay-skip", "a replay with its skip button");
    done(pop);

    // A story of the shipped script in which only the main character speaks.
    auto shipped = gameMain();
    // Built by hand because play() would attach the gallery's own script; this tag belongs to the
    // shipped tables.
    pop = game::StoryPop::create(false);
    pop->dataTables = shipped->dataTables;
    g.driver.stage().addChild(pop);
    pop->_start(nullptr, "cooking_end_story");
    step(*pop, 60);
    show(*pop, "StoryPop@one-speaker", "the cooking end story: the main character alone speaks");
    done(pop);

    auto card = game::EndingPop::create();
    g.driver.stage().addChild(card);
    card->_start();
    // The card is moved by the stage alone, with no play_loop(). The second picture comes at frame
    // 52, counted from its start.
    g.driver.advanceFrames(12);
    show(*card, "EndingPop@opening", "the card opening, no buttons yet");
    g.driver.advanceFrames(40);
    show(*card, "EndingPop@opened", "the card open with its close and share buttons");
    card->_delete();
    g.driver.stage().removeChild(card.get());
  } catch (const std::exception& e) {
    // A failure skips the remaining story pictures and counts once, whichever step threw.
    std::cerr << "toffil-gallery: story pictures: " << e.what() << "\n";
    ++g.failed;
  }
}

}  // namespace gallery
