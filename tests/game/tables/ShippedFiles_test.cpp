// The shipped data files, loaded from the source tree as the game loads them: the rows the game
// fixes, the lookups on them, and the consistency that a faulty edit of a file would break.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/Tables.h"
#include "game/lib/ConstantTag.h"
#include "game/master/DataCell.h"
#include "runtime/app/Trace.h"
#include "runtime/value/Language.h"

namespace game {
namespace {

using CT = ConstantTag;

// Binary mode keeps the CR LF pairs and the byte-order mark as they are on disk, which the format
// checks depend on. A file that can't be opened gives an empty string, and that then fails the
// byte-order mark check.
std::string readFile(const std::string& name) {
  std::ifstream in(std::string(TOFFIL_SOURCE_DIR) + "/assets/textfile/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The files are loaded once and shared by the whole suite, since the tests mostly just look values
// up. An exception is createGachaData, which changes lists inside the shared master, so a test
// must not count on what another one left there.
class ShippedFilesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    rt::setTraceToStdout(false);
    tables = new Tables();
    std::vector<std::pair<std::string, std::string>> files;
    // The names come from the game's own list, so a file added there is read and checked here
    // without a change to this fixture.
    for (const auto& name : Tables::DATA_FILE_NAMES) files.emplace_back(name, readFile(name));
    tables->feed(files);
    // These loads follow feed because they work on the texts it was given. The facility,
    // challenge, dress-up, uniform and customer masters are used below without a load call of
    // their own here.
    tables->loadMealData();
    tables->loadAdvertizeData();
    tables->loadScenarioData();
    tables->loadTalkData();
    tables->loadInquiryReferenceData();
    // Trace output is silenced just for the load and switched on again for the tests.
    rt::setTraceToStdout(true);
  }
  static void TearDownTestSuite() {
    delete tables;
    tables = nullptr;
  }
  // Raw rows of one file, past the lookups of Tables. Row 0 is the header line, and a blank line
  // would come back as a row without cells.
  static Tables::Rows parsed(const std::string& name) {
    return Tables::textToArrayArray(readFile(name), "\t", 0, 0);
  }

  static Tables* tables;
};

Tables* ShippedFilesTest::tables = nullptr;

TEST_F(ShippedFilesTest, LoadWithoutASingleProblem) {
  // Each problem is added as its own failure with file and row, so a single run lists them
  // together instead of stopping at the first.
  for (const auto& p : tables->report().problems()) {
    ADD_FAILURE() << p.fileName << " row " << p.row << ": " << p.message;
  }
  for (const auto& name : Tables::DATA_FILE_NAMES) {
    const std::string text = readFile(name);
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test. A missing mark gives npos, which differs from 0.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u) << name << " starts with the byte-order mark";
    // An LF followed at once by a CR is what a blank line looks like in CR LF text. The parser
    // would turn such a line into a row without cells.
    EXPECT_EQ(text.find("\n\r"), std::string::npos) << name;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        // ASSERT ends the test at the first lone LF, because a file saved with the wrong line ends
        // would otherwise fail once per line.
        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << name << " LF alone";
      }
    }
  }
}

TEST_F(ShippedFilesTest, MealsGiveTheIncomesAndStagesTheGameStates) {
  // Each income is 1.5 times the one before, rounded to two decimals: 1.5 to the third is 3.375
  // and is stored as 3.38, the fourth is 5.0625 and is stored as 5.06.
  const double stage1[] = {1.00, 1.50, 2.25, 3.38, 5.06, 7.59};
  for (int n = 1; n <= 6; ++n) EXPECT_DOUBLE_EQ(tables->getMealBaseSpec(n), stage1[n - 1]) << n;
  EXPECT_EQ(tables->getMealName(2), "クッキー");
  EXPECT_EQ(tables->getMealImageNo(2), 2);
  EXPECT_EQ(tables->getMealFaceNo(2), 1);
  EXPECT_DOUBLE_EQ(tables->getMealBaseSpec(7), 607.5);
  EXPECT_EQ(tables->getMealExistStage(7), 2);
  for (int n = 1; n <= CT::MEAL_MAX; ++n) {
    // Six meals share a stage. With integer division meals 1 to 6 give 1, and meal 7 gives 12 / 6
    // = 2.
    EXPECT_EQ(tables->getMealExistStage(n), (n + 5) / 6) << n;
    EXPECT_EQ(tables->getMealImageNo(n), n) << n;
    EXPECT_GE(tables->getMealFaceNo(n), 1) << n;
    EXPECT_LE(tables->getMealFaceNo(n), 3) << n;
    EXPECT_FALSE(tables->getMealName(n).empty()) << n;
    const std::string comment = tables->getMealComment(n);
    // The '@' is the line break mark inside a cell, so exactly one of them makes two lines.
    EXPECT_EQ(std::count(comment.begin(), comment.end(), '@'), 1) << n << " is two lines";
    if (n > 1) {
      // The rise has to hold across stage borders too, as from 7.59 for meal 6 to 607.5 for meal
      // 7.
      EXPECT_GT(tables->getMealBaseSpec(n), tables->getMealBaseSpec(n - 1)) << n;
    }
  }
}

