// Tables on small hand-made files: the feed and its report, builders that run once, lookups that
// stay inside their grids, and the row checks that catch authoring faults.
#include "game/Tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/app/Trace.h"

namespace game {
namespace {

const std::string BOM = "\xEF\xBB\xBF";

// Rows joined by CR LF, cells by tab, with the byte-order mark in front as the shipped files.
std::string file(const std::vector<std::string>& lines) {
  // Every line gets its CR LF, the last one included, so the text always ends with a line end.
  std::string text = BOM;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// Builds a header and count records whose values follow from the row number. The stage rounds up
// in groups of six: rows 1 to 6 give (1 + 5) / 6 = 1, row 7 gives 2 and row 108 gives 18.
std::string mealRows(int count) {
  std::vector<std::string> lines = {"id\t料理名\t性能\t出現ステージNo\t画像No\t顔差分No\t説明"};
  for (int i = 1; i <= count; ++i) {
    lines.push_back(std::to_string(i) + "\tmeal" + std::to_string(i) + "\t1.50\t" +
                    std::to_string((i + 5) / 6) + "\t" + std::to_string(i) + "\t1\t一行目@二行目");
  }
  return file(lines);
}

// Each test gets a fresh fixture with trace output to stdout off and a capture in place. TearDown
// turns stdout back on so that later tests are not left silent.
class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::setTraceToStdout(false);
    trace = std::make_unique<rt::TraceCapture>();
  }
  void TearDown() override { rt::setTraceToStdout(true); }

  // Every file present with at least a header and one record.
  std::vector<std::pair<std::string, std::string>> minimalFiles() {
    // Keeps the order of DATA_FILE_NAMES, which lets a test pick a file by its position in the
    // list.
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& name : Tables::DATA_FILE_NAMES) {
      files.emplace_back(name, file({"h", "1"}));
    }
    return files;
  }

  // Flattens each problem to "file:row:message" in the order reported, so one comparison checks
  // content, order and count. The fatal flag is left out.
  std::vector<std::string> problemTexts(const Tables& tables) {
    std::vector<std::string> out;
    for (const auto& p : tables.report().problems()) {
      out.push_back(p.fileName + ":" + std::to_string(p.row) + ":" + p.message);
    }
    return out;
  }

  std::unique_ptr<rt::TraceCapture> trace;
};

TEST_F(TablesTest, MissingEmptyAndLfOnlyFilesAreFatalAndNamedOnTheErrorScreen) {
  Tables tables;
  auto files = minimalFiles();
  // Erasing position 3 leaves positions 0 and 1 where they were, so the two edits below still
  // reach the intended files.
  files.erase(files.begin() + 3);              // "gachaData.txt" never arrived
  files[0].second = "";                        // "mealData.txt" empty
  // Rows end at CR, not at LF alone, so this whole text counts as one header line with no record
  // after it.
  files[1].second = BOM + "id\tname\n1\tx\n";  // "facilityData.txt" with LF line ends only
  const auto& report = tables.feed(files);

  ASSERT_TRUE(report.hasFatal());
  std::vector<std::string> fatal;
  for (const auto& p : report.problems()) {
    if (p.fatal) fatal.push_back(p.fileName);
  }
  // The absent file is listed in its place after the two unusable ones, so the order follows the
  // file list and not the kind of fault.
  EXPECT_EQ(fatal, (std::vector<std::string>{"mealData.txt", "facilityData.txt", "gachaData.txt"}));
  const std::string message = tables.errorScreenMessage();
  EXPECT_NE(message.find("<br>gachaData.txt："), std::string::npos) << message;
  EXPECT_NE(message.find("<br>mealData.txt："), std::string::npos);
  EXPECT_TRUE(trace->contains("[Tables] <ERROR> gachaData.txt: ファイルがありません"));
  // The masters still exist, so nothing reads a null table behind the error screen.
  EXPECT_NE(tables.facilityMaster, nullptr);
  EXPECT_NE(tables.kisekaeMaster, nullptr);
}

