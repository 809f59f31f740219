#pragma once
// The how-to-play page viewer (library symbol "HowToPlayPop"): the pages of a tag, one at a
// time. Bits: 1 close, 2 next page, 4 previous page. As a tutorial its close button shows only
// from the last page on, so every page is seen; the first delivery's pages close silently.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/pop/BasePop.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"

namespace rt {
class BitmapData;
}

namespace game {

class HowToPlayPop : public BasePop {
 public:
  HowToPlayPop();

  static std::shared_ptr<HowToPlayPop> create();
  // The number of pages of a tag (one for a tag of no known set).
  static std::int32_t pageCount(const std::string& tag);

  void _start(const std::string& tag, bool isTutorial = false);
  void play_loop() {}
  void nextPage();
  void prevPage();
  void closeCommon(bool isSE = true) override;
  void _delete() override;

  std::int32_t page = 1;
  std::int32_t maxPage = 0;
  bool isTutorial = false;
  bool isCloseSE = true;

  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<rt::DisplayObjectContainer> nextButton;
  std::shared_ptr<rt::DisplayObjectContainer> prevButton;
  std::shared_ptr<rt::TextField> pageText;

 private:
  void updatePage();

  std::shared_ptr<rt::Bitmap> pageBmp;
  std::vector<std::shared_ptr<rt::BitmapData>> pages;
};

}  // namespace game
