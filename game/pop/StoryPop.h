#pragma once
// The story player (library symbol "StoryPop"): plays one scenario of the story script row by
// row — the main character and at most one friend on stage, a conversation window that types
// each line, a picture, white-outs, narration passages and the tutorial pointer.
//
// How an owner uses it: create it with the replay flag, insert it below its popup marker, call
// _start(caller, tag[, facility]), then every frame play_loop(); bit 1 of buttonFlg (a tap on the
// window) goes to nextTalk(), bit 2 (skip) to kyoseiConverSationEnd(); clear the bits; when
// conversatinonEndFlg is raised, act on the end (close it, open what follows) and lower the flag;
// once closed, _delete() and remove it. The player itself holds no game rule.
//
// The caller is held weakly: a scene that is gone is simply not called.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/pop/BasePop.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"

namespace corvalt {
class Fade;
}

namespace game {

class EndingBackGround;
class Tables;
class TextWrite;

// What a story asks of the scene that plays it. Each call is made only by the scenarios that
// need it, so a scene offers only what its scenarios use; the defaults do nothing.
class StoryPopCaller {
 public:
  virtual ~StoryPopCaller() = default;
  // Opens the how-to-play pages of a tag as a tutorial; their close must call the story's
  // continueConversation(). False when the scene has no pages to show (the story goes on).
  virtual bool storyShowHowToPlay(const std::string& /*tag*/) { return false; }
  // Lifts the scene's header above the story and puts it back.
  virtual void storyHeaderStart() {}
  virtual void storyHeaderEnd() {}
  // What the pointer of the lifted header points at (the coin display the tutorial talks
  // about); none leaves the pointer at its fixed place.
  virtual std::shared_ptr<rt::DisplayObject> storyPointerTarget() { return nullptr; }
  // The close callback of the first play of the opening: the first customer walks in.
  virtual void storyFirstCustomer() {}
};

class StoryPop : public BasePop {
 public:
  static constexpr std::int32_t STEP_FADE = 50;
  static constexpr std::int32_t STEP_FADE_DELAY = 51;
  // Between the pointed-at display and the tip of the pointer under it.
  static constexpr double POINTER_GAP = 6;
  static constexpr std::int32_t STEP_FADE_AFTER_DELAY = 52;
  static constexpr std::int32_t STEP_KAIWA_END = 100;
  // Speakers beside the six character types.
  static constexpr std::int32_t SPEAKER_NARRATION = 101;
  static constexpr std::int32_t SPEAKER_ALL = 1000;
  // Lightness of characters that do not speak.
  static constexpr double DARK = -0.42;
  static constexpr double NARRATION_WINDOW_RISE = 560;
  static constexpr double NARRATION_PICTURE_DROP = 200;
  static constexpr std::int32_t FONT_BIG = 36;
  static constexpr std::int32_t FONT_SMALL = 20;
  StoryPop();
  // isBackNumber: a replay (from the episode list, and the cooking scene's closing story).
  static std::shared_ptr<StoryPop> create(bool isBackNumber = false);

  void _start(const std::shared_ptr<StoryPopCaller>& caller, const std::string& tag,
              std::int32_t facilityNo = 0);
  void play_loop();
  void nextTalk();
  void kyoseiNextTalk();
  void continueConversation();
  void kyoseiConverSationEnd();
  // A choice: n other than 9 resumes the conversation, 9 leaves it through a white-out.
  void select(std::int32_t n);
  void pictureVisible(const std::string& suffix, bool delayed = false);
  void pictureInvisible();
  void updateUseFriends(std::int32_t charType);
  void changeFriendsVisible(std::int32_t speaker);
  // Shows the character whose line is on screen, when it is on stage (in use).
  void showSpeaker();
  void changeAllCharacterVisible(bool visible);
  void startCharAnim();
  void changeStoryBgm();
  void setConversationInfo(std::int32_t row);
  void closeCommon(bool isSE = true) override;
  void frameEnd() override;
  void _delete() override;

  bool isBackNumber() const { return isBackNumber_; }

