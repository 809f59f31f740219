/*
 * Files skin and furniture rows into tables whose index is the item's number, then searches them
 * by capsule series. The constructor splits skins into heads and bodies by id range and reports
 * unfilled slots. The searches scan upward from slot 1 and skip null slots, so the lowest match
 * wins. createGachaData sorts one series at a time into three rank pools, which a later call for
 * another series replaces.
 */
#include "game/master/KisekaeDataMaster.h"

#include "game/lib/ConstantTag.h"
#include "game/master/DataCell.h"
#include "game/master/DataRowCheck.h"

namespace game {

KisekaeDataMaster::KisekaeDataMaster(const Rows& skinRows, const Rows& cafeRows,
                                     DataFileReport* report)
    : cafeData(std::size_t(ConstantTag::KISEKAE_CAFE_MAX + 1)),
      _limit(static_cast<std::int32_t>(skinRows.size() + cafeRows.size())),
      _headData(std::size_t(ConstantTag::KISEKAE_SKIN_HEAD_MAX + 1)),
      _bodyData(std::size_t(ConstantTag::KISEKAE_SKIN_BODY_MAX + 1)) {
  constexpr auto HEAD = ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD_START_NO;
  constexpr auto BODY = ConstantTag::KISEKAE_SKIN_CATEGORY_BODY_START_NO;
  constexpr auto FRIEND = ConstantTag::KISEKAE_SKIN_CATEGORY_FRIEND_HEAD_START_NO;

  DataRowCheck skinCheck(report, "kisekaeSkinData.txt");
  std::vector<bool> headFilled(_headData.size(), false);
  std::vector<bool> bodyFilled(_bodyData.size(), false);
  for (std::size_t i = 1; i < skinRows.size(); ++i) {
    const auto& row = skinRows[i];
    const auto id = DataCell::intAt(row, ConstantTag::KISEKAE_SKIN_DATA_ID);
    // Friends' skins are worn through uniforms only; they are no dress-up items.
    if (id >= FRIEND && !row.empty()) continue;
    // Ids from FRIEND on have already left the loop without a report or an order check. Id 1005
    // goes to head slot 5 and 2005 to body slot 5; an id below HEAD falls to the head side and is
    // refused by the range check.
    const bool body = id >= BODY;
    const auto start = body ? BODY : HEAD;
    auto& table = body ? _bodyData : _headData;
    // The range ends at the table's last slot: 68 head slots with start 1000 allow 1001 to 1067.
    // Slot 0 is left out, and id - start below stays in bounds.
    if (!skinCheck.accept(row, std::int32_t(i), id, start + 1,
                          start + std::int32_t(table.size()) - 1, 5)) {
      continue;
    }
    table[std::size_t(id - start)] = std::make_shared<const KisekaeSkinData>(row);
    (body ? bodyFilled : headFilled)[std::size_t(id - start)] = true;
  }
  // The offset turns the slot back into the file's id, so an empty head slot 5 is reported as
  // 1005.
  skinCheck.reportMissing(headFilled, 1, ConstantTag::KISEKAE_SKIN_HEAD_MAX, HEAD);
  skinCheck.reportMissing(bodyFilled, 1, ConstantTag::KISEKAE_SKIN_BODY_MAX, BODY);

  DataRowCheck cafeCheck(report, "kisekaeCafeData.txt");
  std::vector<bool> cafeFilled(cafeData.size(), false);
  for (std::size_t i = 1; i < cafeRows.size(); ++i) {
    const auto id = DataCell::intAt(cafeRows[i], ConstantTag::KISEKAE_CAFE_DATA_ID);
    if (!cafeCheck.accept(cafeRows[i], std::int32_t(i), id, 1, ConstantTag::KISEKAE_CAFE_MAX, 7)) {
      continue;
    }
    cafeData[std::size_t(id)] = std::make_shared<const KisekaeCafeData>(cafeRows[i]);
    cafeFilled[std::size_t(id)] = true;
  }
  cafeCheck.reportMissing(cafeFilled, 1, ConstantTag::KISEKAE_CAFE_MAX);
}

std::shared_ptr<const KisekaeSkinData> KisekaeDataMaster::getHeadData(std::int32_t index) const {
  if (index < 0 || std::size_t(index) >= _headData.size()) return nullptr;
  return _headData[std::size_t(index)];
}

std::shared_ptr<const KisekaeSkinData> KisekaeDataMaster::getBodyData(std::int32_t index) const {
  if (index < 0 || std::size_t(index) >= _bodyData.size()) return nullptr;
  return _bodyData[std::size_t(index)];
}

std::shared_ptr<const KisekaeCafeData> KisekaeDataMaster::getCafeData(std::int32_t index) const {
  if (index < 0 || std::size_t(index) >= cafeData.size()) return nullptr;
  return cafeData[std::size_t(index)];
}

std::int32_t KisekaeDataMaster::searchLowest(
    const std::vector<std::shared_ptr<const KisekaeSkinData>>& skins, std::int32_t series) {
  for (std::size_t i = 1; i < skins.size(); ++i) {
    if (skins[i] && skins[i]->seriesCode() == series) return std::int32_t(i);
  }
  return -1;
}

std::int32_t KisekaeDataMaster::searchPickUpHeadID(std::int32_t serieeseCodeTemp) const {
  return searchLowest(_headData, serieeseCodeTemp);
}

std::int32_t KisekaeDataMaster::searchPickUpBodyID(std::int32_t serieeseCodeTemp) const {
  return searchLowest(_bodyData, serieeseCodeTemp);
}

std::int32_t KisekaeDataMaster::searchTalkId(std::int32_t gachaSerieseCode) const {
  for (std::size_t i = 1; i < cafeData.size(); ++i) {
    const auto& cafe = cafeData[i];
    // The first main counter decides, even when its talkNo is 0; -1 means that no main counter was
    // found.
    if (cafe && cafe->seriesCode() == gachaSerieseCode &&
        cafe->categoryNo() == ConstantTag::KISEKAE_CAFE_CATEGORY_COUNTER_MAIN) {
      return cafe->talkNo();
    }
  }
  return -1;
}

void KisekaeDataMaster::addToPool(std::int32_t id, const std::string& category, std::int32_t rank) {
  // A rank that matches none of the three constants leaves pool null, and the item is dropped
  // without a report.
  Pool* pool = nullptr;
  if (rank == ConstantTag::GACHA_RANK_SR) pool = &gachaData_SR;
  if (rank == ConstantTag::GACHA_RANK_R) pool = &gachaData_R;
  if (rank == ConstantTag::GACHA_RANK_N) pool = &gachaData_N;
  if (pool) pool->push_back(std::make_shared<const GachaItemData>(id, category, rank));
}

void KisekaeDataMaster::createGachaData(std::int32_t gachaSeriesId) {
  if (gachaSeriesId == _poolSeriesId) return;
  _poolSeriesId = gachaSeriesId;
  // Pools are refilled in place, so without these clears prizes of the previous series would
  // remain among the new ones.
  gachaData_SR.clear();
  gachaData_R.clear();
  gachaData_N.clear();
  for (std::size_t i = 1; i < cafeData.size(); ++i) {
    if (cafeData[i] && cafeData[i]->seriesCode() == gachaSeriesId) {
      addToPool(std::int32_t(i), "cafe", cafeData[i]->rank());
    }
  }
  // Skins enter with their table index, not their full id: skin 1005 becomes id 5 with category
  // "head". Body skin 2005 and furniture 5 also get id 5, so the category is needed to tell them
  // apart.
  for (std::size_t i = 1; i < _headData.size(); ++i) {
    if (_headData[i] && _headData[i]->seriesCode() == gachaSeriesId) {
      addToPool(std::int32_t(i), "head", _headData[i]->rank());
    }
  }
  for (std::size_t i = 1; i < _bodyData.size(); ++i) {
    if (_bodyData[i] && _bodyData[i]->seriesCode() == gachaSeriesId) {
      addToPool(std::int32_t(i), "body", _bodyData[i]->rank());
    }
  }
}

}  // namespace game
