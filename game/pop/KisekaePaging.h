#pragma once
// The page controls both dress-ups share: next shows only below the last page, previous only
// above the first, and the label reads "page / pages" with each shown as 1 when it is 0 (a
// category with nothing owned reads 1 / 1).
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

}  // namespace game