TEST_F(ShippedFilesTest, FacilitiesKeepTheirRangesAndGetDearerStageByStage) {
  auto& master = *tables->facilityMaster;
  const auto f1 = master.getData(1);
  EXPECT_EQ(f1->name(), "オーブンレンジ");
  EXPECT_EQ(f1->effectRate(), 1.10);
  EXPECT_EQ(f1->costBase(), 45);
  EXPECT_EQ(f1->costRate(), 1.50);
  EXPECT_EQ(f1->mealAnimY(), -80);
  EXPECT_EQ(f1->unlockPrice(), 0);
  const auto f3 = master.getData(3);
  EXPECT_EQ(f3->name(), "餡ねり機");
  EXPECT_EQ(f3->effectRate(), 1.30);
  EXPECT_EQ(f3->costBase(), 189000000000.0);
  EXPECT_EQ(f3->costRate(), 1.51);
  EXPECT_EQ(f3->unlockPrice(), 2.7e15);
  for (int id = 1; id <= CT::FACILITY_MAX; ++id) {
    const auto f = master.getData(id);
    // The checks below dereference the row, so a missing facility has to end the test here.
    ASSERT_NE(f, nullptr) << id;
    EXPECT_EQ(f->effectBase(), 1) << id;
    EXPECT_GE(f->effectRate(), 1.10) << id;
    EXPECT_LE(f->effectRate(), 1.30) << id;
    EXPECT_GE(f->costRate(), 1.50) << id;
    EXPECT_LE(f->costRate(), 1.61) << id;
    EXPECT_TRUE(f->mealAnimY() == -80 || f->mealAnimY() == -72 || f->mealAnimY() == 64) << id;
    EXPECT_FALSE(f->name().empty());
    if (id > 1) {
      // Both prices must rise strictly with the id; two facilities at the same price would fail as
      // well.
      EXPECT_GT(f->unlockPrice(), master.getData(id - 1)->unlockPrice()) << id;
      EXPECT_GT(f->costBase(), master.getData(id - 1)->costBase()) << id;
    }
    // The whole level-100 cost stays far below the coin cap, so no price overflows the balance.
    EXPECT_LT(master.getFacilityRealCost(id, 100), 1e150) << id;
  }
  // Level 10 of facility 1 has to give 1.1 to the 8th times 5, about 10.72. These two results are
  // calculated, so they are compared with a tolerance of a few units in the last place, unlike the
  // plain cells above.
  EXPECT_DOUBLE_EQ(master.getFacilityRealEffect(1, 10), std::pow(1.1, 8) * 5);
  // The base cost of 45 times the rate of 1.50 gives 67.5 at level 2.
  EXPECT_DOUBLE_EQ(master.getFacilityRealCost(1, 2), 67.5);
}

