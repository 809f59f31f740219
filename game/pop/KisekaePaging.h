#pragma once
// The page controls both dress-ups share: next shows only below the last page, previous only
// above the first, and the label reads "page / pages" with each shown as 1 when it is 0 (a
// category with nothing owned reads 1 / 1).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/TextField.h"

namespace game {

inline void showKisekaePaging(const std::shared_ptr<rt::DisplayObjectContainer>& next,
                              const std::shared_ptr<rt::DisplayObjectContainer>& prev,
                              const std::shared_ptr<rt::TextField>& label, std::int32_t page,
                              std::int32_t pages) {
  if (next) next->setVisible(page < pages);
  if (prev) prev->setVisible(page > 1);
  auto atLeastOne = [](std::int32_t n) { return std::to_string(n == 0 ? 1 : n); };
  if (label) label->setText(atLeastOne(page) + " / " + atLeastOne(pages));
}

// The page one step on (delta +1) or back (-1), kept within 1..pages.
inline std::int32_t steppedKisekaePage(std::int32_t page, std::int32_t pages, std::int32_t delta) {
  if (delta > 0 && page < pages) return page + 1;
  if (delta < 0 && page > 1) return page - 1;
  return page;
}

// Turns the shown category's page one step on or back. False while no category is shown yet (the
// popup has not chosen its first tab), so the caller has no page to redraw.
template <std::size_t N>
bool stepKisekaePage(std::array<std::int32_t, N>& pageNos,
                     const std::array<std::int32_t, N>& pageMaxs, std::int32_t category,
                     std::int32_t delta) {
  if (category < 1 || static_cast<std::size_t>(category) >= N) return false;
  pageNos[category] = steppedKisekaePage(pageNos[category], pageMaxs[category], delta);
  return true;
}

}  // namespace game
