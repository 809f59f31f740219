/*
 * Holds the game's data files as text and turns them into tables. feed stores the texts under
 * their file names, checks that each listed file has rows, and builds the master objects at once;
 * the meal, advertising, scenario, talk and inquiry grids wait for their first lookup. A flag per
 * loader makes each parse happen once. Grid rows are addressed by index with the header at 0, and
 * lookups go through cell, which answers an empty string for anything outside the grid. Problems
 * found on the way are collected in _report and do not stop the loading.
 */
#include "game/Tables.h"

#include "game/common/MyUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/master/DataCell.h"
#include "runtime/text/HtmlText.h"

namespace game {

namespace {

const std::string MEAL_FILE = "mealData.txt";
const std::string FACILITY_FILE = "facilityData.txt";
const std::string CHALLENGE_FILE = "challengeData.txt";
const std::string GACHA_FILE = "gachaData.txt";
const std::string SKIN_FILE = "kisekaeSkinData.txt";
const std::string CAFE_FILE = "kisekaeCafeData.txt";
const std::string UNIFORM_FILE = "uniformData.txt";
const std::string ADVERTIZE_FILE = "advertizeData.txt";
const std::string SCENARIO_FILE = "scenarioData.txt";
const std::string MOB_FILE = "mobData.txt";
const std::string TALK_FILE = "talkData.txt";
const std::string INQUIRY_FILE = "inquiryReferenceData.txt";

// cell returns this by reference, so it has to live as long as the program; a local string would
// dangle.
const std::string EMPTY;

}  // namespace

// Copies the names while statics are initialised, which runs from top to bottom within a file. It
// must therefore stay below the constants.
const std::vector<std::string> Tables::DATA_FILE_NAMES = {
    MEAL_FILE,    FACILITY_FILE,  CHALLENGE_FILE, GACHA_FILE, SKIN_FILE, CAFE_FILE,
    UNIFORM_FILE, ADVERTIZE_FILE, SCENARIO_FILE,  MOB_FILE,   TALK_FILE, INQUIRY_FILE};

// Each entry's first field equals its index. Entry 0 fills the unused place, so numbers 1 to 7
// index the array without an offset.
const std::array<LoginBonusData, 8> Tables::LOGIN_BONUS_MASTER = {{
    {0, "none", "", "", ConstantTag::ITEM_JEWEL_NO, 0},
    {1, "goldTicket", "金のチケット", "login_bonus_1", ConstantTag::ITEM_GOLD_TICKET_NO, 1},
    {2, "jewel", "ダイヤ", "login_bonus_2", ConstantTag::ITEM_JEWEL_NO, 150},
    {3, "capsuleTicket", "カプセルチケット", "login_bonus_3", ConstantTag::ITEM_CAPSULE_TICKET_NO,
     1},
    {4, "goldTicket", "金のチケット", "login_bonus_4", ConstantTag::ITEM_GOLD_TICKET_NO, 2},
    {5, "jewel", "ダイヤ", "login_bonus_5", ConstantTag::ITEM_JEWEL_NO, 150},
    {6, "rainbowTicket", "虹のチケット", "login_bonus_6", ConstantTag::ITEM_RAINBOW_TICKET_NO, 1},
    {7, "jewel", "ダイヤ", "login_bonus_7", ConstantTag::ITEM_A_LOT_JEWEL_NO, 700},
}};

Tables::Tables() : corvalt::BaseClass("Tables") {
  // Hooked up in the constructor, before any loader can add a problem. The callback holds this, so
  // it must not be called after the table is gone.
  _report.onProblem = [this](const DataFileProblem& problem) { logProblem(problem); };
}

void Tables::logProblem(const DataFileProblem& problem) {
  std::string text = problem.fileName;
  // A negative row marks a problem of the file as a whole, and the row number is left out.
  if (problem.row >= 0) text += " 行番号 " + std::to_string(problem.row);
  text += ": " + problem.message;
  if (problem.fatal) {
    logError(text);
  } else {
    logWarning(text);
  }
}

void Tables::setTextData(const std::string& key, std::string text) {
  // Replaces an earlier text under the same key. A grid or master that is already built keeps its
  // old content, since its loader's flag stays set.
  txtDatas[key] = std::move(text);
}

// Null means the key was never fed, which keeps a missing file apart from an empty one.
const std::string* Tables::getTextData(const std::string& key) const {
  const auto it = txtDatas.find(key);
  return it == txtDatas.end() ? nullptr : &it->second;
}

// --- Parser --------------------------------------------------------------------------------------

Tables::Rows Tables::textToArrayArray(const std::string& textStr, const std::string& kugiri,
                                      std::int32_t pos1, std::int32_t pos2) {
  // Negative offsets count as 0. They shift the result with empty padding: with pos1 = 1 the first
  // line lands in row 1, and with pos2 = 2 its first cell lands in column 2.
  const std::size_t rowStart = pos1 > 0 ? std::size_t(pos1) : 0;
  const std::size_t cellStart = pos2 > 0 ? std::size_t(pos2) : 0;
  const std::string text = MyUtil::trim(textStr);
  Rows rows;
  std::size_t lineBegin = 0;
  for (std::size_t k = 0;; ++k) {
    // Lines are split at CR alone. In a CR LF file the LF stays at the head of the next line,
    // where the trim below removes it.
    const std::size_t cr = text.find('\r', lineBegin);
    const std::size_t lineEnd = cr == std::string::npos ? text.size() : cr;
    // A line that is exactly empty (two CRs in a row, or nothing at all) ends the table.
    if (lineEnd == lineBegin) break;
    // A blank line in a CR LF file still holds its LF, so it passes the test above and becomes an
    // empty row instead of ending the table. Later rows keep their numbers that way.
    const std::string line = MyUtil::trim(text.substr(lineBegin, lineEnd - lineBegin));
    Row row(cellStart);
    std::size_t cellBegin = 0;
    while (!kugiri.empty()) {
      // With a tab as separator, "1, tab, Tea, tab, tab, 5" gives the cells "1" and "Tea"; the
      // empty third cell stops the row before the 5.
      const std::size_t sep = line.find(kugiri, cellBegin);
      const std::size_t cellEnd = sep == std::string::npos ? line.size() : sep;
      // An empty cell ends the row; the cells after it are dropped.
      if (cellEnd == cellBegin) break;
      row.push_back(line.substr(cellBegin, cellEnd - cellBegin));
      if (sep == std::string::npos) break;
      cellBegin = sep + kugiri.size();
    }
    // With no separator given, the whole line is one cell.
    if (kugiri.empty() && !line.empty()) row.push_back(line);
    // Only the first line can need this: it makes the padding rows for rowStart, and after that
    // each push keeps the size in step with k.
    if (rows.size() < rowStart + k) rows.resize(rowStart + k);
    rows.push_back(std::move(row));
    if (cr == std::string::npos) break;
    lineBegin = cr + 1;
  }
  return rows;
}

Tables::Rows Tables::parseFile(const std::string& fileName) const {
  const std::string* text = getTextData(fileName);
  // A missing file gives no rows rather than an error; checkTextData is what reports it.
  return text ? textToArrayArray(*text, "\t", 0, 0) : Rows{};
}

// --- Feed and checks -----------------------------------------------------------------------------

const DataFileReport& Tables::feed(const std::vector<std::pair<std::string, std::string>>& files) {
  // All texts go in before any loader runs. A loader sets its flag even when its file is missing,
  // so a text that came later would not be parsed.
  for (const auto& [name, text] : files) setTextData(name, text);
  checkTextData();
  createFacilityDictionary();
  loadEpronData();
  loadChallengeData();
  loadMobData();
  loadKisekaeData();
  // The grids loaded later add to this same report, so it can still grow after feed has returned.
  return _report;
}

// What the parser would make of a text, without parsing it: the grids are parsed at their first
// lookup, so the check at the feed must not pay for the story script's rows. The whole-text trim
// leaves a text that neither starts nor ends with a space, LF or CR; its first line is therefore
// never empty, and a record row follows the header unless the header line is the only one or is
// followed by an exactly empty line (two CRs in a row), which ends the table.
Tables::RecordRows Tables::recordRows(const std::string& text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\n' || c == '\r'; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  if (begin == end) return RecordRows::NoLine;
  const std::size_t cr = text.find('\r', begin);
  // No CR gives npos, which is not below end and means a single line. Otherwise the character at
  // end - 1 is not blank, so cr + 1 is still inside the text. "id CR CR 1" is HeaderOnly, "id CR
  // LF 1" is Some.
  if (cr >= end || text[cr + 1] == '\r') return RecordRows::HeaderOnly;
  return RecordRows::Some;
}

void Tables::checkTextData() {
  for (const auto& name : DATA_FILE_NAMES) {
    if (!getTextData(name)) {
      _report.add(name, -1, "ファイルがありません", true);
      // Skips the row check, which would dereference the null text.
      continue;
    }
    const RecordRows found = recordRows(*getTextData(name));
    if (found == RecordRows::NoLine) {
      _report.add(name, -1, "ファイルが空です", true);
    } else if (found == RecordRows::HeaderOnly) {
      // A file whose lines end in LF alone reads as one header row.
      _report.add(name, -1, "データ行がありません（改行は CR LF）", true);
    }
  }
}

std::string Tables::errorScreenMessage() const {
  std::string message =
      "<br> データファイルの読み込みに失敗しました。<br>下記のファイルを読み込めませんでした。<br>";
  for (const auto& problem : _report.problems()) {
    // Warnings about single rows stay off the screen; only fatal problems are listed.
    if (!problem.fatal) continue;
    // The message is HTML, so name and text are escaped to keep their characters from being read
    // as tags.
    message += "<br>" + rt::text::escapeHtml(problem.fileName) + "：" +
               rt::text::escapeHtml(problem.message);
  }
  message +=
      "<br><br> アプリを再起動してください。<br>再起動してもこのエラーが発生する場合は、<br>"
      "アプリを再インストールしてください。<br>";
  return message;
}

// --- Builders ------------------------------------------------------------------------------------

void Tables::loadFacilityData() {
  if (loadFacilityDataFlg) return;
  // Set before the parse, so a failed or empty load is not tried again. The other loaders follow
  // the same pattern.
  loadFacilityDataFlg = 1;
  facilityMaster = std::make_shared<FacilityDataMaster>(parseFile(FACILITY_FILE), &_report);
}

void Tables::createFacilityDictionary() {
  // Makes sure facilityMaster exists before it is dereferenced.
  loadFacilityData();
  facilityMaster->createFacilityDic();
}

void Tables::loadEpronData() {
  if (loadEpronDataFlg) return;
  loadEpronDataFlg = 1;
  uniformDataMaster = std::make_shared<UniformDataMaster>(parseFile(UNIFORM_FILE), &_report);
}

void Tables::loadChallengeData() {
  if (loadChallengeDataFlg) return;
  loadChallengeDataFlg = 1;
  challengeDataMaster = std::make_shared<ChallengeDataMaster>(parseFile(CHALLENGE_FILE), &_report);
}

void Tables::loadMobData() {
  if (loadCharacterDataFlg) return;
  loadCharacterDataFlg = 1;
  characterDataMaster = std::make_shared<CharacterDataMaster>(parseFile(MOB_FILE), &_report);
}

void Tables::loadKisekaeData() {
  if (loadKisekaeDataFlg) return;
  loadKisekaeDataFlg = 1;
  kisekaeMaster =
      std::make_shared<KisekaeDataMaster>(parseFile(SKIN_FILE), parseFile(CAFE_FILE), &_report);
}

void Tables::buildGrid(std::vector<Row>& grid, const GridSpec& spec) {
  Rows rows = parseFile(spec.fileName);
  // One slot more than the records, because row 0 is the header. With 100 records there are 101
  // slots; a file of 103 rows is reported at row 101, the first unread one, and loses its last 2
  // rows.
  const std::size_t slots = std::size_t(spec.records) + 1;
  if (rows.size() > slots) {
    _report.add(spec.fileName, std::int32_t(slots),
                std::to_string(spec.records) + " 件を超える " +
                    std::to_string(rows.size() - slots) + " 行を読みませんでした");
    rows.resize(slots);
  }
  std::int32_t lastId = 0;
  std::int32_t lastRow = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const auto r = std::int32_t(i);
    // The empty row keeps its slot, so the rows after it do not slide to lower numbers.
    if (row.empty()) {
      _report.add(spec.fileName, r, "空の行です");
      continue;
    }
    lastRow = r;
    // A short row is reported but kept; its missing cells read as empty through cell.
    if (row.size() < spec.minCells) {
      _report.add(spec.fileName, r,
                  "列が " + std::to_string(row.size()) + " 個しかありません（" +
                      std::to_string(spec.minCells) + " 個必要）");
    }
    const std::int32_t id = DataCell::toInt(row[0]);
    // Lookups by row number never consult the id column, so a wrong id changes nothing in what is
    // read and is only reported.
    if (spec.idRule == IdRule::RowNumber && id != r) {
      _report.add(spec.fileName, r,
                  "id " + row[0] + " が行番号と一致しません（この行は番号 " + std::to_string(r) +
                      " として読まれます）");
    } else if (spec.idRule == IdRule::Ascending && id <= lastId) {
      _report.add(spec.fileName, r, "id " + row[0] + " が昇順に並んでいません");
    }
    // Each id is compared with the one just before it, not with the highest so far: in 1, 2, 9, 4,
    // 5 only the 4 is reported. An equal id counts as out of order too.
    lastId = id;
  }
  // lastRow is the last row with content, so this finds a file that ends early; gaps in the middle
  // were reported as empty rows.
  if (spec.full && lastRow < spec.records) {
    _report.add(spec.fileName, -1,
                std::to_string(spec.records) + " 件のうち " + std::to_string(lastRow) +
                    " 件目までしかありません");
  }
  // Pads a short or missing file with empty rows, so the grid always has the full number of slots.
  // searchTalkIndex indexes without a bounds check and relies on this.
  rows.resize(slots);
  grid = std::move(rows);
}

