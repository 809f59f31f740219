#pragma once
// The dress-up skins (head indexes 1..67 = skin id - 1000, body indexes 1..59 = skin id - 2000)
// and the cafe furniture (ids 1..136), with the prize pools of the capsule series last asked for.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/master/DataFileReport.h"
#include "game/master/GachaItemData.h"
#include "game/master/KisekaeCafeData.h"
#include "game/master/KisekaeSkinData.h"
#include "game/master/MASTER_INTERFACE.h"

namespace game {

class KisekaeDataMaster : public MASTER_INTERFACE {
 public:
  using Rows = std::vector<std::vector<std::string>>;
  using Pool = std::vector<std::shared_ptr<const GachaItemData>>;

  // Skin rows with ids below 1000 or from 3000 on (friends' skins) join neither skin table; ids
  // beyond a table's last slot and furniture ids outside 1..136 are reported and skipped.
  KisekaeDataMaster(const Rows& skinRows, const Rows& cafeRows, DataFileReport* report = nullptr);

  // Parsed rows of both files, header rows included.
  std::int32_t getLimit() const override { return _limit; }

  // The record at a head index, body index or furniture id; null where no row filled the slot.
  std::shared_ptr<const KisekaeSkinData> getHeadData(std::int32_t index) const;
  std::shared_ptr<const KisekaeSkinData> getBodyData(std::int32_t index) const;
  std::shared_ptr<const KisekaeCafeData> getCafeData(std::int32_t index) const;
  // Slot counts, slot 0 included: 68, 60, 137.
  std::int32_t headDataLimit() const { return std::int32_t(_headData.size()); }
  std::int32_t bodyDataLimit() const { return std::int32_t(_bodyData.size()); }
  std::int32_t cafeDataLimit() const { return std::int32_t(cafeData.size()); }

  // The lowest head / body index of the series (its pick-up skin), else -1.
  std::int32_t searchPickUpHeadID(std::int32_t serieeseCodeTemp) const;
  std::int32_t searchPickUpBodyID(std::int32_t serieeseCodeTemp) const;
  // The talk line of the series' lowest-numbered main counter, else -1.
  std::int32_t searchTalkId(std::int32_t gachaSerieseCode) const;
  // Fills the three pools with the series' items of rank 3, 2 and 1: furniture by id, then head
  // skins, then body skins, each by index. Nothing happens when the pools already hold that
  // series (so a first call for series 0 leaves them empty).
  void createGachaData(std::int32_t gachaSeriesId);

  // 137 slots by furniture id; slot 0 and unfilled slots hold null.
  std::vector<std::shared_ptr<const KisekaeCafeData>> cafeData;
  Pool gachaData_SR;
  Pool gachaData_R;
  Pool gachaData_N;

 private:
  static std::int32_t searchLowest(const std::vector<std::shared_ptr<const KisekaeSkinData>>& skins,
                                   std::int32_t series);
  void addToPool(std::int32_t id, const std::string& category, std::int32_t rank);

  std::int32_t _limit;
  std::vector<std::shared_ptr<const KisekaeSkinData>> _headData;
  std::vector<std::shared_ptr<const KisekaeSkinData>> _bodyData;
  std::int32_t _poolSeriesId = 0;
};

}  // namespace game
