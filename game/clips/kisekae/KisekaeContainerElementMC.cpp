/*
 * Shows one prize or dress-up piece as a picture with optional rank, new and notice marks.
 * changeElementBmp does the main work: it clears the last piece's marks, picks a picture by
 * useType, places it, sets the new marks and finally the tap state. isDisposeElementBmp records
 * who owns the picture, the cell for skin icons and the shared cache for furniture and items, and
 * both the next change and _delete act on it. Taps, once setTouchEvent has run, only raise a bit
 * in buttonFlg.
 */
#include "game/clips/kisekae/KisekaeContainerElementMC.h"

#include <algorithm>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/McInBmpDisposer.h"
#include "game/lib/Pro.h"
#include "game/lib/Tutility.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/render/BitmapData.h"

namespace game {

namespace {

constexpr const char* SKIN = "skin";
constexpr const char* CAFE = "cafe";
constexpr const char* ITEM = "item";

// The furniture's picture name prefix and scale by its category; a category outside 1..8 shows
// nothing.
struct CafeLook {
  const char* prefix;
  double scale;
};
// The room a cell's picture has inside its frame.
constexpr double kElementRoom = 96;

// A null prefix tells the caller to load no picture; the scale is handed to the cache along with
// the name.
CafeLook cafeLook(std::int32_t category) {
  switch (category) {
    case ConstantTag::KISEKAE_CAFE_CATEGORY_COUNTER_MAIN:
      return {"interior", 0.2};
    case ConstantTag::KISEKAE_CAFE_CATEGORY_COUNTER_SIDE:
      return {"interior", 0.7};
    case ConstantTag::KISEKAE_CAFE_CATEGORY_WALL:
      return {"interiorIcon", 1};
    case ConstantTag::KISEKAE_CAFE_CATEGORY_WINDOW:
      return {"interior", 0.8};
    case ConstantTag::KISEKAE_CAFE_CATEGORY_DESK:
      return {"interior", 0.7};
    case ConstantTag::KISEKAE_CAFE_CATEGORY_CHAIR:
      return {"interior", 1};
    case ConstantTag::KISEKAE_CAFE_CATEGORY_FLOOR:
      return {"interior", 0.6};
    case ConstantTag::KISEKAE_CAFE_CATEGORY_FENCE:
      return {"interior", 0.8};
    default:
      return {nullptr, 1};
  }
}

// Ids index the list directly; a negative id or one past the end reads 0. With 5 entries, id 4
// reads the last and id 5 gives 0.
std::int32_t statAt(const std::vector<std::int32_t>& stats, std::int32_t id) {
  return id >= 0 && std::size_t(id) < stats.size() ? stats[std::size_t(id)] : 0;
}

}  // namespace

KisekaeContainerElementMC::KisekaeContainerElementMC() : main(Main::getInstance()) {
  wakuMC = find<rt::DisplayObjectContainer>("wakuMC");
  rarerityMC = find<rt::DisplayObjectContainer>("rarerityMC");
  elementMC = find<rt::DisplayObjectContainer>("elementMC");
  newAnim = find<rt::MovieClip>("newAnim");
  notice = find<rt::DisplayObjectContainer>("notice");

  elementBitmap = rt::make<rt::Bitmap>(nullptr, true);
  if (elementMC) {
    elementMC->removeChildren();
    elementMC->addChild(elementBitmap);
  }
  rarerityBitmap = rt::make<rt::Bitmap>();
  if (rarerityMC) {
    rarerityMC->removeChildren();
    rarerityMC->addChild(rarerityBitmap);
    rarerityMC->setVisible(false);
  }
  if (newAnim) newAnim->setVisible(false);
  if (notice) notice->setVisible(false);
  corvalt::McUtil::disableTap(elementMC);
  corvalt::McUtil::disableTap(rarerityMC);
  corvalt::McUtil::disableTap(newAnim);
  corvalt::McUtil::disableTap(notice);
}

std::shared_ptr<KisekaeContainerElementMC> KisekaeContainerElementMC::create() {
  return rt::Library::instance().create<KisekaeContainerElementMC>("KisekaeContainerElementMC");
}

// Call this once a shared_ptr owns the cell, since the listener is registered under it, so not
// from the cell's own constructor.
void KisekaeContainerElementMC::setTouchEvent() {
  if (!main || !main->myClickManager) return;
  auto self = std::static_pointer_cast<KisekaeContainerElementMC>(shared_from_this());
  // The handler holds a bare this; _delete takes the listener off again.
  main->myClickManager->addEventListener(self, [this](rt::MouseEvent& e) { onKisekae(e); });
  main->myClickManager->setDownMeido(self, 0);
}

// Or-ing leaves the other bits as they are, and the bit stays set until a reader lowers it.
void KisekaeContainerElementMC::onKisekae(rt::MouseEvent&) { buttonFlg |= 1; }

bool KisekaeContainerElementMC::newDisp() const { return newAnim && newAnim->visible(); }

void KisekaeContainerElementMC::resetNotice() {
  if (notice) notice->setVisible(false);
}

// Rank 2 loads "gachaRank2"; a rank of 0 or less returns before the badge is made visible.
void KisekaeContainerElementMC::showRank(std::int32_t rank) {
  if (rank <= 0 || !rarerityMC || !main || !main->bitmapDataMaster) return;
  rarerityMC->setVisible(true);
  rarerityBitmap->setBitmapData(
      main->bitmapDataMaster->getGameBmp("gachaRank" + std::to_string(rank)));
}

// The longer side becomes 96: a 240 by 120 picture gets scale 0.4 and ends at 96 by 48. The sides
// must be read at scale 1, which changeElementBmp sees to beforehand. Without a picture both sides
// are 0, and the test avoids the division.
void KisekaeContainerElementMC::fitElement() {
  const double w = elementBitmap->width(), h = elementBitmap->height();
  if (w > 0 && h > 0) {
    const double s = kElementRoom / std::max(w, h);
    elementBitmap->setScaleX(s);
    elementBitmap->setScaleY(s);
  }
  centreElement();
}

void KisekaeContainerElementMC::centreElement() {
  // Width and height include the scale, so this has to follow the scaling; 96 by 48 goes to -48,
  // -24.
  elementBitmap->setX(-elementBitmap->width() / 2);
  elementBitmap->setY(-elementBitmap->height() / 2);
}

// A cell can be changed again and again, but not after _delete, which resets the elementBitmap
// used here without a null test. A rankTmp of 0 asks for the rank from the master record;
// kisekaeStatTemp chooses between head and body and picks the picture for skin pieces only.
void KisekaeContainerElementMC::changeElementBmp(std::int32_t kisekaeIdTemp,
                                                 std::int32_t kisekaeStatTemp,
                                                 std::int32_t charType, std::int32_t rankTmp,
                                                 bool isTap, bool isUseNew, bool isUseRank,
                                                 bool isUseNotice, const std::string& useType) {
  _dispKisekaeId = kisekaeIdTemp;
  dispCharType = charType;
  kisekaeStat = kisekaeStatTemp;
  if (newAnim) newAnim->setVisible(false);
  if (rarerityMC) rarerityMC->setVisible(false);
  if (notice) notice->setVisible(false);

  // A composite this cell built goes at once, not at the cell's release.
  if (elementBitmap->bitmapData() && isDisposeElementBmp) {
    elementBitmap->bitmapData()->dispose();
    elementBitmap->setBitmapData(nullptr);
    isDisposeElementBmp = false;
  }
  // A cafe piece leaves its fitted scale on the bitmap, which would carry over to a skin icon and
  // distort the next fit.
  elementBitmap->setScaleX(1);
  elementBitmap->setScaleY(1);

  StatusManager* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  const KisekaeDataMaster* master =
      main && main->dataTables ? main->dataTables->kisekaeMaster.get() : nullptr;
  BitmapDataMaster* bmps = main ? main->bitmapDataMaster.get() : nullptr;

  if (useType == SKIN) {
    isDisposeElementBmp = true;
    const bool head = kisekaeStatTemp == ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD;
    const bool body = kisekaeStatTemp == ConstantTag::KISEKAE_SKIN_CATEGORY_BODY;
    if (head || body) {
      if (kisekaeIdTemp == 0) {
        elementBitmap->setBitmapData(nullptr);
      } else {
        if (isUseRank) {
          std::int32_t rank = rankTmp;
          // A positive rank from the caller wins; otherwise the record gives it, and a missing
          // record gives 0, which shows no badge.
          if (rank <= 0 && master) {
            auto record =
                head ? master->getHeadData(kisekaeIdTemp) : master->getBodyData(kisekaeIdTemp);
            rank = record ? record->rank() : 0;
          }
          showRank(rank);
        }
        if (bmps) {
          elementBitmap->setBitmapData(head ? bmps->getHeadIconBitmapData(kisekaeIdTemp)
                                            : bmps->getBodyIconBitmapData(kisekaeIdTemp));
        }
        // A fixed offset, which centres an icon of 100 by 100.
        elementBitmap->setX(-50);
        elementBitmap->setY(-50);
        // Ownership is asked at this moment, so a piece granted before this call no longer counts
        // as new.
        if (isUseNew && sm && !sm->hasKisekaeSkin(kisekaeStatTemp, kisekaeIdTemp) && newAnim) {
          newAnim->setVisible(true);
          newAnim->gotoAndPlay(3);
        }
        if (isUseNotice && sm && notice) {
          const auto& stats = head ? sm->kisekaeSkinHeadStat : sm->kisekaeSkinBodyStat;
          // An id the list does not reach counts as step 0.
          notice->setVisible(statAt(stats, kisekaeIdTemp) < ConstantTag::KISEKAE_STEP_NOTED);
        }
      }
    }
  } else if (useType == CAFE) {
    isDisposeElementBmp = false;
    auto record = master ? master->getCafeData(kisekaeIdTemp) : nullptr;
    const std::int32_t category = record ? record->categoryNo() : 0;
    if (isUseRank) showRank(rankTmp > 0 ? rankTmp : (record ? record->rank() : 0));
    elementBitmap->setBitmapData(nullptr);
    const CafeLook look = cafeLook(category);
    if (look.prefix && bmps) {
      // Counter piece 7 loads "interior007", wall piece 12 "interiorIcon012".
      elementBitmap->setBitmapData(
          bmps->getGameBmp(look.prefix + corvalt::Str::zeroPadding(kisekaeIdTemp, 3), look.scale));
    }
    // The category's scale brings a piece of the room to about the cell's size, but pieces
    // differ in size: each is fitted to the frame, so none spills over it and none is a speck.
    fitElement();
    if (isUseNew && sm && !sm->hasKisekaeCafeItem(kisekaeIdTemp) && newAnim) {
      newAnim->setVisible(true);
      newAnim->gotoAndPlay(3);
    }
    if (isUseNotice && sm && notice)
      notice->setVisible(statAt(sm->kisekaeCafeStat, kisekaeIdTemp) <
                         ConstantTag::KISEKAE_STEP_NOTED);
  } else if (useType == ITEM) {
    isDisposeElementBmp = false;
    elementBitmap->setBitmapData(nullptr);
    if (bmps)
      elementBitmap->setBitmapData(bmps->getGameBmp("item" + std::to_string(kisekaeIdTemp)));
    // Items keep their own size and are just centred.
    centreElement();
  }

  auto self = std::static_pointer_cast<rt::DisplayObjectContainer>(shared_from_this());
  if (isTap) {
    corvalt::McUtil::enableTap(self);
    // The parts stay deaf, so a tap always reaches the cell itself.
    corvalt::McUtil::disableTap(elementMC);
    corvalt::McUtil::disableTap(rarerityMC);
    corvalt::McUtil::disableTap(newAnim);
    corvalt::McUtil::disableTap(notice);
  } else {
    corvalt::McUtil::disableTap(self);
  }
}

void KisekaeContainerElementMC::_delete() {
  Tutility::_stopAllClips(*this);
  if (elementBitmap) {
    // A cached picture is detached first, so the dispose below meets only a picture the cell owns.
    if (!isDisposeElementBmp) elementBitmap->setBitmapData(nullptr);
    if (elementMC) elementMC->removeChild(elementBitmap.get());
    if (auto data = elementBitmap->bitmapData()) data->dispose();
    elementBitmap->setBitmapData(nullptr);
    elementBitmap.reset();
  }
  if (rarerityBitmap) {
    rarerityBitmap->setBitmapData(nullptr);
    if (rarerityMC) rarerityMC->removeChild(rarerityBitmap.get());
    rarerityBitmap.reset();
  }
  wakuMC.reset();
  newAnim.reset();
  elementMC.reset();
  notice.reset();
  rarerityMC.reset();
  // This needs main, which is why the pointer is cleared last.
  if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
  if (main && main->mcInBmpDisposer)
    main->mcInBmpDisposer->deleteDisplayObject(shared_from_this(), false);
  removeChildren();
  main = nullptr;
}

}  // namespace game
