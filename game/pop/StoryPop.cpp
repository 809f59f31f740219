/*
 * Plays one scenario of the story script as a popup: each script row is read into typed fields,
 * then turned into stage changes, sound and a line of typed text. _start() picks the scenario and
 * prepares its first row; after that play_loop() runs the typing, the waits and the white-out,
 * while taps go through nextTalk() to moveOn(), which loads the next row or ends the conversation.
 * Three shared fields steer this: textStartFlg for the state of the text, isAnim to hold the
 * window back, and messageStep for the running timer or fade. _start() has to come before
 * play_loop(), and _delete() last.
 */
#include "game/pop/StoryPop.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/character/CharacterBase.h"
#include "game/clips/story/EndingBackGround.h"
#include "game/common/MyUtil.h"
#include "game/common/TextWrite.h"
#include "game/corvalt/core/Log.h"
#include "game/corvalt/pop/TutorialPointer.h"
#include "game/corvalt/utility/Fade.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ButtonManager.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/value/Language.h"

namespace game {

namespace {

const char* const LOG_NAME = "StoryPop";

void warn(const std::string& text) { corvalt::Log::logWarning(std::string(LOG_NAME), text); }

// Takes the first occurrence of word out of text; false when there is none.
bool takeOut(std::string& text, const std::string& word) {
  const auto at = text.find(word);
  if (at == std::string::npos) return false;
  text.erase(at, word.size());
  return true;
}

bool has(const std::string& text, const std::string& word) {
  return text.find(word) != std::string::npos;
}

std::int32_t numberOf(const std::string& cell) { return rt::toInt32(rt::toNumber(cell)); }

// The slots are the library's character places; each is a staff actor once bound.
CharacterBase* actor(const std::shared_ptr<rt::MovieClip>& clip) {
  return dynamic_cast<CharacterBase*>(clip.get());
}

void actorStart(const std::shared_ptr<rt::MovieClip>& clip, std::int32_t type) {
  if (auto* c = actor(clip)) {
    c->_start(type);
    c->setIsFuwafuwaAnimUse(false);
  }
}

// The face number doubles as the pose number: with pose set, the same value selects the story
// animation too. Without it the body animation is left alone, as onWhiteFull() wants before it
// starts the idle one.
void actorFace(const std::shared_ptr<rt::MovieClip>& clip, std::int32_t face, bool pose) {
  if (auto* c = actor(clip)) {
    c->changeFaceDisp(face);
    if (pose) c->changeStoryAnim(face);
  }
}

void actorIdle(const std::shared_ptr<rt::MovieClip>& clip) {
  if (auto* c = actor(clip)) c->startTalkTaiki();
}

void actorLoop(const std::shared_ptr<rt::MovieClip>& clip) {
  if (auto* c = actor(clip)) c->play_loop();
}

void actorFaceRight(const std::shared_ptr<rt::MovieClip>& clip) {
  if (auto* c = actor(clip)) c->setDirection(2);
}

void actorDelete(const std::shared_ptr<rt::MovieClip>& clip) {
  if (auto* c = actor(clip)) c->_delete();
}

}  // namespace

StoryPop::StoryPop() {
  setupFrames(6, 10);
  if (main) dataTables = main->dataTables;
  haikei = find<rt::MovieClip>("haikei");
  listHeader = find<rt::DisplayObjectContainer>("listHeader");
  tutorialFinger = find<rt::MovieClip>("tutorialFinger");
  window = find<rt::MovieClip>("mc_dialog.window");
  hitAreaMC = find<rt::DisplayObjectContainer>("mc_dialog.window.hitAreaMC");
  conversation = find<rt::DisplayObjectContainer>("mc_dialog.window.conversation");
  messageText = find<rt::TextField>("mc_dialog.window.conversation.messageText");
  nameText = find<rt::TextField>("mc_dialog.window.conversation.nameText");
  nextOKImage = find<rt::MovieClip>("mc_dialog.window.conversation.nextOKImage");
  waku = find<rt::MovieClip>("mc_dialog.window.conversation.waku");
  skipButton = find<rt::DisplayObjectContainer>("mc_dialog.skipButton");
  picture = find<rt::MovieClip>("mc_dialog.picture");
  layerEnsyutsuDummy = find<rt::DisplayObject>("mc_dialog.layerEnsyutsuDummy");
  whiteOut = find<rt::DisplayObject>("mc_dialog.whiteOut");
  shadow = find<rt::DisplayObject>("mc_dialog.shadow");

  // Input is only recorded here, one bit per source; the owner acts on it and clears it. Because
  // the bits are ORed, a tap and a skip that arrive before the owner looks are both kept (1 | 2 =
  // 3).
  if (main && main->myClickManager && hitAreaMC) {
    main->myClickManager->addEventListener(hitAreaMC, [this](rt::MouseEvent&) { buttonFlg |= 1; });
    main->myClickManager->setDownMeido(hitAreaMC, 0);
  }
  if (main && main->buttonManager && skipButton)
    main->buttonManager->addEventListenerDownUp(skipButton,
                                                [this](rt::MouseEvent&) { buttonFlg |= 2; });
  registerButtons({hitAreaMC, skipButton});
  fade = std::make_shared<corvalt::Fade>(false);

  // The resting heights are kept because prepareRow() computes each row's position from them.
  // Offsetting the current position instead would let the narration shift add up from row to row.
  if (conversation) conversationY = conversation->y();
  if (messageText) defFontSize = rt::toInt32(messageText->defaultTextFormat().size.value_or(24));
  if (picture) {
    pictureY = picture->y();
    // Whatever the library put in the holder is replaced by one empty bitmap, which
    // pictureVisible() fills again for each picture.
    if (auto holder = picture->find<rt::DisplayObjectContainer>("mc._in")) {
      holder->removeChildren();
      pictureBmp = std::static_pointer_cast<rt::Bitmap>(holder->addChild(rt::make<rt::Bitmap>()));
    }
  }
  for (const auto& o :
       {std::static_pointer_cast<rt::DisplayObject>(skipButton), layerEnsyutsuDummy, whiteOut,
        shadow, std::static_pointer_cast<rt::DisplayObject>(tutorialFinger)})
    if (o) o->setVisible(false);
  // Text and decoration lie inside or over the window; with the mouse left enabled they could take
  // the tap meant for hitAreaMC.
  if (messageText) messageText->setMouseEnabled(false);
  for (const auto& c : {std::static_pointer_cast<rt::DisplayObjectContainer>(picture), listHeader,
                        std::static_pointer_cast<rt::DisplayObjectContainer>(tutorialFinger)})
    corvalt::McUtil::disableTap(c);
  for (const auto& o : {layerEnsyutsuDummy, shadow})
    if (auto* io = dynamic_cast<rt::InteractiveObject*>(o.get())) io->setMouseEnabled(false);
}

std::shared_ptr<StoryPop> StoryPop::create(bool isBackNumber) {
  auto pop = rt::Library::instance().create<StoryPop>("StoryPop");
  // The flag is set after construction, so the constructor can't depend on it; _start() is the
  // first to read it.
  pop->isBackNumber_ = isBackNumber;
  return pop;
}

// ---------------------------------------------------------------------------------------------
// Reading rows

StoryPop::Row StoryPop::readRow(const std::array<std::string, 9>& c) {
  Row r;
  r.tag = c[0];
  r.charNo = numberOf(c[1]);
  r.name = c[2];
  r.image = numberOf(c[3]);
  r.message = Pro::kaigyo_henkan(c[4]);
  r.wait = numberOf(c[5]);
  r.picture = c[6];
  r.font = c[7];
  r.effect = c[8];
  // Rows may name nobody (0), one of the six slots, the narration (101) or everyone (1000). A 7,
  // for example, is logged and becomes 0, so no later step meets a slot number outside the array.
  const bool allowed =
      (r.charNo >= 0 && r.charNo <= 6) || r.charNo == SPEAKER_NARRATION || r.charNo == SPEAKER_ALL;
  if (!allowed) {
    warn("readRow() @ speaker " + std::to_string(r.charNo) + " has no place; read as nobody");
    r.charNo = 0;
  }
  return r;
}

StoryPop::Effects StoryPop::readEffects(std::string cell) {
  Effects e;
  // Commas go first, so "narationEnd,se_x" becomes "narationEndse_x"; taking out the command then
  // leaves "se_x" as the sound name.
  cell = corvalt::Str::replaceAll(cell, ",", "");
  // These two commands stand alone: the function returns at once and any others in the cell are
  // ignored, matching prepareRow(), which leaves the row at them as well.
  if (takeOut(cell, "whiteOut")) {
    e.whiteOut = true;
    return e;
  }
  if (takeOut(cell, "howToPlayPop")) {
    e.howToPlayPop = true;
    return e;
  }
  e.epEnd = takeOut(cell, "epEnd");
  e.narationEnd = takeOut(cell, "narationEnd");
  e.narationStart = takeOut(cell, "narationStart");
  // The number is read from whatever text is left, so "openTutorialFinger1" leaves "1" and gives
  // 1. The plain commands have to be taken out before this point, or their letters would be part
  // of the number. All numbered commands share the one number field.
  if (takeOut(cell, "openTutorialFinger")) {
    e.openTutorialFinger = true;
    e.number = numberOf(cell);
  } else if (takeOut(cell, "closeTutorialFinger")) {
    e.closeTutorialFinger = true;
    e.number = numberOf(cell);
  }
  if (takeOut(cell, "endingChar")) {
    e.endingChar = true;
    e.number = numberOf(cell);
  }
  // Tested last, when the known words are gone, since the entire remainder is used as the sound
  // name.
  if (has(cell, "se_")) e.sound = cell;
  return e;
}

std::int32_t StoryPop::fontSizeOf(const std::string& cell, std::int32_t ownSize) {
  const std::string c = corvalt::Str::replaceAll(cell, ",", "");
  if (has(c, "big")) return FONT_BIG;
  if (has(c, "small")) return FONT_SMALL;
  return ownSize;
}

// Marks are paired from left to right. In "Tap $coin$ now" they sit at 4 and 9, so the word is the
// 4 characters from index 5, "coin", and the text becomes "Tap coin now". An empty pair "$$" adds
// no word. Going byte by byte suits UTF-8, where no multi-byte character contains the byte of "$".
StoryPop::Highlight StoryPop::readHighlights(const std::string& line) {
  Highlight h;
  std::size_t open = std::string::npos;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '$') continue;
    if (open == std::string::npos) {
      open = i;
    } else {
      const std::string word = line.substr(open + 1, i - open - 1);
      if (!word.empty()) h.words.push_back(word);
      open = std::string::npos;
    }
  }
  h.text = corvalt::Str::replaceAll(line, "$", "");
  return h;
}