TEST_F(ShippedFilesTest, AdvertisingAreasOpenInOrderOfPriceAndStage) {
  EXPECT_EQ(tables->getAdvertizeAreaName(1), "カフェ周辺");
  EXPECT_EQ(tables->getAdvertizeAreaUnlockePrice(1), 1);
  EXPECT_EQ(tables->getAdvertizeAreaName(2), "住宅街");
  EXPECT_EQ(tables->getAdvertizeAreaUnlockePrice(2), 160000000);
  // Area 13 shows the name and picture of area 2 again but has its own price and stage. A name
  // therefore does not identify an area; the number does.
  EXPECT_EQ(tables->getAdvertizeAreaName(13), tables->getAdvertizeAreaName(2));
  EXPECT_EQ(tables->getAdvertizeAreaBmpNo(13), tables->getAdvertizeAreaBmpNo(2));
  EXPECT_EQ(tables->getAdvertizeAreaUnlockePrice(13), 1.77e60);
  for (int n = 1; n <= CT::ADVERTIZE_LEVEL_MAX; ++n) {
    EXPECT_EQ(tables->getAdvertizeAreaBonusRate(n), 0.5) << n;
    // Area n is shown from stage n on, so the areas and the stages advance in step.
    EXPECT_EQ(tables->getAdvertizeAreaDispUnlockStageNo(n), n) << n;
    EXPECT_GE(tables->getAdvertizeAreaBmpNo(n), 1) << n;
    if (n > 1) {
      EXPECT_GT(tables->getAdvertizeAreaUnlockePrice(n),
                tables->getAdvertizeAreaUnlockePrice(n - 1));
    }
  }
}

TEST_F(ShippedFilesTest, ChallengesAreTheSixtySixRowsOfTheGame) {
  // One expected challenge. The ids start again at 1 within each type, so a row is identified by
  // type and id together: 1/1 and 2/1 are different challenges.
  struct Row {
    int type, id, target;
    const char* category;
    const char* prize;
    int value;
  };
  std::vector<Row> expected = {
      {1, 1, 5, "complete", "jewel", 150}, {1, 2, 18, "cooking", "jewel", 100},
      {1, 3, 1, "miniGame", "coin", 5},    {1, 4, 2, "getChance", "point", 10},
      {1, 5, 2, "kuji", "goldTicket", 1},  {1, 6, 3, "combo", "coin", 3},
      {1, 7, 1, "camera", "coin", 3},      {1, 8, 1, "pointTap", "coin", 3},
      {1, 9, 5, "social", "jewel", 10}};
  // Story challenges start with facility 2, so the id runs one behind the target: target 2 has id
  // 1 and target 18 has id 17.
  for (int n = 2; n <= 18; ++n) expected.push_back({2, n - 1, n, "story", "jewel", 200});
  const int cooking[] = {20, 100, 200, 300, 400, 600, 800, 1000, 1200, 1500};
  const int cookingPrize[] = {1, 1, 2, 2, 2, 3, 3, 1, 2, 3};
  for (int i = 0; i < 10; ++i) {
    // Ids 18 to 27. The prize changes at the eighth step from gold to rainbow tickets, which is
    // why the amounts drop from 3 back to 1 there.
    expected.push_back({2, 18 + i, cooking[i], "cooking", i < 7 ? "goldTicket" : "rainbowTicket",
                        cookingPrize[i]});
  }
  const int mini[] = {5, 10, 20, 30, 40, 50, 60, 70, 85, 100};
  for (int i = 0; i < 10; ++i)
    expected.push_back({2, 28 + i, mini[i], "miniGame", "coin", i < 6 ? 10 : 15});
  const int chance[] = {5, 10, 20, 30, 40, 50, 65, 80, 100, 150};
  const int chancePrize[] = {15, 15, 15, 20, 20, 20, 20, 25, 25, 25};
  for (int i = 0; i < 10; ++i)
    expected.push_back({2, 38 + i, chance[i], "getChance", "point", chancePrize[i]});
  const int kuji[] = {5, 10, 20, 30, 45, 60, 80, 100, 120, 150};
  for (int i = 0; i < 10; ++i) {
    // Ids 48 to 57. The first six steps pay 10 coins each and the last four one capsule ticket
    // each.
    expected.push_back(
        {2, 48 + i, kuji[i], "kuji", i < 6 ? "coin" : "capsuleTicket", i < 6 ? 10 : 1});
  }
  // Checks the expected table itself: 9 of type 1, then 17 story rows and four groups of 10 make
  // 66. A slip in a loop above would otherwise leave rows untested.
  ASSERT_EQ(expected.size(), 66u);
  for (const auto& e : expected) {
    const auto c = tables->challengeDataMaster->getData(e.type, e.id);
    ASSERT_NE(c, nullptr) << e.type << "/" << e.id;
    EXPECT_EQ(c->id(), e.id);
    EXPECT_EQ(c->mokuhyoValue(), e.target) << e.type << "/" << e.id;
    EXPECT_EQ(c->categoryCode(), e.category) << e.type << "/" << e.id;
    EXPECT_EQ(c->prizeCode(), e.prize) << e.type << "/" << e.id;
    EXPECT_EQ(c->prizeValue(), e.value) << e.type << "/" << e.id;
    EXPECT_FALSE(c->name().empty());
  }
  EXPECT_EQ(tables->challengeDataMaster->getData(1, 1)->name(), "コンプリート");
  EXPECT_EQ(tables->challengeDataMaster->getData(2, 1)->name(), "設備2解放");
  // The limit lies one above the number of rows, 66 + 1.
  EXPECT_EQ(tables->challengeDataMaster->getLimit(), 67);
}

