#pragma once
// The design data of the twelve data files: the stored texts, the one parser that turns a text
// into rows of cells, the five string grids read by row number (meals, talk lines, advertising
// areas, the story script, the FAQ), the login-bonus table and the five master tables.
//
// Text format: UTF-8 (a leading byte-order mark stays in the header's first cell), rows ending in
// CR LF or CR, cells separated by one tab, row 0 a header, no empty cell ("＋" and "none" are
// fillers), "@" a line break kept in the text. Numbers convert where they are read (DataCell).
//
// The masters are built at the feed, before the title scene; each grid is parsed at its first
// lookup and never rebuilt. Every lookup checks its row, column and index: outside its table it
// gives the empty text (0 as a number). What the building finds wrong with a file (a missing or
// empty file, a row id out of order or out of range, missing records, short rows) goes to the
// report and the log; fatal problems make errorScreenMessage() the text for the error screen.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/corvalt/core/BaseClass.h"
#include "game/master/ChallengeDataMaster.h"
#include "game/master/CharacterDataMaster.h"
#include "game/master/DataFileReport.h"
#include "game/master/FacilityDataMaster.h"
#include "game/master/KisekaeDataMaster.h"
#include "game/master/UniformDataMaster.h"

namespace game {

// One day of the seven-day login bonus.
struct LoginBonusData {
  std::int32_t day;
  // "none", "goldTicket", "jewel", "capsuleTicket" or "rainbowTicket".
  std::string kind;
  std::string itemName;
  // Sent to the game server's jewel operation, which grants the day's free jewels.
  std::string jewelChangeCode;
  std::int32_t itemNo;
  std::int32_t amount;
};

class Tables : public corvalt::BaseClass {
 public:
  using Row = std::vector<std::string>;
  using Rows = std::vector<Row>;

  // The twelve data files in the loader's order.
  static const std::vector<std::string> DATA_FILE_NAMES;
  // Indexed by the login-bonus day; row 0 stands for no bonus.
  static const std::array<LoginBonusData, 8> LOGIN_BONUS_MASTER;

  Tables();

  // Stores a file's text under its file name; a second call with the same name replaces it.
  void setTextData(const std::string& key, std::string text);
  // The stored text, or null when the file was never stored.
  const std::string* getTextData(const std::string& key) const;

  // Splits a text into rows of cells. The whole text and each line are trimmed of spaces, LFs and
  // CRs; lines are split at CR (so the LF of a CR LF leads the next line and is trimmed away); a
  // line that is exactly empty ends the table; a line's cells stop at its first empty cell. Row k
  // of the text is row k + pos1 of the result, cell j is cell j + pos2 (the slots before them are
  // empty). Tables passes a tab, 0 and 0.
  static Rows textToArrayArray(const std::string& textStr, const std::string& kugiri,
                               std::int32_t pos1 = 1, std::int32_t pos2 = 1);
  // How many rows the parser would give a text (none, the header alone, or records too),
  // found without parsing it.
  enum class RecordRows { NoLine, HeaderOnly, Some };
  static RecordRows recordRows(const std::string& text);

  // The feed at start-up: stores every text in the given order, checks that each of the twelve
  // files is there and holds records, and builds the masters. Returns the report: a fatal problem
  // means the game cannot go on (show errorScreenMessage()).
  const DataFileReport& feed(const std::vector<std::pair<std::string, std::string>>& files);
  // Adds a fatal problem for every file of the twelve that was never stored or holds no record.
  void checkTextData();
  const DataFileReport& report() const { return _report; }
  // The error screen's message (its HTML form with <br>) naming the files that failed.
  std::string errorScreenMessage() const;

  // Builders, each run once; a later call does nothing even if the text was replaced.
  void loadFacilityData();
  // loadFacilityData, then the facility level tables.
  void createFacilityDictionary();
  void loadEpronData();
  void loadChallengeData();
  void loadMobData();
  void loadKisekaeData();
  void loadMealData();
  void loadAdvertizeData();
  void loadScenarioData();
  void loadTalkData();
  void loadInquiryReferenceData();

