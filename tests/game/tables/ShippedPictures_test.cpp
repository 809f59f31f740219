// Every picture name built from a number or code of the shipped data files is declared in the
// asset library, so no shipped row shows a placeholder for a missing picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/Tables.h"
#include "game/lib/ConstantTag.h"
#include "game/master/DataCell.h"
#include "runtime/app/Trace.h"
#include "runtime/assets/Library.h"
#include "runtime/sound/SoundLibrary.h"

namespace game {
namespace {

using CT = ConstantTag;

// Binary mode keeps the CR LF line ends and the byte-order mark exactly as stored. A file that
// cannot be opened gives an empty string here rather than a failure.
std::string readFile(const std::string& name) {
  std::ifstream in(std::string(TOFFIL_SOURCE_DIR) + "/assets/textfile/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Pads to at least three digits: 7 gives "007" and 108 gives "108", while a number above 999 keeps
// all its digits.
std::string threeDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", n);
  return buf;
}

TEST(ShippedPicturesTest, EveryDataDrivenPictureIsDeclared) {
  rt::setTraceToStdout(false);
  // Declared before the library, which is handed its address, so it is destroyed after the
  // library.
  rt::SoundLibrary sounds;
  rt::Library library;
  library.setSoundLibrary(&sounds);
  library.setDirectory(std::string(TOFFIL_SOURCE_DIR) + "/assets");
  library.load();
  Tables tables;
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& name : Tables::DATA_FILE_NAMES) files.emplace_back(name, readFile(name));
  tables.feed(files);
  rt::setTraceToStdout(true);

  // A set, so a picture shared by several rows is looked up once and the size checked at the end
  // counts distinct names.
  std::set<std::string> names = {CT::BMP_MEAL + "000"};  // the failed dish
  for (int n = 1; n <= CT::MEAL_MAX; ++n)
    names.insert(CT::BMP_MEAL + threeDigits(tables.getMealImageNo(n)));
  // Facility pictures are numbered by the facility itself, unlike meals, whose picture number is
  // read from the table.
  for (int n = 1; n <= CT::FACILITY_MAX; ++n) {
    for (const auto* stem :
         {&CT::BMP_FACILITY_SMALL, &CT::BMP_FACILITY_BIG, &CT::BMP_STAGE_FACILITY_IMAGE}) {
      names.insert(*stem + std::to_string(n));
    }
  }
  for (int n = 1; n <= CT::ADVERTIZE_LEVEL_MAX; ++n) {
    names.insert(CT::BMP_ADVERTIZE_AREA + std::to_string(tables.getAdvertizeAreaBmpNo(n)));
  }
  for (const auto& [id, uniform] : tables.uniformDataMaster->uniformDic) {
    names.insert(CT::BMP_UNIFORM + std::to_string(id));
    for (int type = 1; type <= CT::TOFFILOO_TYPE_MAX; ++type) {
      for (int part : {CT::KISEKAE_SKIN_CATEGORY_HEAD, CT::KISEKAE_SKIN_CATEGORY_BODY}) {
        names.insert(CT::BMP_KISEKAE_SKIN + std::to_string(uniform->getKisekaeID(type, part)));
      }
    }
  }
  auto& kisekae = *tables.kisekaeMaster;
  // Gathers the distinct series codes of head and cafe rows; body rows add only their own skin
  // pictures.
  std::set<int> series;
  // The data limits are exclusive and index 0 is skipped, so the loop stops before the limit,
  // while the loops over MAX constants include their last value.
  for (int i = 1; i < kisekae.headDataLimit(); ++i) {
    names.insert(CT::BMP_KISEKAE_SKIN + std::to_string(kisekae.getHeadData(i)->id()));
    series.insert(kisekae.getHeadData(i)->seriesCode());
  }
  for (int i = 1; i < kisekae.bodyDataLimit(); ++i) {
    names.insert(CT::BMP_KISEKAE_SKIN + std::to_string(kisekae.getBodyData(i)->id()));
  }
  for (int id = 1; id < kisekae.cafeDataLimit(); ++id) {
    names.insert(CT::BMP_INTERIOR + threeDigits(id));
    names.insert(CT::BMP_INTERIOR_ICON + threeDigits(id));
    series.insert(kisekae.getCafeData(id)->seriesCode());
  }
  // Rows with series code 0 ask for no gacha pictures, so the code is dropped before names are
  // built from the series.
  series.erase(0);
  for (int s : series) {
    for (const auto* stem : {&CT::BMP_GACHA_SERIES, &CT::BMP_GACHA_BANNER, &CT::BMP_GACHA_DETAIL}) {
      names.insert(*stem + std::to_string(s));
    }
  }
  for (int type : {1, 2}) {
    const int last = type == 1 ? CT::CHALLENGE_DAILY_MAX : CT::CHALLENGE_ACHIEVEMENT_MAX;
    for (int id = 1; id <= last; ++id) {
      names.insert(CT::BMP_CHALLENGE_ICON + "_" +
                   tables.challengeDataMaster->getData(type, id)->categoryCode());
    }
  }
  for (int row = 1; row <= CT::SCENARIO_ROW_MAX; ++row) {
    // Column 6 is the photo cell of a scenario row.
    const std::string photo = tables.getScenarioData(row, 6);
    // For "open1", find gives 0 and the text from position 4 on is "1", which is appended to the
    // stem. A cell that also contains "close" is skipped.
    if (photo.find("open") != std::string::npos && photo.find("close") == std::string::npos) {
      names.insert(CT::BMP_STORY_IMAGE + photo.substr(photo.find("open") + 4));
    }
  }
  for (int item :
       {CT::ITEM_COIN_NO, CT::ITEM_POINT_NO, CT::ITEM_JEWEL_NO, CT::ITEM_CAPSULE_TICKET_NO,
        CT::ITEM_NORMAL_COOKING_TICKET_NO, CT::ITEM_GOLD_TICKET_NO, CT::ITEM_RAINBOW_TICKET_NO,
        CT::ITEM_A_LOT_COIN_NO, CT::ITEM_A_LOT_POINT_NO, CT::ITEM_A_LOT_JEWEL_NO}) {
    names.insert(CT::BMP_ITEM + std::to_string(item));
  }
  for (int prize = CT::KUJI_PRIZE_1; prize <= CT::KUJI_PRIZE_4; ++prize) {
    names.insert(CT::BMP_KUJI_PRIZE + std::to_string(prize));
  }
  for (int rank = CT::GACHA_RANK_N; rank <= CT::GACHA_RANK_SR; ++rank) {
    names.insert(CT::BMP_GACHA_RANK + std::to_string(rank));
    names.insert(CT::BMP_GACHA_RANK_BAR + std::to_string(rank));
  }
  // EXPECT rather than ASSERT, so one run lists every undeclared name.
  for (const auto& name : names) EXPECT_TRUE(library.hasPicture(name)) << name;
  // Keeps the test from passing on empty tables, where the loops over loaded rows would add few
  // names and leave little to check.
  EXPECT_GT(names.size(), 700u);
}

}  // namespace
}  // namespace game
