/*
 * Shows a set of page pictures in one bitmap and swaps its data as the player pages. _start fixes
 * the page count, fetches the pictures and centres the bitmap, then updatePage brings picture,
 * counter and buttons in line with the page number. nextPage and prevPage change that number only
 * within 1 to maxPage and go through updatePage again. Page numbers serve directly as indexes into
 * the picture list, so its slot 0 is never shown.
 */
#include "game/pop/HowToPlayPop.h"

#include "game/Main.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

HowToPlayPop::HowToPlayPop() {
  setupFrames(7, 11);
  closeButton = find<rt::DisplayObjectContainer>("mc_dialog.closeButton");
  nextButton = find<rt::DisplayObjectContainer>("mc_dialog.nextButton");
  prevButton = find<rt::DisplayObjectContainer>("mc_dialog.prevButton");
  pageText = find<rt::TextField>("mc_dialog.pageText");
  // Children and drawn graphics are both cleared, as removing the children alone would leave the
  // sprite's own drawing behind the page.
  if (auto holder = find<rt::Sprite>("mc_dialog.page")) {
    holder->removeChildren();
    holder->graphics().clear();
    pageBmp = holder->addChild(rt::make<rt::Bitmap>());
  }
  // Each tap only adds its bit to buttonFlg; the paging methods are not called from here. Without
  // a click manager no bit is raised by these listeners.
  if (main && main->myClickManager) {
    auto& taps = *main->myClickManager;
    if (closeButton)
      taps.addEventListener(closeButton, [this](rt::MouseEvent&) { buttonFlg |= 1; });
    if (nextButton) taps.addEventListener(nextButton, [this](rt::MouseEvent&) { buttonFlg |= 2; });
    if (prevButton) taps.addEventListener(prevButton, [this](rt::MouseEvent&) { buttonFlg |= 4; });
  }
  registerButtons({closeButton, nextButton, prevButton});
}

std::shared_ptr<HowToPlayPop> HowToPlayPop::create() {
  return rt::Library::instance().create<HowToPlayPop>("HowToPlayPop");
}

std::int32_t HowToPlayPop::pageCount(const std::string& tag) {
  if (tag == ConstantTag::BMP_HOW_TO_PLAY_MAIN) return 2;
  if (tag == ConstantTag::BMP_HOW_TO_PLAY_COOKING) return 4;
  if (tag == ConstantTag::BMP_HOW_TO_PLAY_MINIGAME) return 3;
  if (tag == ConstantTag::BMP_HOW_TO_PLAY_UNIT) return 2;
  return 1;
}

void HowToPlayPop::_start(const std::string& tag, bool tutorial) {
  openCommon();
  // Both flags are set before any close can happen: closeCommon reads isCloseSE, and the close
  // button's visibility below depends on isTutorial.
  isTutorial = tutorial;
  // Only the first delivery's pages close without the cancel sound.
  isCloseSE = !(tutorial && tag == ConstantTag::BMP_HOW_TO_PLAY_MINIGAME);
  // The count must be known before the fetch, which takes it as an argument.
  maxPage = pageCount(tag);
  if (main && main->bitmapDataMaster) pages = main->bitmapDataMaster->getHowToPlayAll(tag, maxPage);
  page = 1;
  // Every page is centred by the first page's size.
  if (pageBmp) {
    // Index 1 is the first page, hence the test for more than one entry; a shorter list shows an
    // empty bitmap.
    pageBmp->setBitmapData(pages.size() > 1 ? pages[1] : nullptr);
    pageBmp->setX(-pageBmp->width() / 2);
    pageBmp->setY(-pageBmp->height() / 2);
  }
  // This has to come before updatePage: a one-page tutorial is already on its last page, and
  // updatePage then turns the hidden button on again.
  if (closeButton) closeButton->setVisible(!isTutorial);
  updatePage();
}

void HowToPlayPop::nextPage() {
  if (page >= maxPage) return;
  ++page;
  updatePage();
}

void HowToPlayPop::prevPage() {
  if (page <= 1) return;
  --page;
  updatePage();
}

// The flag can only silence a close, never add a sound the caller asked to leave out.
void HowToPlayPop::closeCommon(bool isSE) { BasePop::closeCommon(isSE && isCloseSE); }

void HowToPlayPop::updatePage() {
  if (pageBmp) {
    // A page without a picture clears the bitmap instead of leaving the previous page's picture
    // under a new number.
    const auto idx = static_cast<std::size_t>(page);
    pageBmp->setBitmapData(idx < pages.size() ? pages[idx] : nullptr);
  }
  // On page 2 of 4 the counter reads "2 / 4" and both paging buttons show; on a single page
  // neither does.
  if (pageText) pageText->setText(std::to_string(page) + " / " + std::to_string(maxPage));
  if (nextButton) nextButton->setVisible(page < maxPage);
  if (prevButton) prevButton->setVisible(page > 1);
  // Once the last page has been seen the close stays, also when paging back.
  if (closeButton && page >= maxPage) closeButton->setVisible(true);
}

void HowToPlayPop::_delete() {
  // The pages belong to the cache.
  if (pageBmp) pageBmp->setBitmapData(nullptr);
  pageBmp.reset();
  pages.clear();
  closeButton.reset();
  nextButton.reset();
  prevButton.reset();
  pageText.reset();
  BasePop::_delete();
}

}  // namespace game