TEST_F(ShippedFilesTest, TalkLinesAndTheSpecialLinesOfTheSeries) {
  EXPECT_EQ(tables->getTalkContents(1, 1), "いらっしゃいませ");
  // An unused part of a talk line holds the word "none", not an empty string, and is left out of
  // the content count.
  EXPECT_EQ(tables->getTalkContents(1, 2), "none");
  EXPECT_EQ(tables->getTalkContentNum(1), 1);
  EXPECT_EQ(tables->getTalkFaceNo(1), 7);
  EXPECT_EQ(tables->getTalkAnimationNo(1), 1);
  EXPECT_EQ(tables->getTalkDirectionNo(1), 1);
  EXPECT_EQ(tables->getTalkContents(8, 1), "ねぐせが");
  EXPECT_EQ(tables->getTalkContents(8, 2), "直らないよ〜！");
  EXPECT_EQ(tables->getTalkContentNum(8), 2);
  EXPECT_EQ(tables->getTalkFaceNo(8), 3);
  EXPECT_EQ(tables->getTalkAnimationNo(8), 0);
  // Talk numbers and rows part ways after the common lines: number 101 sits at row 59, so the
  // common lines end at row 58.
  EXPECT_EQ(tables->searchTalkIndex(101), 59);
  // An unknown talk number gives -1, which can't be mistaken for a row because rows start at 1.
  EXPECT_EQ(tables->searchTalkIndex(0), -1);
  for (int row = 1; row <= CT::TALK_DATA_MAX; ++row) {
    const bool common = row <= CT::TALK_DATA_COMMON_MAX;
    // Common lines carry their row as their number. Special ones count from 101, so with 58 common
    // rows, row 60 has number 100 + 60 - 58 = 102.
    EXPECT_EQ(tables->searchTalkIndex(common ? row : 100 + row - CT::TALK_DATA_COMMON_MAX), row);
    int used = 0;
    // Adds 1 for each of the three parts that is in use, to compare with the count the table
    // reports.
    for (int b = 1; b <= 3; ++b) used += tables->getTalkContents(row, b) != "none";
    EXPECT_EQ(tables->getTalkContentNum(row), used) << row;
    EXPECT_GE(tables->getTalkAnimationNo(row), 0);
    EXPECT_LE(tables->getTalkAnimationNo(row), 2);
    EXPECT_GE(tables->getTalkDirectionNo(row), 0);
    EXPECT_LE(tables->getTalkDirectionNo(row), 2);
    if (!common) {
      EXPECT_EQ(tables->getTalkContentNum(row), 3) << row;
      EXPECT_EQ(tables->getTalkFaceNo(row), 5) << row;
      EXPECT_EQ(tables->getTalkAnimationNo(row), 1) << row;
      EXPECT_EQ(tables->getTalkDirectionNo(row), 2) << row;
    }
  }
}