TEST_F(TablesTest, FeedStoresTextsAndBuildsOnlyTheMasters) {
  Tables tables;
  auto files = minimalFiles();
  tables.feed(files);
  EXPECT_FALSE(tables.report().hasFatal());
  EXPECT_EQ(tables.loadFacilityDataFlg, 1);
  EXPECT_EQ(tables.loadEpronDataFlg, 1);
  EXPECT_EQ(tables.loadChallengeDataFlg, 1);
  EXPECT_EQ(tables.loadCharacterDataFlg, 1);
  EXPECT_EQ(tables.loadKisekaeDataFlg, 1);
  // The meal and scenario grids are not built by the feed; a lookup builds its grid when first
  // needed.
  EXPECT_EQ(tables.loadMealDataFlg, 0);
  EXPECT_EQ(tables.loadScenarioDataFlg, 0);
  ASSERT_NE(tables.getTextData("gachaData.txt"), nullptr);
  // The text is kept byte for byte, with the byte-order mark and line ends.
  EXPECT_EQ(*tables.getTextData("gachaData.txt"), file({"h", "1"}));
  EXPECT_EQ(tables.getTextData("nothing.txt"), nullptr);
}

// The first lookup builds the grid from 108 rows. Neither the new text nor an explicit load
// rebuilds it: meal 100 is not among the 3 new rows, so its name can only come from the first
// build.
TEST_F(TablesTest, ABuilderRunsOnceEvenAfterTheTextIsReplaced) {
  Tables tables;
  tables.setTextData("mealData.txt", mealRows(108));
  EXPECT_EQ(tables.getMealName(2), "meal2");
  tables.setTextData("mealData.txt", mealRows(3));
  tables.loadMealData();
  EXPECT_EQ(tables.getMealName(100), "meal100");
  EXPECT_EQ(*tables.getTextData("mealData.txt"), mealRows(3));
}

TEST_F(TablesTest, LookupsOutsideTheGridGiveEmptyTextAndZero) {
  Tables tables;
  tables.setTextData("mealData.txt", mealRows(108));
  // 0 is the header's row and 109 is the first number past the 108 meals, so both edges are tried
  // along with far values.
  for (int no : {-1, 0, 109, 1000000}) {
    EXPECT_EQ(tables.getMealName(no), "") << no;
    EXPECT_EQ(tables.getMealBaseSpec(no), 0) << no;
    EXPECT_EQ(tables.getMealExistStage(no), 0) << no;
  }
  // The "@" comes back unchanged; the lookup does not turn it into a line break.
  EXPECT_EQ(tables.getMealComment(108), "一行目@二行目");
  EXPECT_EQ(tables.getMealBaseSpec(1), 1.5);
  // A file never stored gives an empty grid, not a crash.
  EXPECT_EQ(tables.getAdvertizeAreaName(1), "");
  EXPECT_EQ(tables.getTalkContents(1, 1), "");
  // The two searches report a miss differently: -1 for talks, 0 for scenario tags.
  EXPECT_EQ(tables.searchTalkIndex(0), -1);
  EXPECT_EQ(tables.getScenarioStartIndex("ending"), 0);
  EXPECT_EQ(tables.getScenarioData(508, 0), "");
  EXPECT_EQ(tables.getInquiryReferenceTitle(12), "");
}

TEST_F(TablesTest, TalkBubblesAreCellsOneToThreeOnly) {
  Tables tables;
  tables.setTextData(
      "talkData.txt",
      file({"id\t吹き出し1\t吹き出し2\t吹き出し3\t吹き出しの数\t顔差分\tアニメーション\t方向",
            "1\tいらっしゃいませ\tnone\tnone\t1\t7\t1\t1", "101\ta\tb\tc\t3\t5\t1\t2"}));
  EXPECT_EQ(tables.getTalkContents(1, 1), "いらっしゃいませ");
  EXPECT_EQ(tables.getTalkContents(1, 2), "none");
  // Bubble 0 would be the id cell and bubble 4 the bubble count, so both must give empty text
  // rather than a neighbouring column.
  EXPECT_EQ(tables.getTalkContents(1, 0), "");
  EXPECT_EQ(tables.getTalkContents(1, 4), "");
  // The search turns an id into a row number: id 101 is in the second record, so it gives 2. The
  // other talk lookups take that row number, not the id.
  EXPECT_EQ(tables.searchTalkIndex(101), 2);
  EXPECT_EQ(tables.getTalkDirectionNo(2), 2);
}