void Tables::loadMealData() {
  if (loadMealDataFlg) return;
  loadMealDataFlg = 1;
  // The fields are the file, the number of records, the least number of cells in a row, the id
  // rule, and whether every record up to the last must be present.
  buildGrid(mealData, {MEAL_FILE.c_str(), ConstantTag::MEAL_MAX, 7, IdRule::RowNumber, true});
}

void Tables::loadAdvertizeData() {
  if (loadAdvertizeDataFlg) return;
  loadAdvertizeDataFlg = 1;
  buildGrid(advertizeData,
            {ADVERTIZE_FILE.c_str(), ConstantTag::ADVERTIZE_LEVEL_MAX, 6, IdRule::RowNumber, true});
}

void Tables::loadScenarioData() {
  if (loadScenarioDataFlg) return;
  loadScenarioDataFlg = 1;
  // Script rows are found by the tag in their first cell and not by a number, so no id order is
  // checked, and the file may end before the maximum.
  buildGrid(scenariData,
            {SCENARIO_FILE.c_str(), ConstantTag::SCENARIO_ROW_MAX, 9, IdRule::None, false});
}

void Tables::loadTalkData() {
  if (loadTalkDataFlg) return;
  loadTalkDataFlg = 1;
  // Talk ids need only rise and may leave gaps, so an id is not a row number; searchTalkIndex
  // translates one into the other.
  buildGrid(talkData, {TALK_FILE.c_str(), ConstantTag::TALK_DATA_MAX, 8, IdRule::Ascending, true});
}