  // The current row as read. "＋" reads as 0 in the number cells.
  struct Row {
    std::string tag;
    std::int32_t charNo = 0;
    std::string name;
    std::int32_t image = 0;
    std::string message;
    std::int32_t wait = 0;
    std::string picture;
    std::string font;
    std::string effect;
  };
  // Reads a row's nine cells from the cells as stored; a speaker outside those allowed reads as
  // nobody (logged).
  static Row readRow(const std::array<std::string, 9>& cells);
  // The effects cell split by the command table: each word found is taken out in order, and the
  // text left after a numbered command is its number; what is left at the end the sound.
  struct Effects {
    bool whiteOut = false;
    bool howToPlayPop = false;
    bool epEnd = false;
    bool narationEnd = false;
    bool narationStart = false;
    // The numbered commands; `number` is the text left after the word.
    bool openTutorialFinger = false;
    bool closeTutorialFinger = false;
    bool endingChar = false;
    std::int32_t number = 0;
    // Set when the cell still holds "se_": the rest of the cell.
    std::string sound;
  };
  static Effects readEffects(std::string cell);
  // Font size for a font cell: 36, 20 or the window's own size.
  static std::int32_t fontSizeOf(const std::string& cell, std::int32_t ownSize);
  // The "$" spans of a line and the line without its marks. An unpaired "$" is dropped.
  struct Highlight {
    std::vector<std::string> words;
    std::string text;
  };
  static Highlight readHighlights(const std::string& line);

  // The script's tables: the application's, unless an owner without one hands its own.
  std::shared_ptr<Tables> dataTables;
  std::string playScenarioTag;
  std::int32_t facilityNo = 0;
  std::int32_t scenarioIndex = 0;
  Row row;
  std::int32_t messageStep = 0;
  std::int32_t frameCnt = 0;
  double endDelay = 0;
  // 0 not started, 1 started, 2 the conversation is over.
  std::int32_t textStartFlg = 0;
  std::int32_t startDelay = 0;
  std::int32_t startDelayCnt = 0;
  bool isAnim = false;
  bool isSoundNG = false;
  bool isChangeBgm = false;
  bool conversatinonEndFlg = false;
  std::int32_t selectFlg = 0;
  // Slots 1 to 6 (slot 0 unused) and their in-use marks.
  std::array<std::shared_ptr<rt::MovieClip>, 7> characters;
  std::array<bool, 7> useCharacter{};

  std::shared_ptr<EndingBackGround> endingBackGround;
  std::shared_ptr<rt::MovieClip> haikei;
  std::shared_ptr<rt::DisplayObjectContainer> listHeader;
  std::shared_ptr<rt::MovieClip> tutorialFinger;
  std::shared_ptr<rt::MovieClip> window;
  std::shared_ptr<rt::DisplayObjectContainer> hitAreaMC;
  std::shared_ptr<rt::DisplayObjectContainer> conversation;
  std::shared_ptr<rt::TextField> messageText;
  std::shared_ptr<rt::TextField> nameText;
  std::shared_ptr<rt::MovieClip> nextOKImage;
  std::shared_ptr<rt::MovieClip> waku;
  std::shared_ptr<rt::DisplayObjectContainer> skipButton;
  std::shared_ptr<rt::MovieClip> picture;
  std::shared_ptr<rt::DisplayObject> layerEnsyutsuDummy;
  std::shared_ptr<rt::DisplayObject> whiteOut;
  std::shared_ptr<rt::DisplayObject> shadow;
  std::shared_ptr<rt::Bitmap> pictureBmp;
  std::shared_ptr<TextWrite> textWrite;

 private:
  void prepareRow();
  // Reads the next row and prepares it, or ends at an end row; click plays "se_button" unless
  // the click is muted.
  void moveOn(bool click);
  bool isEndRow() const;
  void conversationEnd();
  void startWhiteOut();
  void onWhiteFull();
  void setWindowTappable(bool on);
  void hideNextMark();
  void characterVisible(std::int32_t slot, bool on);

  bool isBackNumber_ = false;
  std::weak_ptr<StoryPopCaller> caller;
  std::shared_ptr<corvalt::Fade> fade;
  double conversationY = 0;
  double pictureY = 0;
  std::int32_t defFontSize = 0;
};

}  // namespace game