TEST_F(TablesTest, GridRowChecksReportWithoutReadingPastTheGrid) {
  Tables tables;
  std::vector<std::string> lines = {
      "宣伝レベル\tエリア名\tサムネ番号\tボーナス\t解放金額\t解放条件ステージ"};
  for (int i = 1; i <= 20; ++i) {
    const int id = i == 5 ? 6 : i;  // row 5 carries the id 6
    // Row 7 leaves out its last cell together with the tab before it, which makes it five cells
    // long instead of six.
    lines.push_back(std::to_string(id) + "\tarea" + std::to_string(i) + "\t" + std::to_string(i) +
                    "\t0.5\t" + std::to_string(i * 100) + (i == 7 ? "" : "\t" + std::to_string(i)));
  }
  tables.setTextData("advertizeData.txt", file(lines));
  EXPECT_EQ(tables.getAdvertizeAreaName(18), "area18");
  EXPECT_EQ(tables.getAdvertizeAreaName(19), "");
  // The out-of-order row keeps its place: lookups go by row number.
  EXPECT_EQ(tables.getAdvertizeAreaName(5), "area5");
  // The surplus is reported first, at row 19, the first row not read; the row checks follow in row
  // order. Several lookups have run by now, yet each problem appears once, because the grid was
  // built once.
  EXPECT_EQ(
      problemTexts(tables),
      (std::vector<std::string>{
          "advertizeData.txt:19:18 件を超える 2 行を読みませんでした",
          "advertizeData.txt:5:id 6 が行番号と一致しません（この行は番号 5 として読まれます）",
          "advertizeData.txt:7:列が 5 個しかありません（6 個必要）"}));
}

TEST_F(TablesTest, ShortGridFileIsReported) {
  Tables tables;
  tables.setTextData("mealData.txt", mealRows(100));
  tables.loadMealData();
  // Row -1 marks a problem of the file as a whole rather than of one row.
  EXPECT_EQ(problemTexts(tables),
            (std::vector<std::string>{"mealData.txt:-1:108 件のうち 100 件目までしかありません"}));
}

TEST_F(TablesTest, ScenarioTagSearchMatchesColumnZeroExactly) {
  Tables tables;
  tables.setTextData(
      "scenarioData.txt",
      file({"タグ\tキャラNO\tキャラ名\tキャラ画像\tセリフ\t待ち時間\t写真\tフォント\t演出",
            "story_start1\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋",
            "＋\t1\tフワン\t1\tようこそ！\t＋\topen1\t＋\t＋",
            "end\t0\t＋\t0\t＋\t＋\t＋\t＋\t＋"}));
  EXPECT_EQ(tables.getScenarioStartIndex("story_start1"), 1);
  // A mere prefix of an existing tag is a miss, and 0 stands for not found.
  EXPECT_EQ(tables.getScenarioStartIndex("story_start"), 0);
  // The header's first cell begins with the byte-order mark, so its title never matches.
  EXPECT_EQ(tables.getScenarioStartIndex("タグ"), 0);
  EXPECT_EQ(tables.getScenarioData(0, 0), BOM + "タグ");
  EXPECT_EQ(tables.getScenarioData(2, 4), "ようこそ！");
  // Columns run from 0 to 8, so 9 is the first one past the row.
  EXPECT_EQ(tables.getScenarioData(2, 9), "");
  // Three records give no problem here, so a short scenario file is accepted, unlike a short meal
  // file.
  EXPECT_TRUE(tables.report().problems().empty());
}

// Entry 0 only fills the place before day 1, so the table has eight entries and a day number can
// index it directly.
TEST(TablesLoginBonusTest, DaysOneToSevenWithTheirItems) {
  ASSERT_EQ(Tables::LOGIN_BONUS_MASTER.size(), 8u);
  for (std::size_t day = 0; day < 8; ++day) {
    EXPECT_EQ(Tables::LOGIN_BONUS_MASTER[day].day, std::int32_t(day));
  }
  EXPECT_EQ(Tables::LOGIN_BONUS_MASTER[7].itemNo, 10011);
  EXPECT_EQ(Tables::LOGIN_BONUS_MASTER[7].amount, 700);
  EXPECT_EQ(Tables::LOGIN_BONUS_MASTER[6].kind, "rainbowTicket");
  EXPECT_EQ(Tables::LOGIN_BONUS_MASTER[3].jewelChangeCode, "login_bonus_3");
}

}  // namespace
}  // namespace game