void Tables::loadInquiryReferenceData() {
  if (loadInquiryReferenceDataFlg) return;
  loadInquiryReferenceDataFlg = 1;
  buildGrid(inquiryReferenceData,
            {INQUIRY_FILE.c_str(), ConstantTag::INQUIRY_REFERECE_MAX, 3, IdRule::RowNumber, true});
}

// --- Lookups -------------------------------------------------------------------------------------

const std::string& Tables::cell(const std::vector<Row>& grid, std::int32_t row, std::int32_t col,
                                std::int32_t firstRow) {
  // A firstRow of 1 keeps the header out of reach. The test also rejects negative rows before the
  // cast to an unsigned type.
  if (row < firstRow || std::size_t(row) >= grid.size()) return EMPTY;
  const Row& cells = grid[std::size_t(row)];
  if (col < 0 || std::size_t(col) >= cells.size()) return EMPTY;
  return cells[std::size_t(col)];
}

std::string Tables::getMealName(std::int32_t _no) {
  loadMealData();
  return cell(mealData, _no, ConstantTag::MEAL_DATA_NAME, 1);
}

double Tables::getMealBaseSpec(std::int32_t _no) {
  loadMealData();
  return DataCell::toReal(cell(mealData, _no, ConstantTag::MEAL_DATA_SPEC, 1));
}

