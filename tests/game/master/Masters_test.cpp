// The master tables on small hand-made rows: filing by id, the row checks, the facility level
// tables, the challenge kinds, the skin ranges and the capsule prize pools.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/lib/ConstantTag.h"
#include "game/master/ChallengeDataMaster.h"
#include "game/master/CharacterDataMaster.h"
#include "game/master/FacilityDataMaster.h"
#include "game/master/KisekaeDataMaster.h"
#include "game/master/UniformDataMaster.h"

namespace game {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Flattens a report to "row:message" strings, so one comparison covers the rows, the texts and
// their order. The row is the index in the vector passed in, with the header as row 0; a problem
// that belongs to no row, such as a missing id, carries -1.
std::vector<std::string> messages(const DataFileReport& report) {
  std::vector<std::string> out;
  for (const auto& p : report.problems()) out.push_back(std::to_string(p.row) + ":" + p.message);
  return out;
}

Rows facilityRows() {
  Rows rows = {{"id", "名前", "効果", "効果成長率", "コスト基礎値", "コスト上昇率",
                "AnimationY座標", "解放金額"}};
  // Facility 1 gets small numbers of its own (rate 1.10, cost 45, price 0), so its level tables
  // can be worked out by hand. The other 17 share one set of large values, with a price in
  // exponent form, 2.7E+15, that the master has to parse.
  for (int id = 1; id <= 18; ++id) {
    rows.push_back({std::to_string(id), 'f' + std::to_string(id), "1", id == 1 ? "1.10" : "1.30",
                    id == 1 ? "45" : "189000000000", "1.50", "-80", id == 1 ? "0" : "2.7E+15"});
  }
  return rows;
}

TEST(FacilityDataMasterTest, LevelTablesMultiplyByTheRateAndByFiveAtEveryTenthLevel) {
  FacilityDataMaster master(facilityRows());
  EXPECT_EQ(master.getLimit(), 19);
  EXPECT_EQ(master.getData(1)->name(), "f1");
  EXPECT_EQ(master.getData(3)->unlockPrice(), 2.7e15);
  EXPECT_EQ(master.getFacilityRealEffect(1, 0), 0);
  EXPECT_EQ(master.getFacilityRealCost(1, 0), 0);
  EXPECT_DOUBLE_EQ(master.getFacilityRealEffect(1, 1), 1);
  EXPECT_DOUBLE_EQ(master.getFacilityRealEffect(1, 2), 1.1);
  EXPECT_DOUBLE_EQ(master.getFacilityRealEffect(1, 9), std::pow(1.1, 8));
  // Level 10 replaces the tenth rate by the rank-up factor: 1.1^8 x 5, not 1.1^9 x 5.
  EXPECT_DOUBLE_EQ(master.getFacilityRealEffect(1, 10), std::pow(1.1, 8) * 5);
  EXPECT_DOUBLE_EQ(master.getFacilityRealEffect(1, 11), std::pow(1.1, 9) * 5);
  EXPECT_DOUBLE_EQ(master.getFacilityRealCost(1, 1), 45);
  EXPECT_DOUBLE_EQ(master.getFacilityRealCost(1, 2), 67.5);
  EXPECT_DOUBLE_EQ(master.getFacilityRealCost(1, 9), 45 * std::pow(1.5, 8));
  EXPECT_DOUBLE_EQ(master.getFacilityRealCost(1, 10), 45 * std::pow(1.5, 8) * 5);
  // 89 rate steps and 10 rank-ups from level 1 to 100.
  const double top = std::pow(1.1, 89) * std::pow(5.0, 10);
  // The tolerance is relative because the value is near 4.7e10; rounding over 99 successive
  // multiplications can exceed the 4 units in the last place that EXPECT_DOUBLE_EQ allows.
  EXPECT_NEAR(master.getFacilityRealEffect(1, 100), top, top * 1e-12);
}

TEST(FacilityDataMasterTest, LookupsOutsideTheTablesGiveNothing) {
  FacilityDataMaster master(facilityRows());
  EXPECT_EQ(master.getData(0), nullptr);
  EXPECT_EQ(master.getData(19), nullptr);
  EXPECT_EQ(master.getData(-5), nullptr);
  // Ids 0 and 19 and levels -1 and 101 sit just past the edges; one bad argument is enough for a
  // 0. The list's type is deduced from the spelled-out first pair.
  for (auto [id, level] : {std::pair{0, 1}, {19, 1}, {1, -1}, {1, 101}, {-3, 5}}) {
    EXPECT_EQ(master.getFacilityRealEffect(id, level), 0) << id << "/" << level;
    EXPECT_EQ(master.getFacilityRealCost(id, level), 0) << id << "/" << level;
  }
}

TEST(FacilityDataMasterTest, RowsOutsideTheTableAreReportedAndNotFiled) {
  Rows rows = facilityRows();
  rows.push_back({"19", "beyond", "1", "1.1", "1", "1.5", "0", "1"});
  rows.push_back({});
  rows.push_back({"2", "again", "1", "1.1", "1", "1.5", "0", "1"});
  // Index 0 is the header, so index 5 is facility 5. The erase moves the three rows added above
  // from indexes 19, 20 and 21 to 18, 19 and 20, which are the row numbers the report shows.
  rows.erase(rows.begin() + 5);  // facility 5 missing
  DataFileReport report;
  FacilityDataMaster master(rows, &report);
  EXPECT_EQ(master.getData(2)->name(), "again");  // a later row with the same id replaces
  EXPECT_EQ(master.getData(5), nullptr);
  EXPECT_EQ(master.getFacilityRealEffect(5, 3), 0);
  // Row problems come in row order and the missing id after them. The repeated id 2 is filed and
  // still reported as out of order; it is compared with id 18, the last row filed before it, not
  // with the skipped id 19.
  EXPECT_EQ(messages(report),
            (std::vector<std::string>{
                "18:id 19 は範囲 1〜18 の外なので読み飛ばしました", "19:空の行を読み飛ばしました",
                "20:id 2 が昇順に並んでいません（前の行は id 18）", "-1:id 5 の行がありません"}));
}

TEST(ChallengeDataMasterTest, KindsAreNumberedApart) {
  Rows rows = {{"No", "種別", "内容", "目標値", "報酬種類", "報酬値", "種別コード", "内容コード",
                "報酬コード"}};
  for (int id = 1; id <= 9; ++id) {
    rows.push_back({std::to_string(id), "1", 'd' + std::to_string(id), "5", "ダイヤ", "150",
                    "daily", "complete", "jewel"});
  }
  for (int id = 1; id <= 57; ++id) {
    rows.push_back({std::to_string(id), "2", 'a' + std::to_string(id), std::to_string(id + 1),
                    "ダイヤ", "200", "achievement", "story", "jewel"});
  }
  // A daily row numbered 10 is one past the range of its kind, although 10 is a valid achievement
  // id. Its row number is 67 because 9 daily and 57 achievement rows follow the header.
  rows.push_back({"10", "1", "extra", "1", "x", "1", "daily", "social", "jewel"});
  DataFileReport report;
  ChallengeDataMaster master(rows, &report);
  EXPECT_EQ(master.getData(2, 9)->name(), "a9");
  EXPECT_EQ(master.getData(1, 9)->name(), "d9");
  EXPECT_EQ(master.getData(7, 9)->name(), "a9");  // any other kind is an achievement
  EXPECT_EQ(master.getData(2, 9)->mokuhyoValue(), 10);
  EXPECT_EQ(master.getData(1, 10), nullptr);
  EXPECT_EQ(master.getData(2, 58), nullptr);
  EXPECT_EQ(master.getData(1, -1), nullptr);
  EXPECT_EQ(messages(report),
            (std::vector<std::string>{"67:id 10 は範囲 1〜9 の外なので読み飛ばしました"}));
}

TEST(UniformDataMasterTest, PointAndPaidIdsWithTheirSkins) {
  auto row = [](int id, int type) {
    std::vector<std::string> r = {std::to_string(id),
                                  'u' + std::to_string(id),
                                  std::to_string(type),
                                  type == 1 ? "0.2" : "0",
                                  "100",
                                  "x"};
    // The odd ids mark their columns: 3019 is the third head and 5001 the sixth body, so a lookup
    // that picks the wrong character or category returns a different number.
    for (int h : {1001, 1001, 3019, 1001, 1001, 3001}) r.push_back(std::to_string(h));
    for (int b : {2001, 2001, 2001, 2001, 2001, 5001}) r.push_back(std::to_string(b));
    r.push_back(type == 1 ? "1" : "0");
    r.push_back("説明@二行目");
    return r;
  };
  Rows rows = {{"header"}};
  for (int id = 1; id <= 18; ++id) rows.push_back(row(id, 1));
  // Id 50 has a known type but falls between the two id ranges, 1 to 18 and 101 to 105. It is
  // refused and reported as row 19, after the header and 18 rows, which leaves 18 + 5 = 23
  // entries.
  rows.push_back(row(50, 1));
  for (int id = 101; id <= 105; ++id) rows.push_back(row(id, 2));
  DataFileReport report;
  UniformDataMaster master(rows, &report);
  EXPECT_EQ(master.uniformDic.size(), 23u);
  EXPECT_EQ(master.getData(50), nullptr);
  EXPECT_EQ(master.getData(0), nullptr);
  const auto u1 = master.getData(1);
  ASSERT_NE(u1, nullptr);
  EXPECT_EQ(
      u1->getKisekaeID(ConstantTag::CHAR_TYPE_RIRINE, ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD),
      3019);
  EXPECT_EQ(
      u1->getKisekaeID(ConstantTag::CHAR_TYPE_PUPURU, ConstantTag::KISEKAE_SKIN_CATEGORY_BODY),
      5001);
  EXPECT_EQ(u1->getKisekaeID(ConstantTag::CHAR_TYPE_FUWAN, 3), -1);
  EXPECT_EQ(u1->getKisekaeID(0, ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD), -1);
  EXPECT_EQ(u1->getKisekaeID(7, ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD), -1);
  EXPECT_EQ(master.getData(105)->type(), ConstantTag::UNIFORM_TYPE_BILLING);
  EXPECT_EQ(u1->comment(), "説明@二行目");
  ASSERT_EQ(report.problems().size(), 1u);
  EXPECT_EQ(report.problems()[0].row, 19);
}

TEST(CharacterDataMasterTest, FlagsAreNumbersAboveZero) {
  Rows rows = {{"id", "name", "age", "orderNum", "hiddenEye", "hiddenMouth", "areaNo"},
               {"1", "mob1", "1", "2", "1", "0", "0"},
               {"2", "mob2", "2", "3", "0", "-1", "0"},
               {"39", "mob39", "1", "1", "0", "0", "18"}};
  DataFileReport report;
  CharacterDataMaster master(rows, &report);
  EXPECT_TRUE(master.getData(1)->isHiddenEye());
  EXPECT_FALSE(master.getData(1)->isHiddenMouth());
  // A negative flag counts as unset: the cell "-1" must not read as true the way a nonzero integer
  // would.
  EXPECT_FALSE(master.getData(2)->isHiddenMouth());
  EXPECT_EQ(master.getData(2)->orderNum(), 3);
  // The table has 39 slots although three rows were given, for the indexes 0 to 38, so id 39 does
  // not fit and 38 is a slot left empty.
  EXPECT_EQ(master.characterData.size(), 39u);
  EXPECT_EQ(master.getData(39), nullptr);
  EXPECT_EQ(master.getData(38), nullptr);
  // Row 3 (id 39) out of range, and ids 3..38 missing.
  EXPECT_EQ(report.problems().size(), 1u + 36u);
}

class KisekaeDataMasterTest : public ::testing::Test {
 protected:
  static std::vector<std::string> skin(int id, int rank, int series) {
    // The category cell follows the id alone, so the friends' skins 3019 and 5001 also say "body";
    // what keeps them out of the body table is their id.
    return {std::to_string(id), 's' + std::to_string(id), id >= 2000 ? "body" : "head",
            std::to_string(rank), std::to_string(series)};
  }
  static std::vector<std::string> cafe(int id, int category, int rank, int series, int talk) {
    return {std::to_string(id),   'c' + std::to_string(id), std::to_string(category), "x",
            std::to_string(rank), std::to_string(series),   std::to_string(talk)};
  }
  Rows skins() {
    Rows rows = {{"セーブ番号", "名前", "カテゴリ", "ランク", "ガチャコード"},
                 skin(1001, 1, 1001),
                 skin(1002, 3, 2001),
                 skin(1003, 2, 1001),
                 skin(1067, 100, 1001),
                 skin(2001, 1, 1001),
                 skin(2002, 3, 1001),
                 skin(2059, 0, 1001),
                 skin(3019, 1, 1001),
                 skin(5001, 1, 1001)};
    return rows;
  }
  Rows cafes() {
    Rows rows = {{"id"}};
    for (int c = 1; c <= 8; ++c) rows.push_back(cafe(c, c, 1, 0, 0));
    rows.push_back(cafe(9, 1, 3, 1001, 101));
    rows.push_back(cafe(10, 2, 2, 1001, 0));
    rows.push_back(cafe(11, 1, 1, 1001, 102));
    rows.push_back(cafe(12, 3, 1, 2001, 0));
    return rows;
  }
};

TEST_F(KisekaeDataMasterTest, SkinIdsFillHeadAndBodySlotsOnly) {
  KisekaeDataMaster master(skins(), cafes());
  // The limit adds the row counts of both files with their headers: 9 skins + 1 and 12 pieces + 1.
  EXPECT_EQ(master.getLimit(), 10 + 13);
  EXPECT_EQ(master.headDataLimit(), 68);
  EXPECT_EQ(master.bodyDataLimit(), 60);
  EXPECT_EQ(master.cafeDataLimit(), 137);
  // The slot is the id less 1000 for heads and less 2000 for bodies, and index 0 stays empty. Thus
  // 1067 is head 67 and 2059 is body 59, the last slots under the limits 68 and 60.
  EXPECT_EQ(master.getHeadData(1)->id(), 1001);
  EXPECT_EQ(master.getHeadData(67)->rank(), 100);
  EXPECT_EQ(master.getBodyData(59)->id(), 2059);
  // 3019 and 5001 are friends' skins: in neither table.
  EXPECT_EQ(master.getHeadData(19), nullptr);
  EXPECT_EQ(master.getBodyData(1)->id(), 2001);
  for (int i : {-1, 0, 68}) EXPECT_EQ(master.getHeadData(i), nullptr) << i;
  for (int i : {0, 60}) EXPECT_EQ(master.getBodyData(i), nullptr) << i;
  for (int i : {0, 137}) EXPECT_EQ(master.getCafeData(i), nullptr) << i;
  EXPECT_EQ(master.getCafeData(9)->talkNo(), 101);
}

TEST_F(KisekaeDataMasterTest, SkinIdsBeyondTheTablesAreReported) {
  Rows rows = skins();
  rows.push_back(skin(1068, 1, 1001));
  rows.push_back(skin(2999, 1, 1001));
  rows.push_back(skin(999, 1, 1001));
  DataFileReport report;
  KisekaeDataMaster master(rows, cafes(), &report);
  std::vector<std::string> outOfRange;
  for (const auto& p : report.problems()) {
    // The small tables leave many ids missing, and those are reported with row -1; the filter
    // leaves the rows refused for their id. The nine skins fill rows 1 to 9, so the added ones are
    // 10, 11 and 12.
    if (p.row >= 0) outOfRange.push_back(p.fileName + ":" + std::to_string(p.row));
  }
  EXPECT_EQ(outOfRange,
            (std::vector<std::string>{"kisekaeSkinData.txt:10", "kisekaeSkinData.txt:11",
                                      "kisekaeSkinData.txt:12"}));
}

TEST_F(KisekaeDataMasterTest, PoolsHoldTheSeriesByRankFurnitureFirst) {
  KisekaeDataMaster master(skins(), cafes());
  auto ids = [](const KisekaeDataMaster::Pool& pool) {
    std::vector<std::string> out;
    // Pool items carry slot numbers, so head 1 and body 1 would look alike without the category in
    // front.
    for (const auto& item : pool) out.push_back(item->category() + std::to_string(item->id()));
    return out;
  };
  // The pieces 1 to 8 have series 0 and rank 1, so a pool built by this call would not be empty.
  master.createGachaData(0);
  EXPECT_TRUE(master.gachaData_N.empty());  // the first call for series 0 does nothing

  master.createGachaData(1001);
  // Rank 3 goes to SR, 2 to R and 1 to N. Within a pool furniture comes before heads and heads
  // before bodies, as in cafe11, head1, body1.
  EXPECT_EQ(ids(master.gachaData_SR), (std::vector<std::string>{"cafe9", "body2"}));
  EXPECT_EQ(ids(master.gachaData_R), (std::vector<std::string>{"cafe10", "head3"}));
  // Rank 100 (head 67) and rank 0 (body 59) join no pool.
  EXPECT_EQ(ids(master.gachaData_N), (std::vector<std::string>{"cafe11", "head1", "body1"}));
  const auto first = master.gachaData_N.front();
  master.createGachaData(1001);
  EXPECT_EQ(master.gachaData_N.front(), first);  // same series: untouched

  master.createGachaData(2001);
  EXPECT_EQ(ids(master.gachaData_SR), (std::vector<std::string>{"head2"}));
  EXPECT_EQ(ids(master.gachaData_N), (std::vector<std::string>{"cafe12"}));
  // The pools of an earlier series are not kept: going back to 1001 builds them again, with the
  // same contents but new items.
  master.createGachaData(1001);
  EXPECT_EQ(ids(master.gachaData_N), (std::vector<std::string>{"cafe11", "head1", "body1"}));
  EXPECT_NE(master.gachaData_N.front(), first);  // rebuilt
}

TEST_F(KisekaeDataMasterTest, SearchesFindTheLowestOfTheSeries) {
  KisekaeDataMaster master(skins(), cafes());
  EXPECT_EQ(master.searchPickUpHeadID(1001), 1);
  EXPECT_EQ(master.searchPickUpHeadID(2001), 2);
  EXPECT_EQ(master.searchPickUpBodyID(1001), 1);
  EXPECT_EQ(master.searchPickUpBodyID(2001), -1);
  EXPECT_EQ(master.searchTalkId(1001), 101);
  EXPECT_EQ(master.searchTalkId(2001), -1);  // no main counter in the series
  EXPECT_EQ(master.searchTalkId(0), 0);      // the starter counter has no special line
}

}  // namespace
}  // namespace game