TEST_F(ShippedFilesTest, EverySeriesOffersEveryRankAPickUpAndItsTalkLine) {
  auto& master = *tables->kisekaeMaster;
  for (int series : {1001, 1002, 2001, 2002, 2003, 2004, 2005, 2006}) {
    // This fills the three rank lists read below. They belong to the shared master, so they have
    // to be read right after the call for the same series.
    master.createGachaData(series);
    EXPECT_FALSE(master.gachaData_N.empty()) << series;
    EXPECT_FALSE(master.gachaData_R.empty()) << series;
    EXPECT_FALSE(master.gachaData_SR.empty()) << series;
    EXPECT_GT(master.searchPickUpHeadID(series), 0) << series;
    EXPECT_GT(master.searchPickUpBodyID(series), 0) << series;
    const int talk = master.searchTalkId(series);
    // One comparison covers two mistakes: a talk number that is not in the table gives -1, and one
    // that points to a common line gives a row that is too low.
    EXPECT_GT(tables->searchTalkIndex(talk), CT::TALK_DATA_COMMON_MAX) << series;
  }
  // Every special line is brought by some series.
  std::set<int> talks;
  // The other direction of the check above. Furniture without a line adds 0 to the set, which does
  // no harm because just 101 to 108 are looked up.
  for (int id = 1; id <= CT::KISEKAE_CAFE_MAX; ++id) talks.insert(master.getCafeData(id)->talkNo());
  for (int talk = 101; talk <= 108; ++talk) EXPECT_TRUE(talks.count(talk)) << talk;
}

TEST_F(ShippedFilesTest, TheTutorialDrawAndTheStarterItemsExist) {
  auto& master = *tables->kisekaeMaster;
  // Ids are counted separately in each category, so 24 stands below once for a body and once for a
  // piece of furniture. The category is needed to choose the lookup.
  struct Prize {
    int id;
    const char* category;
    int rank;
  };
  for (const Prize& p : {Prize{22, "head", 1},
                         {27, "head", 1},
                         {24, "body", 1},
                         {26, "body", 1},
                         {24, "cafe", 1},
                         {23, "cafe", 2},
                         {22, "cafe", 1},
                         {12, "cafe", 1},
                         {11, "cafe", 2},
                         {9, "cafe", 3}}) {
    const std::string category = p.category;
    // Starts at -1, which matches none of the expected ranks.
    int rank = -1;
    int series = -1;
    if (category == "head") {
      rank = master.getHeadData(p.id)->rank();
      series = master.getHeadData(p.id)->seriesCode();
    } else if (category == "body") {
      rank = master.getBodyData(p.id)->rank();
      series = master.getBodyData(p.id)->seriesCode();
    } else {
      rank = master.getCafeData(p.id)->rank();
      series = master.getCafeData(p.id)->seriesCode();
    }
    EXPECT_EQ(rank, p.rank) << category << p.id;
    EXPECT_EQ(series, CT::TRIAL_GACHA_ID) << category << p.id;
  }
  const auto counter = master.getCafeData(9);
  EXPECT_EQ(counter->name(), "緑なカウンター");
  EXPECT_EQ(counter->categoryNo(), CT::KISEKAE_CAFE_CATEGORY_COUNTER_MAIN);
  EXPECT_EQ(counter->talkNo(), 101);
  const auto first = master.getCafeData(1);
  EXPECT_EQ(first->name(), "かけだしカウンター");
  EXPECT_EQ(first->rank(), 1);
  EXPECT_EQ(first->seriesCode(), 0);
  EXPECT_EQ(first->talkNo(), 0);
  // Two sets are checked, one item per category in each: the items just after
  // BMP_INTERIOR_DEF_START_NO must follow the category order, and items 1 onwards must belong to
  // no draw series.
  for (int c = 1; c <= CT::KISEKAE_CAFE_CATEGORY_MAX; ++c) {
    EXPECT_EQ(master.getCafeData(CT::BMP_INTERIOR_DEF_START_NO + c)->categoryNo(), c);
    EXPECT_EQ(master.getCafeData(c)->seriesCode(), 0);
  }
  for (int i = 19; i <= 21; ++i) {
    EXPECT_NE(master.getHeadData(i), nullptr) << i;
    EXPECT_NE(master.getBodyData(i), nullptr) << i;
  }
}