std::int32_t Tables::getMealExistStage(std::int32_t _no) {
  loadMealData();
  return DataCell::toInt(cell(mealData, _no, ConstantTag::MEAL_STAGE_NO, 1));
}

std::int32_t Tables::getMealImageNo(std::int32_t _no) {
  loadMealData();
  return DataCell::toInt(cell(mealData, _no, ConstantTag::MEAL_DATA_IMG_NO, 1));
}

std::int32_t Tables::getMealFaceNo(std::int32_t _no) {
  loadMealData();
  return DataCell::toInt(cell(mealData, _no, ConstantTag::MEAL_DATA_FACE_NO, 1));
}

std::string Tables::getMealComment(std::int32_t _no) {
  loadMealData();
  return cell(mealData, _no, ConstantTag::MEAL_DATA_COMMENT, 1);
}

// Scans from the top and returns the row, not the id. The -1 for an unknown id can be passed on to
// the talk getters, where cell rejects it and gives an empty string.
std::int32_t Tables::searchTalkIndex(std::int32_t searchTalkId) {
  loadTalkData();
  for (std::int32_t i = 1; i <= ConstantTag::TALK_DATA_MAX; ++i) {
    const Row& row = talkData[std::size_t(i)];
    if (!row.empty() && DataCell::toInt(row[ConstantTag::TALK_DATA_ID]) == searchTalkId) return i;
  }
  return -1;
}

