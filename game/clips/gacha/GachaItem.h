#pragma once
// One row of a series' lineup (library symbol "GachaItem"): the prize's cell, an owned mark and
// frame, its name, its category and its rank bar. Untappable.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace game {

class Main;
class KisekaeContainerElementMC;

class GachaItem : public rt::MovieClip {
 public:
  GachaItem();
  static std::shared_ptr<GachaItem> create();

  // category "head", "body" or "cafe"; rank 1 N, 2 R, 3 SR.
  void _start(std::int32_t id, const std::string& category, std::int32_t rank);
  void _delete();
  std::int32_t dispId() const { return _id; }
  // Whether the player owned the item when the row was filled.
  bool owned() const { return _owned; }
  // The category text of a furniture category number; "---" for one outside the table.
  static std::string cafeCategoryName(std::int32_t categoryNo);

  Main* main;
  std::shared_ptr<KisekaeContainerElementMC> item;
  std::shared_ptr<rt::MovieClip> getMark;
  std::shared_ptr<rt::MovieClip> getFrame;
  std::shared_ptr<rt::MovieClip> rankBar;
  std::shared_ptr<rt::Bitmap> rankBarBitmap;
  std::shared_ptr<rt::TextField> nameText;
  std::shared_ptr<rt::TextField> categoryText;

 private:
  std::int32_t _id = 0;
  bool _owned = false;
};

}  // namespace game