  // Meals 1..108.
  std::string getMealName(std::int32_t _no);
  // Coins per game second that one stocked serving earns before the facility's multiplier.
  double getMealBaseSpec(std::int32_t _no);
  std::int32_t getMealExistStage(std::int32_t _no);
  // Number of the picture "meal" + three digits.
  std::int32_t getMealImageNo(std::int32_t _no);
  std::int32_t getMealFaceNo(std::int32_t _no);
  std::string getMealComment(std::int32_t _no);

  // Talk rows 1..66. The first row whose id equals searchTalkId, else -1.
  std::int32_t searchTalkIndex(std::int32_t searchTalkId);
  // Bubble _index (1..3) of the row; "none" for a bubble the line does not use.
  std::string getTalkContents(std::int32_t _no, std::int32_t _index);
  std::int32_t getTalkContentNum(std::int32_t _no);
  std::int32_t getTalkFaceNo(std::int32_t _no);
  std::int32_t getTalkAnimationNo(std::int32_t _no);
  std::int32_t getTalkDirectionNo(std::int32_t _no);

  // Advertising levels 1..18.
  std::string getAdvertizeAreaName(std::int32_t _no);
  std::int32_t getAdvertizeAreaBmpNo(std::int32_t _no);
  double getAdvertizeAreaBonusRate(std::int32_t _no);
  double getAdvertizeAreaUnlockePrice(std::int32_t _no);
  std::int32_t getAdvertizeAreaDispUnlockStageNo(std::int32_t _no);

  // Story script rows 0..507, columns 0..8.
  std::string getScenarioData(std::int32_t _no, std::int32_t _dore);
  // The first row whose column 0 equals the tag; 0 (the header's row) when none does.
  std::int32_t getScenarioStartIndex(const std::string& searchTag);

  // FAQ entries 1..11.
  std::string getInquiryReferenceTitle(std::int32_t _no);
  std::string getInquiryReferenceMessage(std::int32_t _no);

  std::int32_t loadMealDataFlg = 0;
  std::int32_t loadFacilityDataFlg = 0;
  std::int32_t loadEpronDataFlg = 0;
  std::int32_t loadChallengeDataFlg = 0;
  std::int32_t loadCharacterDataFlg = 0;
  std::int32_t loadKisekaeDataFlg = 0;
  std::int32_t loadAdvertizeDataFlg = 0;
  std::int32_t loadScenarioDataFlg = 0;
  std::int32_t loadTalkDataFlg = 0;
  std::int32_t loadInquiryReferenceDataFlg = 0;

  // Null until built.
  std::shared_ptr<FacilityDataMaster> facilityMaster;
  std::shared_ptr<UniformDataMaster> uniformDataMaster;
  std::shared_ptr<ChallengeDataMaster> challengeDataMaster;
  std::shared_ptr<CharacterDataMaster> characterDataMaster;
  std::shared_ptr<KisekaeDataMaster> kisekaeMaster;

 private:
  // What a grid's building checks: its records' id column equals the row number, or the ids
  // only rise; the cells each record must have; whether the file must fill every row.
  enum class IdRule { RowNumber, Ascending, None };
  struct GridSpec {
    const char* fileName;
    std::int32_t records;
    std::size_t minCells;
    IdRule idRule;
    bool full;
  };

  Rows parseFile(const std::string& fileName) const;
  void buildGrid(std::vector<Row>& grid, const GridSpec& spec);
  static const std::string& cell(const std::vector<Row>& grid, std::int32_t row, std::int32_t col,
                                 std::int32_t firstRow);
  void logProblem(const DataFileProblem& problem);

  std::map<std::string, std::string> txtDatas;
  std::vector<Row> mealData;
  std::vector<Row> talkData;
  std::vector<Row> advertizeData;
  std::vector<Row> scenariData;
  std::vector<Row> inquiryReferenceData;
  DataFileReport _report;
};

}  // namespace game