TEST_F(ShippedFilesTest, SkinAndFurnitureRowsAreWellFormed) {
  auto& master = *tables->kisekaeMaster;
  EXPECT_EQ(master.headDataLimit(), 68);
  EXPECT_EQ(master.bodyDataLimit(), 60);
  EXPECT_EQ(master.cafeDataLimit(), 137);
  // The eight draw series plus 0, which marks an item that belongs to none of them.
  const std::set<int> series = {0, 1001, 1002, 2001, 2002, 2003, 2004, 2005, 2006};
  for (int i = 1; i <= CT::KISEKAE_SKIN_HEAD_MAX; ++i) {
    const auto head = master.getHeadData(i);
    EXPECT_EQ(head->categoryType(), "head") << i;
    // The length is counted in UTF-16 units, not bytes. "緑なカウンター" is 7 units but 21 bytes in
    // UTF-8, so a byte count would reject names that fit.
    EXPECT_LE(rt::u16len(head->name()), 10u) << head->name();
    EXPECT_TRUE(series.count(head->seriesCode())) << i;
    // Comparing the two conditions checks both directions: a skin of a series needs a rank from 1
    // to 3, and a skin with series 0 must not have one. Series 1001 with rank 0 fails, and so does
    // series 0 with rank 2.
    EXPECT_EQ(head->seriesCode() != 0, head->rank() >= 1 && head->rank() <= 3) << i;
  }
  for (int i = 1; i <= CT::KISEKAE_SKIN_BODY_MAX; ++i) {
    const auto body = master.getBodyData(i);
    EXPECT_EQ(body->categoryType(), "body") << i;
    EXPECT_LE(rt::u16len(body->name()), 10u) << body->name();
    EXPECT_TRUE(series.count(body->seriesCode())) << i;
    EXPECT_EQ(body->seriesCode() != 0, body->rank() >= 1 && body->rank() <= 3) << i;
  }
  for (int id = 1; id <= CT::KISEKAE_CAFE_MAX; ++id) {
    const auto cafe = master.getCafeData(id);
    EXPECT_LE(rt::u16len(cafe->name()), 10u) << cafe->name();
    EXPECT_GE(cafe->categoryNo(), 1);
    EXPECT_LE(cafe->categoryNo(), CT::KISEKAE_CAFE_CATEGORY_MAX);
    // Unlike skins, furniture needs a rank even outside a series: the first counter has series 0
    // and rank 1.
    EXPECT_GE(cafe->rank(), 1);
    EXPECT_LE(cafe->rank(), 3);
    EXPECT_TRUE(series.count(cafe->seriesCode())) << id;
    // A special talk line may hang on a main counter and on no other category of furniture.
    if (cafe->talkNo() != 0) {
      EXPECT_EQ(cafe->categoryNo(), CT::KISEKAE_CAFE_CATEGORY_COUNTER_MAIN);
    }
  }
  // Friends' skins carry names too but join no table.
  EXPECT_EQ(master.getHeadData(3019 - 1000), nullptr);
}

