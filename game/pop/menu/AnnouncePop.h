#pragma once
// The news list (library symbol "AnnouncePop"): one row per item of the server's list, in the
// server's order, 120 px apart in a scrolling container, and the no-news mark for an empty
// list. Bits: 1 close, 2 a row was chosen (buttonNo, 1-based). A row released while the list
// coasts, at the end of a drag or after a long hold does not count.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/lib/ServerAccess/MessageInfo.h"
#include "game/pop/BasePop.h"
#include "game/pop/menu/PressRecord.h"
#include "runtime/display/Sprite.h"

namespace game {

class AnnounceSelect;
class MyScroll;

class AnnouncePop : public BasePop {
 public:
  static constexpr double ROW_TOP = 160;
  static constexpr double ROW_PITCH = 120;

  explicit AnnouncePop(std::int32_t count = 0);
  ~AnnouncePop() override;
  static std::shared_ptr<AnnouncePop> create(std::int32_t count);

  // Fills row i with item i - 1 of the list (rows beyond the list stay empty).
  void _start(const std::vector<MessageInfo>& list);
  void play_loop();
  // The read look for a row; a number outside the rows is ignored.
  void closeMail(std::int32_t row);
  bool isMoving() const;
  void _delete() override;

  std::int32_t buttonNo = 0;
  // Slot 0 stays empty.
  std::vector<std::shared_ptr<AnnounceSelect>> rows;
  std::shared_ptr<rt::Sprite> listContainer;
  std::unique_ptr<MyScroll> scroll;
  PressRecord press;

 private:
  void build(std::int32_t count);
};

}  // namespace game