void StoryPop::setConversationInfo(std::int32_t no) {
  std::array<std::string, 9> cells;
  // Without tables the cells stay empty, and the empty tag makes isEndRow() end the conversation.
  if (dataTables)
    for (std::int32_t i = 0; i < 9; ++i) cells[i] = dataTables->getScenarioData(no, i);
  row = readRow(cells);
}

bool StoryPop::isEndRow() const {
  if (row.tag == "end") return true;
  // Bounds the walk through the script: past the last allowed row, or at a row without a tag, the
  // scenario counts as over.
  if (scenarioIndex > ConstantTag::SCENARIO_ROW_MAX || row.tag.empty()) {
    warn("isEndRow() @ \"" + playScenarioTag + "\" runs past the script without an end row");
    return true;
  }
  // Inside a scenario a row carries "＋" or a select tag. Any other tag is taken as the start of
  // something else, so the conversation stops before playing lines that don't belong to it.
  if (row.tag != "＋" && !has(row.tag, "select")) {
    warn("isEndRow() @ \"" + playScenarioTag + "\" runs into \"" + row.tag +
         "\" without an end row");
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Start

void StoryPop::_start(const std::shared_ptr<StoryPopCaller>& callerScene, const std::string& tag,
                      std::int32_t facility) {
  caller = callerScene;
  facilityNo = facility;
  openCommon(false);
  for (std::int32_t n = 1; n <= 6; ++n) {
    auto& c = characters[n];
    c = mc ? mc->find<rt::MovieClip>("character" + std::to_string(n)) : nullptr;
    if (!c) continue;
    actorStart(c, n);
    c->setVisible(false);
    corvalt::McUtil::disableTap(c);
    MyUtil::meidoChange(*c, DARK);
  }
  useCharacter.fill(false);
  useCharacter[1] = true;
  // The writer has to exist before the first row is prepared further down, because prepareRow()
  // hands it the text and may start it at once.
  if (messageText) {
    textWrite = std::make_shared<TextWrite>(messageText);
    textWrite->setWriteSpeed(1);
    textWrite->clearText();
  }
  actorFaceRight(characters[1]);
  characterVisible(1, true);

  playScenarioTag = tag;
  const std::int32_t start = dataTables ? dataTables->getScenarioStartIndex(tag) : 0;
  // A tag the script lacks would otherwise play the script's first lines.
  const bool missing = start <= 0;
  startDelay = 0;
  if (missing) {
    warn("_start() @ the script has no scenario \"" + tag + "\"");
  } else {
    // The row at the start index carries the scenario's tag and is not played; with a start of 40
    // the first line is row 41.
    scenarioIndex = start + 1;
    setConversationInfo(scenarioIndex);
    if (isEndRow())
      conversationEnd();
    else
      prepareRow();
  }
  // prepareRow() has run by now, but the window stays hidden until play_loop() shows it.
  if (window) window->setVisible(false);
  pictureInvisible();

  const bool replay = isBackNumber_;
  const std::string& start1 = ConstantTag::SCENARIO_STORY_FACILITY_1;
  const std::string& prefix = ConstantTag::SCENARIO_STORY_START;
  // The first row is already prepared here, so these branches have the last word on who is on
  // stage. Where everyone is hidden, updateUseFriends() comes first because it shows the
  // characters it marks; showSpeaker() later brings them back one line at a time. Exact tags are
  // tested before the prefix, so a tag that also begins with the prefix keeps its own branch.
  if (tag == ConstantTag::SCENARIO_MAIN_TUTORIAL) {
    updateUseFriends(2);
    changeAllCharacterVisible(false);
  } else if (tag == ConstantTag::SCENARIO_COOKING_START_TUTORIAL) {
    updateUseFriends(4);
    changeStoryBgm();
  } else if (tag == ConstantTag::SCENARIO_COOKING_END_STORY) {
    changeAllCharacterVisible(false);
    changeStoryBgm();
  } else if (tag == ConstantTag::SCENARIO_UNIFORM_TUTORIAL) {
    updateUseFriends(3);
    changeStoryBgm();
  } else if (tag == ConstantTag::SCENARIO_MINIGAME_STORY) {
    updateUseFriends(6);
    changeStoryBgm();
  } else if (tag == ConstantTag::SCENARIO_ADVERTIZE_TUTORIAL) {
    updateUseFriends(5);
    changeStoryBgm();
  } else if (tag == ConstantTag::SCENARIO_GACHA_TUTORIAL) {
    updateUseFriends(2);
    changeStoryBgm();
  } else if (tag == start1) {
    updateUseFriends(6);
    changeAllCharacterVisible(false);
    if (replay) {
      changeStoryBgm();
      if (skipButton) skipButton->setVisible(true);
    } else {
      // The callback holds the scene weakly, so the popup doesn't keep it alive; if it is gone by
      // then, nothing is called.
      std::weak_ptr<StoryPopCaller> weak = caller;
      setCallBackFunction([weak] {
        if (auto c = weak.lock()) c->storyFirstCustomer();
      });
    }
  } else if (tag == ConstantTag::SCENARIO_ENDING) {
    updateUseFriends(1);
    changeStoryBgm();
    if (replay && skipButton) skipButton->setVisible(true);
  } else if (tag.rfind(prefix, 0) == 0) {
    // The table is indexed by facility number. Number 0 and numbers past the end fall back to
    // character 1, which leaves the main character alone on stage.
    const auto& friends = ConstantTag::STORY_CHARACTER_VEC;
    std::int32_t friendNo = 1;
    if (facilityNo >= 1 && facilityNo < static_cast<std::int32_t>(friends.size()))
      friendNo = friends[static_cast<std::size_t>(facilityNo)];
    else
      warn("_start() @ facility " + std::to_string(facilityNo) + " has no story friend");
    updateUseFriends(friendNo);
    changeStoryBgm();
    if (replay && skipButton) skipButton->setVisible(true);
    // On a first play the background starts transparent; a row with narationEnd, or the end of the
    // ending's white-out, sets it back to 1.
    if (!replay && haikei) haikei->setAlpha(0);
  }
  for (std::int32_t n = 1; n <= 6; ++n)
    if (useCharacter[n]) actorIdle(characters[n]);

  if (missing) {
    // As a replay ends: at once, so the owner's end action still runs.
    conversationEnd();
    // On a first play conversationEnd() has just set up its closing delay; these two lines replace
    // it, so the end is reported without waiting.
    messageStep = 0;
    conversatinonEndFlg = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Rows

void StoryPop::prepareRow() {
  row.font = corvalt::Str::replaceAll(row.font, ",", "");
  row.effect = corvalt::Str::replaceAll(row.effect, ",", "");

  // A tag such as "select2" leaves 2 in selectFlg, then the row is passed over without a click
  // sound. moveOn() calls back into this method, so choice rows in a row are skipped one after
  // another.
  if (has(row.tag, "select")) {
    // Nothing offers a choice yet: a choice row would leave the window waiting for ever.
    std::string no = row.tag;
    takeOut(no, "select");
    selectFlg = numberOf(no);
    warn("prepareRow() @ choice row " + std::to_string(scenarioIndex) + " of \"" + playScenarioTag +
         "\" skipped");
    moveOn(false);
    return;
  }

  const Effects e = readEffects(row.effect);
  // The row shows no text of its own: the conversation goes on from the fade's callbacks.
  if (e.whiteOut) {
    startWhiteOut();
    return;
  }
  if (e.howToPlayPop) {
    if (window) window->setVisible(false);
    hideNextMark();
    // Keeps play_loop() from showing the window again while the pages are open. It is set before
    // the scene is asked, and taken back when there are no pages, or the story would stand still.
    isAnim = true;
    std::string tag;
    if (playScenarioTag == ConstantTag::SCENARIO_COOKING_START_TUTORIAL)
      tag = "how_to_play_cooking";
    else if (playScenarioTag == ConstantTag::SCENARIO_GACHA_TUTORIAL)
      tag = "how_to_play_main";
    auto c = caller.lock();
    if (tag.empty() || !c || !c->storyShowHowToPlay(tag)) {
      warn("prepareRow() @ no how-to-play pages for \"" + playScenarioTag + "\"");
      isAnim = false;
      moveOn(false);
    }
    return;
  }

  const bool narration = row.charNo == SPEAKER_NARRATION;
  if (waku) waku->gotoAndStop(narration ? 2 : 1);
  if (conversation)
    conversation->setY(narration && playScenarioTag != ConstantTag::SCENARIO_COOKING_START_TUTORIAL
                           ? conversationY - NARRATION_WINDOW_RISE
                           : conversationY);
  if (picture) picture->setY(narration ? pictureY + NARRATION_PICTURE_DROP : pictureY);

  // A speaker who isn't on stage yet replaces the current friend: with 3 in use and a line for 5,
  // slot 3 is unmarked and slot 5 marked, while slot 1 stays as it is.
  if (row.charNo >= 2 && row.charNo <= 6) {
    if (!useCharacter[row.charNo]) updateUseFriends(row.charNo);
    changeFriendsVisible(row.charNo);
  }

  if (textWrite) {
    textWrite->clearText();
    textWrite->setWriteSpeed(1);
    textWrite->setFontSize(fontSizeOf(row.font, defFontSize));
    const Highlight h = readHighlights(row.message);
    // The words to colour are given before the text they belong to, and cleared afterwards so that
    // they don't carry over to the next row.
    for (const auto& w : h.words) textWrite->setColor(w, ConstantTag::COLOR_CODE_PINK);
    textWrite->addText(h.text);
    textWrite->clearColor();
  }

  if (nameText) {
    // Image 0 hides the name field altogether; a narrator's name with an image leaves the field
    // visible but blank.
    nameText->setVisible(row.image > 0);
    if (row.image > 0) nameText->setText(row.name == "ナレーション" ? "" : row.name);
  }

  // Ends a replay at this point. A first play ignores the command and goes on to the rows that
  // follow.
  if (e.epEnd && isBackNumber_) {
    if (window) window->setVisible(false);
    conversationEnd();
    return;
  }
  if (e.narationEnd) {
    if (haikei) haikei->setAlpha(1);
    changeAllCharacterVisible(true);
    hideNextMark();
  }
  if (e.narationStart) changeAllCharacterVisible(false);
  if (e.openTutorialFinger) {
    if (tutorialFinger) {
      if (e.number == 1) {
        tutorialFinger->setX(462);
        // This fixed place stands when the scene offers no target or the target isn't on the
        // stage. The header is lifted before the target is asked for, so the position is measured
        // where the display ends up.
        tutorialFinger->setY(120 - (main ? main->adjY : 0));
        if (auto c = caller.lock()) {
          c->storyHeaderStart();
          // The pointer stands under the display it is about, wherever the header put it.
          if (auto target = c->storyPointerTarget();
              target && target->stage() && tutorialFinger->parent()) {
            const auto at = corvalt::pointerBelow(*target, *tutorialFinger->parent());
            tutorialFinger->setX(at.x);
            tutorialFinger->setY(at.y + POINTER_GAP);
          }
        }
      }
      tutorialFinger->setVisible(true);
      tutorialFinger->gotoAndPlay(3);
    }
  } else if (e.closeTutorialFinger) {
    // The header goes back under the same number, 1, that lifted it; other numbers touch just the
    // pointer.
    if (e.number == 1)
      if (auto c = caller.lock()) c->storyHeaderEnd();
    if (tutorialFinger) {
      tutorialFinger->gotoAndPlay("close");
      tutorialFinger->setX(1000);
      tutorialFinger->setVisible(false);
    }
  }
  if (e.endingChar && endingBackGround) endingBackGround->changeFuwan(e.number);
  if (!e.sound.empty()) {
    // The row has a sound of its own, so the click that leaves it plays no button sound.
    isSoundNG = true;
    if (main && main->soundMaster) main->soundMaster->playSE(e.sound);
  }

  // The wait counts calls of play_loop(). Until it runs out, the text is loaded but not started,
  // and nextTalk() ignores taps.
  if (row.wait > 0) {
    startDelay = row.wait;
    startDelayCnt = 0;
    if (window) window->setVisible(false);
    hideNextMark();
  } else {
    startDelay = 0;
  }

  // "close" wins over "open" if a cell holds both. For "open5" the rest, "5", is the suffix of the
  // picture's name.
  if (has(row.picture, "close")) {
    pictureInvisible();
  } else if (has(row.picture, "open")) {
    std::string suffix = row.picture;
    takeOut(suffix, "open");
    if (startDelay > 0) pictureInvisible();
    pictureVisible(suffix, startDelay > 0);
  }

  if (startDelay == 0) {
    textStartFlg = 1;
    if (textWrite) textWrite->writeStart();
    startCharAnim();
  }
}

void StoryPop::moveOn(bool click) {
  // After the end (a skip during a white-out) a late fade must not bring the lines back.
  if (textStartFlg == 2) return;
  // A muted click just lowers the flag, so the mute lasts for one advancing click.
  if (click) {
    if (isSoundNG)
      isSoundNG = false;
    else if (main && main->soundMaster)
      main->soundMaster->playSE("se_button");
  }
  // Has to be reset before the row is prepared: prepareRow() sets it to 1 when the text starts at
  // once, and conversationEnd() sets it to 2.
  textStartFlg = 0;
  ++scenarioIndex;
  setConversationInfo(scenarioIndex);
  if (isEndRow())
    conversationEnd();
  else
    prepareRow();
}

// The first tap on a line that is still being typed completes it, and the next one moves on. Taps
// do nothing during a wait, with the window hidden, as in a white-out, or with no text on screen.
void StoryPop::nextTalk() {
  if (startDelay > 0 || !window || !window->visible() || !messageText ||
      messageText->text().empty())
    return;
  if (textWrite && textWrite->isStart()) {
    textWrite->textAllWrite();
    return;
  }
  moveOn(true);
}

// Moves on without the checks of nextTalk() and without a click sound. The fades need this, since
// the window is still hidden when they finish.
void StoryPop::kyoseiNextTalk() {
  if (textWrite && textWrite->isStart()) textWrite->textAllWrite();
  moveOn(false);
}

void StoryPop::continueConversation() {
  // Lowered before moving on, because the next row may raise it again for a white-out or more
  // pages.
  isAnim = false;
  kyoseiNextTalk();
}

void StoryPop::kyoseiConverSationEnd() { conversationEnd(); }

// Can be called repeatedly: once textStartFlg is 2, further calls return and don't restart the
// delay. A replay reports its end at once, while a first play waits in STEP_KAIWA_END. Either way
// messageStep leaves any white-out step, so a fade in progress is no longer advanced.
void StoryPop::conversationEnd() {
  if (textStartFlg == 2) return;
  if (hitAreaMC) hitAreaMC->setVisible(false);
  if (window) window->setVisible(false);
  if (skipButton) skipButton->setVisible(false);
  textStartFlg = 2;
  if (isBackNumber_) {
    messageStep = 0;
    conversatinonEndFlg = true;
    return;
  }
  endDelay = playScenarioTag == ConstantTag::SCENARIO_MAIN_TUTORIAL ? 1.5 : 0.5;
  frameCnt = 0;
  messageStep = STEP_KAIWA_END;
}

void StoryPop::select(std::int32_t n) {
  if (window) window->setAlpha(1);
  // Any answer but 9 gives the window back and acts like a tap, so it completes a line that is
  // still being typed before it moves on.
  if (n != 9) {
    setWindowTappable(true);
    isAnim = false;
    nextTalk();
    return;
  }
  if (window) window->setVisible(false);
  pictureInvisible();
  // Leaves through the white-out, whose fade brings the next row.
  startWhiteOut();
}

// ---------------------------------------------------------------------------------------------
// Frame

void StoryPop::play_loop() {
  if (textStartFlg != 2) {
    if (startDelay > 0) {
      // The count is raised before the comparison, so a wait of 3 ends on the third call.
      if (++startDelayCnt >= startDelay) {
        if (window) window->setVisible(true);
        showSpeaker();
        setWindowTappable(true);
        textStartFlg = 1;
        if (textWrite) textWrite->writeStart();
        startDelay = 0;
        startCharAnim();
      }
    } else if (!isAnim) {
      if (textStartFlg == 0) {
        textStartFlg = 1;
        if (textWrite) textWrite->writeStart();
      }
      if (window) window->setVisible(true);
      showSpeaker();
      setWindowTappable(true);
      if (textWrite) textWrite->writeLoop();
      if (textWrite && textWrite->isStart()) {
        // The mark is started just when it changes from hidden to visible; restarting it on each
        // call would hold its animation at the beginning.
        hideNextMark();
      } else if (nextOKImage && !nextOKImage->visible()) {
        nextOKImage->setVisible(true);
        nextOKImage->gotoAndPlay(2);
      }
    }
  }
  for (std::int32_t n = 1; n <= 6; ++n)
    if (useCharacter[n]) actorLoop(characters[n]);

  const double fps = main ? main->fps : 20;
  switch (messageStep) {
    case STEP_KAIWA_END:
      // At 20 frames a second a delay of 0.5 ends on the 10th call and one of 1.5 on the 30th.
      if (++frameCnt >= fps * endDelay) {
        messageStep = 0;
        conversatinonEndFlg = true;
      }
      break;
    // Serves the fade to white and the fade back alike; the callback given to the fade decides
    // which step follows.
    case STEP_FADE:
      fade->playLoop();
      break;
    case STEP_FADE_DELAY:
      if (++frameCnt >= fps * 1.5) {
        messageStep = STEP_FADE;
        if (playScenarioTag == ConstantTag::SCENARIO_ENDING) {
          if (endingBackGround) {
            // The stage is covered in white at this point, so the ending scene is put in unseen.
            // One left from an earlier white-out is removed first.
            endingBackGround->_delete();
            if (endingBackGround->parent())
              endingBackGround->parent()->removeChild(endingBackGround.get());
          }
          endingBackGround = EndingBackGround::create();
          // Taking the marker layer's index puts the ending scene directly beneath it; without
          // that layer it goes to the very bottom.
          if (mc && layerEnsyutsuDummy && layerEnsyutsuDummy->parent() == mc.get())
            mc->addChildAt(endingBackGround, mc->getChildIndex(layerEnsyutsuDummy.get()));
          else if (mc)
            mc->addChildAt(endingBackGround, 0);
          fade->fadeOut(whiteOut, 20, 1, 0, [this] {
            if (whiteOut) whiteOut->setVisible(false);
            frameCnt = 0;
            messageStep = STEP_FADE_AFTER_DELAY;
          });
        } else {
          fade->fadeOut(whiteOut, 10, 1, 0, [this] {
            if (whiteOut) whiteOut->setVisible(false);
            // The step and isAnim are cleared before moving on, because the next row may start
            // another white-out or end the conversation, and both set messageStep. Clearing them
            // afterwards would wipe that out.
            messageStep = 0;
            isAnim = false;
            isSoundNG = true;
            kyoseiNextTalk();
          });
        }
      }
      break;
    case STEP_FADE_AFTER_DELAY:
      // Leaves the ending scene on view for about a second before the next row is prepared.
      if (++frameCnt >= fps) {
        messageStep = 0;
        isAnim = false;
        kyoseiNextTalk();
        if (haikei) haikei->setAlpha(1);
        changeAllCharacterVisible(true);
      }
      break;
    default:
      break;
  }
}

// Starts a chain driven by play_loop(): fade to white, onWhiteFull(), a pause of 1.5 seconds, the
// fade back, then the next row. isAnim keeps the window hidden all the while.
void StoryPop::startWhiteOut() {
  if (whiteOut) {
    whiteOut->setVisible(true);
    whiteOut->setAlpha(0);
  }
  if (window) window->setVisible(false);
  hideNextMark();
  frameCnt = 0;
  messageStep = STEP_FADE;
  isAnim = true;
  fade->fadeIn(whiteOut, 20, 0, 1, [this] { onWhiteFull(); });
}

void StoryPop::onWhiteFull() {
  messageStep = STEP_FADE_DELAY;
  pictureInvisible();
  // The characters get face 1 and the idle animation while the white hides the change.
  for (std::int32_t n = 1; n <= 6; ++n) {
    if (!useCharacter[n]) continue;
    actorFace(characters[n], 1, false);
    actorIdle(characters[n]);
  }
}

// ---------------------------------------------------------------------------------------------
// Stage, picture, music

void StoryPop::startCharAnim() {
  // Everyone is darkened first and the speaker lit afterwards, so the previous speaker needs no
  // tracking. With the narration or nobody speaking, all stay dark.
  for (std::int32_t n = 1; n <= 6; ++n)
    if (useCharacter[n] && characters[n]) MyUtil::meidoChange(*characters[n], DARK);
  auto light = [this](std::int32_t n) {
    if (!characters[n]) return;
    actorFace(characters[n], row.image, true);
    MyUtil::meidoChange(*characters[n], 0);
  };
  if (row.charNo >= 1 && row.charNo <= 6) {
    light(row.charNo);
  } else if (row.charNo == SPEAKER_ALL) {
    for (std::int32_t n = 1; n <= 6; ++n)
      if (useCharacter[n]) light(n);
  }
}

void StoryPop::showSpeaker() {
  // A story told by the main character alone never brings a friend on stage, which is what
  // shows the characters of a story that starts with everyone hidden: whoever's line is on
  // screen stands beside it.
  if (row.charNo >= 1 && row.charNo <= 6 && useCharacter[row.charNo])
    characterVisible(row.charNo, true);
}

void StoryPop::characterVisible(std::int32_t slot, bool on) {
  if (characters[slot]) characters[slot]->setVisible(on);
}

// Marks one friend as in use and shows the marked characters at once. Slot 1 isn't cleared, so
// after _start() a call with 3 leaves 1 and 3 on stage, and a call with 1 leaves the main
// character alone.
void StoryPop::updateUseFriends(std::int32_t charType) {
  if (charType < 1 || charType > 6) {
    warn("updateUseFriends() @ character " + std::to_string(charType) + " has no place");
    charType = 1;
  }
  for (std::int32_t n = 2; n <= 6; ++n) useCharacter[n] = false;
  useCharacter[charType] = true;
  for (std::int32_t n = 1; n <= 6; ++n) characterVisible(n, useCharacter[n]);
}

// Changes what is visible, not the in-use marks; prepareRow() makes sure beforehand that the
// speaker is marked.
void StoryPop::changeFriendsVisible(std::int32_t speaker) {
  characterVisible(1, useCharacter[1]);
  for (std::int32_t n = 2; n <= 6; ++n) characterVisible(n, n == speaker);
}

void StoryPop::changeAllCharacterVisible(bool on) {
  // Turning everyone on brings back the marked slots, not all six.
  for (std::int32_t n = 1; n <= 6; ++n) characterVisible(n, on && useCharacter[n]);
}

void StoryPop::pictureVisible(const std::string& suffix, bool delayed) {
  if (!picture) return;
  picture->setVisible(true);
  if (pictureBmp) {
    std::shared_ptr<rt::BitmapData> bmp;
    if (main && main->bitmapDataMaster)
      bmp = main->bitmapDataMaster->getGameBmp(ConstantTag::BMP_STORY_IMAGE + suffix);
    // The bitmap is set before it is centred, as its size comes from the new data: a width of 400
    // gives x = -200.
    pictureBmp->setBitmapData(bmp);
    pictureBmp->setX(-pictureBmp->width() / 2);
    pictureBmp->setY(-pictureBmp->height() / 2);
  }
  picture->gotoAndPlay(delayed ? "start_delay_anim" : "start_anim");
}

void StoryPop::pictureInvisible() {
  if (picture) picture->setVisible(false);
}

void StoryPop::changeStoryBgm() {
  // Remembers that the music was replaced, so that closeCommon() stops it and frameEnd() chooses
  // what plays next.
  isChangeBgm = true;
  if (main && main->soundMaster) main->soundMaster->playFadeBGM("bgm_story", 500);
}

void StoryPop::setWindowTappable(bool on) {
  // The first flag covers the window itself, the second its children, among them hitAreaMC, which
  // receives the taps.
  if (window) window->setMouseEnabled(on);
  if (window) window->setMouseChildren(on);
}

void StoryPop::hideNextMark() {
  if (!nextOKImage) return;
  nextOKImage->setVisible(false);
  nextOKImage->stop();
}

void StoryPop::closeCommon(bool isSE) {
  // Read before the base call, which may change the state it reports.
  const bool closing = !isPlaying();
  BasePop::closeCommon(isSE);
  if (closing && isChangeBgm && main && main->soundMaster) main->soundMaster->stopBGM();
}

void StoryPop::frameEnd() {
  // The close callback may take the application reference away.
  Main* app = main;
  BasePop::frameEnd();
  if (!isChangeBgm || !app || !app->soundMaster) return;
  // The cooking tutorial hands over to the game's music, the cooking end story starts none, and
  // the rest return to the main theme by its stored number: 2 gives "bgm_main2". Without a status
  // manager the number is 1.
  if (playScenarioTag == ConstantTag::SCENARIO_COOKING_START_TUTORIAL) {
    app->soundMaster->playFadeBGM("bgm_game", 500);
  } else if (playScenarioTag != ConstantTag::SCENARIO_COOKING_END_STORY) {
    const std::int32_t no =
        app->pro && app->pro->statusManager ? app->pro->statusManager->bgmNo : 1;
    app->soundMaster->playFadeBGM("bgm_main" + std::to_string(no), 500);
  }
}

void StoryPop::_delete() {
  caller.reset();
  for (auto& c : characters) {
    if (!c) continue;
    // The actor is told to clean up while the slot still holds it; after the reset there would be
    // nothing left to call.
    actorDelete(c);
    c.reset();
  }
  useCharacter.fill(false);
  if (endingBackGround) {
    endingBackGround->_delete();
    if (endingBackGround->parent()) endingBackGround->parent()->removeChild(endingBackGround.get());
    endingBackGround.reset();
  }
  if (pictureBmp) {
    // The picture belongs to the shared cache.
    pictureBmp->setBitmapData(nullptr);
    if (pictureBmp->parent()) pictureBmp->parent()->removeChild(pictureBmp.get());
    pictureBmp.reset();
  }
  picture.reset();
  haikei.reset();
  listHeader.reset();
  tutorialFinger.reset();
  window.reset();
  dataTables.reset();
  if (textWrite) textWrite->_remove();
  textWrite.reset();
  // The fade's callbacks capture this player, so the fade is disposed of together with it.
  if (fade) fade->dispose();
  BasePop::_delete();
}

}  // namespace game