TEST_F(ShippedFilesTest, UniformsNameSkinsThatExist) {
  auto& master = *tables->uniformDataMaster;
  EXPECT_EQ(std::int32_t(master.uniformDic.size()) + 1, CT::UNIFORM_MAX);
  std::set<int> skinIds;
  // The ids are taken from the raw file because the master gives no entry for friends' skins, yet
  // uniforms refer to them.
  const auto skinRows = parsed("kisekaeSkinData.txt");
  for (std::size_t i = 1; i < skinRows.size(); ++i) {
    // Data starts at row 1, after the header. A row without cells has no first cell to read and is
    // passed over.
    if (!skinRows[i].empty()) skinIds.insert(DataCell::toInt(skinRows[i][0]));
  }
  const int costs[] = {1, 100, 215, 500};
  int lastCost = 0;
  for (int id = 1; id <= CT::UNIFORM_POINT_MAX; ++id) {
    const auto u = master.getData(id);
    ASSERT_NE(u, nullptr) << id;
    EXPECT_EQ(u->type(), CT::UNIFORM_TYPE_POINT);
    EXPECT_EQ(u->bonusRate(), 0.2);
    if (id <= 4) {
      EXPECT_EQ(u->pointCost(), costs[id - 1]);
    }
    // Starting from 0 this also demands a positive first price. Each later uniform must cost more
    // than the one before, up to 7000 for the last.
    EXPECT_GT(u->pointCost(), lastCost) << id;
    lastCost = u->pointCost();
    EXPECT_GE(u->dispUnlockStageNo(), 1);
    EXPECT_LE(u->dispUnlockStageNo(), CT::STAGE_MAX);
    // What buying it grants the main character must be a dress-up item.
    const int head = u->getKisekaeID(CT::CHAR_TYPE_FUWAN, CT::KISEKAE_SKIN_CATEGORY_HEAD);
    const int body = u->getKisekaeID(CT::CHAR_TYPE_FUWAN, CT::KISEKAE_SKIN_CATEGORY_BODY);
    EXPECT_NE(tables->kisekaeMaster->getHeadData(head - 1000), nullptr) << id;
    EXPECT_NE(tables->kisekaeMaster->getBodyData(body - 2000), nullptr) << id;
  }
  EXPECT_EQ(lastCost, 7000);
  // The paid uniforms have ids of their own from 101. Bonus, point price and stage are 0 because
  // these columns do not apply to them.
  for (int id = 101; id <= 105; ++id) {
    const auto u = master.getData(id);
    ASSERT_NE(u, nullptr) << id;
    EXPECT_EQ(u->type(), CT::UNIFORM_TYPE_BILLING);
    EXPECT_EQ(u->bonusRate(), 0);
    EXPECT_EQ(u->pointCost(), 0);
    EXPECT_EQ(u->dispUnlockStageNo(), 0);
  }
  for (const auto& [id, u] : master.uniformDic) {
    for (int type = 1; type <= CT::TOFFILOO_TYPE_MAX; ++type) {
      for (int part : {CT::KISEKAE_SKIN_CATEGORY_HEAD, CT::KISEKAE_SKIN_CATEGORY_BODY}) {
        // Covers each uniform for each character type and both parts, so a mistyped skin id is
        // reported with the uniform, type and part it stands in.
        EXPECT_TRUE(skinIds.count(u->getKisekaeID(type, part))) << id << "/" << type << "/" << part;
      }
    }
  }
  const auto u1 = master.getData(1);
  // Uniform 1 by character type. Type 3 differs from the common pair in its head alone, type 6 in
  // both parts, so swapped columns would show up here.
  const int heads[] = {1001, 1001, 3019, 1001, 1001, 3001};
  const int bodies[] = {2001, 2001, 2001, 2001, 2001, 5001};
  for (int type = 1; type <= 6; ++type) {
    EXPECT_EQ(u1->getKisekaeID(type, CT::KISEKAE_SKIN_CATEGORY_HEAD), heads[type - 1]);
    EXPECT_EQ(u1->getKisekaeID(type, CT::KISEKAE_SKIN_CATEGORY_BODY), bodies[type - 1]);
  }
}

TEST_F(ShippedFilesTest, CustomersComeTwoWithEachArea) {
  auto& master = *tables->characterDataMaster;
  for (int id = 1; id <= CT::MOB_MAX; ++id) {
    const auto mob = master.getData(id);
    ASSERT_NE(mob, nullptr) << id;
    // Customers 1 and 2 come with area 0, before any area is opened. After that integer division
    // pairs them: 3 and 4 give area 1, 5 and 6 give area 2.
    EXPECT_EQ(mob->areaNo(), id <= 2 ? 0 : (id - 1) / 2) << id;
    EXPECT_GE(mob->orderNum(), 1);
    EXPECT_LE(mob->orderNum(), 3);
    // 1 adult, 2 child: the tables know no other age type.
    EXPECT_TRUE(mob->ageType() == 1 || mob->ageType() == 2) << id << ": " << mob->ageType();
  }
}

TEST_F(ShippedFilesTest, FaqHasElevenEntries) {
  for (int n = 1; n <= CT::INQUIRY_REFERECE_MAX; ++n) {
    EXPECT_FALSE(tables->getInquiryReferenceTitle(n).empty()) << n;
    EXPECT_FALSE(tables->getInquiryReferenceMessage(n).empty()) << n;
  }
}

