// Whatever the data files hold, building every table and calling every lookup over and beyond
// the tables' ranges never reads past a table: the searches answer inside their ranges and no
// lookup fails. The first byte picks the file that gets the rest of the input (the others get
// the same text too when its top bit is set).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/Tables.h"
#include "runtime/app/Trace.h"

// Most lookups are called only to see that they survive; where a result has a known range, abort
// turns a wrong value into a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  rt::setTraceToStdout(false);
  const auto& names = game::Tables::DATA_FILE_NAMES;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::pair<std::string, std::string>> files;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A file that is not picked is left out of the feed instead of being fed empty, so the
    // handling of absent files runs as well.
    if (i == data[0] % names.size() || (data[0] & 0x80)) files.emplace_back(names[i], text);
  }
  game::Tables tables;
  tables.feed(files);
  // Starts below zero and ends past the last scenario row, 507, so both ends of the grids are
  // crossed.
  for (std::int32_t i = -2; i <= 510; ++i) {
    tables.getMealName(i);
    tables.getMealBaseSpec(i);
    tables.getMealExistStage(i);
    tables.getMealImageNo(i);
    tables.getMealFaceNo(i);
    tables.getMealComment(i);
    for (std::int32_t b = -1; b <= 4; ++b) tables.getTalkContents(i, b);
    tables.getTalkContentNum(i);
    tables.getTalkFaceNo(i);
    tables.getTalkAnimationNo(i);
    tables.getTalkDirectionNo(i);
    tables.getAdvertizeAreaName(i);
    tables.getAdvertizeAreaBmpNo(i);
    tables.getAdvertizeAreaBonusRate(i);
    tables.getAdvertizeAreaUnlockePrice(i);
    tables.getAdvertizeAreaDispUnlockStageNo(i);
    for (std::int32_t c = -1; c <= 9; ++c) tables.getScenarioData(i, c);
    tables.getInquiryReferenceTitle(i);
    tables.getInquiryReferenceMessage(i);
    const auto talk = tables.searchTalkIndex(i);
    // A hit must be a record row from 1 to 66; 0, the header's row, is not a valid answer.
    if (talk != -1 && (talk < 1 || talk > 66)) std::abort();
    tables.facilityMaster->getData(i);
    // The remainder keeps the sign, so i = -2 still passes -2 for both arguments, while larger
    // values wrap at 20 and 102.
    tables.facilityMaster->getFacilityRealEffect(i % 20, i % 102);
    tables.facilityMaster->getFacilityRealCost(i % 20, i % 102);
    tables.uniformDataMaster->getData(i);
    tables.challengeDataMaster->getData(1, i);
    tables.challengeDataMaster->getData(2, i);
    tables.characterDataMaster->getData(i);
    tables.kisekaeMaster->getHeadData(i);
    tables.kisekaeMaster->getBodyData(i);
    tables.kisekaeMaster->getCafeData(i);
  }
  // Taking the tag from the start of the text gives the search a chance to hit a real first cell.
  // A miss gives 0, which the range below allows.
  const auto tag = tables.getScenarioStartIndex(text.substr(0, 16));
  if (tag < 0 || tag > 507) std::abort();
  auto& kisekae = *tables.kisekaeMaster;
  for (std::int32_t series : {0, 1001, 1002, 2001, 2006}) {
    // The pools are read after this call for each series in turn, so the checks below cover what
    // was drawn up for that series.
    kisekae.createGachaData(series);
    for (const auto& pool : {kisekae.gachaData_N, kisekae.gachaData_R, kisekae.gachaData_SR}) {
      for (const auto& item : pool) {
        const auto limit = item->category() == "cafe"   ? kisekae.cafeDataLimit()
                           : item->category() == "head" ? kisekae.headDataLimit()
                                                        : kisekae.bodyDataLimit();
        // An id must be a usable row of its own category's table: at least 1 and below the
        // exclusive limit.
        if (item->id() < 1 || item->id() >= limit) std::abort();
      }
    }
    kisekae.searchPickUpHeadID(series);
    kisekae.searchPickUpBodyID(series);
    kisekae.searchTalkId(series);
  }
  for (const auto& [id, uniform] : tables.uniformDataMaster->uniformDic) {
    // The part alternates with the id: an even id asks for part 1, an odd one for part 2. The type
    // runs past both ends of its range.
    for (std::int32_t t = -1; t <= 7; ++t) uniform->getKisekaeID(t, 1 + (id & 1));
  }
  // A fatal problem must leave some text for the error screen.
  if (tables.report().hasFatal() && tables.errorScreenMessage().empty()) std::abort();
  return 0;
}