std::string Tables::getTalkContents(std::int32_t _no, std::int32_t _index) {
  loadTalkData();
  // A talk has three content columns, numbered from 1, so the start constant names the column just
  // before the first. Other indexes would read a neighbouring column.
  if (_index < 1 || _index > 3) return EMPTY;
  return cell(talkData, _no, ConstantTag::TALK_DATA_CONTENTS_START_NO + _index, 1);
}

std::int32_t Tables::getTalkContentNum(std::int32_t _no) {
  loadTalkData();
  return DataCell::toInt(cell(talkData, _no, ConstantTag::TALK_DATA_CONTENTS_NUM, 1));
}

std::int32_t Tables::getTalkFaceNo(std::int32_t _no) {
  loadTalkData();
  return DataCell::toInt(cell(talkData, _no, ConstantTag::TALK_DATA_FACE_NO, 1));
}

std::int32_t Tables::getTalkAnimationNo(std::int32_t _no) {
  loadTalkData();
  return DataCell::toInt(cell(talkData, _no, ConstantTag::TALK_DATA_ANIMATION_NO, 1));
}

std::int32_t Tables::getTalkDirectionNo(std::int32_t _no) {
  loadTalkData();
  return DataCell::toInt(cell(talkData, _no, ConstantTag::TALK_DATA_DIRECTION_NO, 1));
}

std::string Tables::getAdvertizeAreaName(std::int32_t _no) {
  loadAdvertizeData();
  return cell(advertizeData, _no, ConstantTag::SENDEN_AREA_NAME, 1);
}

std::int32_t Tables::getAdvertizeAreaBmpNo(std::int32_t _no) {
  loadAdvertizeData();
  return DataCell::toInt(cell(advertizeData, _no, ConstantTag::SENDEN_AREA_BMP_NO, 1));
}

double Tables::getAdvertizeAreaBonusRate(std::int32_t _no) {
  loadAdvertizeData();
  return DataCell::toReal(cell(advertizeData, _no, ConstantTag::SENDEN_AREA_BONUS_RATE, 1));
}

double Tables::getAdvertizeAreaUnlockePrice(std::int32_t _no) {
  loadAdvertizeData();
  return DataCell::toReal(cell(advertizeData, _no, ConstantTag::SENDEN_AREA_DATA_UNLOCK_PRICE, 1));
}

std::int32_t Tables::getAdvertizeAreaDispUnlockStageNo(std::int32_t _no) {
  loadAdvertizeData();
  return DataCell::toInt(
      cell(advertizeData, _no, ConstantTag::SENDEN_AREA_DATA_DISP_UNLOCK_STAGE_NO, 1));
}

std::string Tables::getScenarioData(std::int32_t _no, std::int32_t _dore) {
  loadScenarioData();
  // Row 0 is allowed here, unlike in the other grids, to match getScenarioStartIndex, which
  // searches from row 0.
  return cell(scenariData, _no, _dore, 0);
}

std::int32_t Tables::getScenarioStartIndex(const std::string& searchTag) {
  loadScenarioData();
  for (std::size_t i = 0; i < scenariData.size(); ++i) {
    const Row& row = scenariData[i];
    if (!row.empty() && row[0] == searchTag) return std::int32_t(i);
  }
  // An unknown tag gives 0, the same value as a match in row 0.
  return 0;
}

std::string Tables::getInquiryReferenceTitle(std::int32_t _no) {
  loadInquiryReferenceData();
  // Column 0 holds the id, so the title is column 1 and the message column 2.
  return cell(inquiryReferenceData, _no, 1, 1);
}

std::string Tables::getInquiryReferenceMessage(std::int32_t _no) {
  loadInquiryReferenceData();
  return cell(inquiryReferenceData, _no, 2, 1);
}

}  // namespace game