TEST_F(ShippedFilesTest, EveryScenarioTheGamePlaysIsOneWellFormedBlock) {
  std::vector<std::string> tags = {
      CT::SCENARIO_MAIN_TUTORIAL,      CT::SCENARIO_COOKING_START_TUTORIAL,
      CT::SCENARIO_COOKING_END_STORY,  CT::SCENARIO_UNIFORM_TUTORIAL,
      CT::SCENARIO_ADVERTIZE_TUTORIAL, CT::SCENARIO_MINIGAME_STORY,
      CT::SCENARIO_GACHA_TUTORIAL,     CT::SCENARIO_ENDING};
  for (int n = 1; n <= CT::FACILITY_MAX; ++n) {
    // Story tags are the common prefix followed by the facility number, one for each facility.
    tags.push_back(CT::SCENARIO_STORY_START + std::to_string(n));
  }
  // Stands in the first column of each row inside a block, where the opening row has the tag and
  // the closing row has "end".
  const std::string filler = "＋";
  const std::set<int> speakers = {0, 1, 2, 3, 4, 5, 6, 101, 1000};
  std::set<std::string> seen;
  int row = 1;
  // Walk the whole script: blocks follow each other directly, each opened by a tag row.
  while (!tables->getScenarioData(row, 0).empty()) {
    const std::string tag = tables->getScenarioData(row, 0);
    // A row like this means the walk has lost the block borders, so the test stops instead of
    // reporting follow-on errors for the rest of the script.
    ASSERT_NE(tag, filler) << "row " << row << " lies outside a block";
    ASSERT_NE(tag, "end") << "row " << row;
    EXPECT_TRUE(seen.insert(tag).second) << tag << " twice";
    // The lookup by tag must land on the row that the walk has reached.
    EXPECT_EQ(tables->getScenarioStartIndex(tag), row);
    EXPECT_EQ(tables->getScenarioData(row, 1), "0") << tag;
    EXPECT_EQ(tables->getScenarioData(row, 3), "0") << tag;
    int friendNo = 0;
    int lines = 0;
    // Steps over the tag row first and stops at the first row without the filler. A block cut off
    // by the end of the script also ends the loop, since an empty cell is not the filler, and then
    // fails the "end" check below.
    for (++row; tables->getScenarioData(row, 0) == filler; ++row, ++lines) {
      for (int col = 0; col <= 8; ++col) EXPECT_FALSE(tables->getScenarioData(row, col).empty());
      const int speaker = DataCell::toInt(tables->getScenarioData(row, 1));
      EXPECT_TRUE(speakers.count(speaker)) << tag << " row " << row;
      if (speaker >= 2 && speaker <= 6) {
        // The first friend to speak sets the number for the block, and 0 means none has spoken
        // yet. Speakers outside 2 to 6 may join in without affecting it.
        if (friendNo == 0) friendNo = speaker;
        EXPECT_EQ(speaker, friendNo) << tag << " row " << row << ": one friend a scenario";
      }
      const std::string effects = tables->getScenarioData(row, 8);
      // A replay ends at "epEnd" without showing the row: the cooking end story is always a
      // replay, and no replay may end before its first line.
      if (effects.find("epEnd") != std::string::npos) {
        EXPECT_NE(tag, CT::SCENARIO_COOKING_END_STORY) << "row " << row;
        // At this point lines holds the rows before this one, so the value is 0 on the first row
        // of a block.
        EXPECT_GT(lines, 0) << tag << " row " << row;
      }
      if (effects.find("howToPlayPop") != std::string::npos) {
        EXPECT_TRUE(tag == CT::SCENARIO_COOKING_START_TUTORIAL ||
                    tag == CT::SCENARIO_GACHA_TUTORIAL)
            << tag;
      }
      const std::string line = tables->getScenarioData(row, 4);
      // The '$' marks work in pairs, so an odd count means that one was left open or closed twice.
      EXPECT_EQ(std::count(line.begin(), line.end(), '$') % 2, 0) << tag << " row " << row;
    }
    EXPECT_GE(lines, 1) << tag;
    ASSERT_EQ(tables->getScenarioData(row, 0), "end") << tag << " has no end row";
    if (tag.rfind(CT::SCENARIO_STORY_START, 0) == 0) {
      const int n = std::stoi(tag.substr(CT::SCENARIO_STORY_START.size()));
      // The friend of a story must be the one the game lists for that facility: the tag ending in
      // 12 is compared with entry 12. Story 1 is exempt.
      if (n >= 2) {
        EXPECT_EQ(friendNo, CT::STORY_CHARACTER_VEC[std::size_t(n)]) << tag;
      }
    }
    // Steps over the "end" row, so the next round must find a tag or the end of the script.
    ++row;
  }
  // After the walk row is one past the last "end" row, and rows count from 1, so row - 1 is the
  // length of the script.
  EXPECT_LE(row - 1, CT::SCENARIO_ROW_MAX);
  // Runs after the walk because seen is complete only then. Tags in the script that are not in the
  // list are accepted.
  for (const auto& tag : tags) EXPECT_TRUE(seen.count(tag)) << tag << " missing";
}

}  // namespace
}  // namespace game
