#pragma once
// Types a text into one HTML text field, one character per pace step, the way the story dialog
// shows its lines: the field's own look is kept (its opening and closing tags are reused),
// registered words are coloured character by character, chosen characters add waits, a fixed
// number of lines stays in view (the oldest drops), and a short end delay follows the last
// character. The owner calls writeLoop once per frame; every wait is a count of those calls.
//
// Characters are 16-bit code units, as the game counts them. Text put into the HTML is
// escaped, so a typed "<" or "&" shows as itself.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/TextField.h"

namespace game {

class Main;

class TextWrite {
 public:
  static constexpr std::int32_t PROCESS_NOT_STARTED = 0;
  static constexpr std::int32_t PROCESS_OUTPUTTING = 1;
  static constexpr std::int32_t PROCESS_WAIT_AFTER_OUTPUT = 2;
  static constexpr std::int32_t PROCESS_OUTPUT_END = 3;
  // The line-break marker in the queue.
  static constexpr char16_t LINE_BREAK = u'\u0398';

  explicit TextWrite(std::shared_ptr<rt::TextField> targetTextField);

  bool isStart() const { return startFlg == 1; }
  bool isPause() const { return pauseFlg == 1; }
  void clearText();
  void setFontSize(std::int32_t size);
  void setDefaultFontSize() { setFontSize(defFontSize); }
  void clearColor();
  // colour: "#RRGGBB" (anything else is ignored); size 0: the field's size.
  void setColor(const std::string& word, const std::string& color, std::int32_t size = 0);
  void addText(const std::string& text, bool lineBreak = true);
  void writeStart();
  void writePause() { pauseFlg = 1; }
  void writeResume() { pauseFlg = 0; }
  void setWriteSpeed(std::int32_t steps);
  void setMachiKai(std::int32_t steps);
  void setMachi(const std::string& character, std::int32_t steps);
  void setMachiNoDisp(const std::string& character, std::int32_t steps);
  void setOwariMachi(double seconds);
  // Completes the text at once, as typing would have shown it (also while paused).
  void textAllWrite();
  std::int32_t writeLoop();
  void mati_kesi();
  void _remove();
  std::int32_t getEndDelay() const { return delayFlg; }
  std::string getLastChar() const;

  const std::string& tagStartText() const { return tagStart; }
  const std::string& tagEndText() const { return tagEnd; }
  std::int32_t lineCapacity() const { return lineMax; }
  std::int32_t endDelaySteps() const { return delayMax; }

  std::shared_ptr<rt::TextField> duumyTextField;
  bool USE_TRACE_FLG = false;

 private:
  struct Word {
    std::u16string letters;
    std::string color;
    std::int32_t size;
  };

  void openLine();
  void redraw();
  std::string charHtml(std::size_t index) const;
  bool hiddenMarker(char16_t c) const { return machiDummyArray.count(c) > 0; }

  std::shared_ptr<rt::TextField> targetTextField;
  std::int32_t mojiCnt = 0;
  std::int32_t machiCnt = 0;
  std::int32_t machiMax = 0;
  // The wait after a line break; kaiNoWait: the pace.
  std::int32_t kaiMachiCnt = 0;
  bool kaiNoWait = false;
  std::int32_t kaiCnt = 0;
  std::int32_t startFlg = 0;
  std::int32_t defMachi = 1;
  std::string tagStart;
  std::string tagEnd;
  std::int32_t lineNum = 0;
  std::int32_t lineMax = 1;
  std::int32_t defFontSize = 0;
  Main* main;
  std::int32_t delayMax = 0;
  std::int32_t delayFlg = 0;
  std::int32_t delayCnt = 0;
  std::int32_t now_size = 0;
  std::int32_t pauseFlg = 0;
  std::int32_t allWriteFlg = 0;
  std::string allWriteStr;
  std::string displayStr;
  std::u16string retArray;
  // Extra steps after a character (0: the pace alone).
  std::map<char16_t, std::int32_t> machiArray;
  std::map<char16_t, std::int32_t> machiDummyArray;
  std::vector<Word> words;
  std::vector<std::string> colorMojiArray;
  std::vector<std::int32_t> sizeMojiArray;
  // The HTML of each line in view, line 1 first.
  std::vector<std::string> lineArray;
};

}  // namespace game
