/*
 * Fills one lineup row from a prize's id, category and rank. The constructor looks up the named
 * parts of the library symbol and puts an empty bitmap in the rank bar; _start then draws the
 * cell, asks the status manager whether the player has the item, and sets mark, frame, texts and
 * bar to match. Parts the symbol lacks are skipped.
 */
#include "game/clips/gacha/GachaItem.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/master/KisekaeDataMaster.h"
#include "runtime/assets/Library.h"

namespace game {

GachaItem::GachaItem() : main(Main::getInstance()) {
  item = find<KisekaeContainerElementMC>("item");
  getMark = find<rt::MovieClip>("getMark");
  getFrame = find<rt::MovieClip>("getFrame");
  rankBar = find<rt::MovieClip>("rankBar");
  nameText = find<rt::TextField>("nameText");
  categoryText = find<rt::TextField>("categoryText");
  rankBarBitmap = rt::make<rt::Bitmap>(nullptr, true);
  if (rankBar) {
    rankBar->removeChildren();
    rankBar->addChild(rankBarBitmap);
  }
  for (const auto& text : {nameText, categoryText}) {
    if (!text) continue;
    text->setMouseEnabled(false);
  }
  if (nameText) nameText->setAutoSize(rt::TextFieldAutoSize::CENTER);
  if (categoryText) categoryText->setAutoSize(rt::TextFieldAutoSize::RIGHT);
  setMouseEnabled(false);
  setMouseChildren(false);
}

std::shared_ptr<GachaItem> GachaItem::create() {
  return rt::Library::instance().create<GachaItem>("GachaItem");
}

std::string GachaItem::cafeCategoryName(std::int32_t categoryNo) {
  const auto& names = ConstantTag::KISEKAE_CAFE_CATEGORY_NAME_VEC;
  // The sign is tested before the cast, since a negative number cast to std::size_t would turn
  // huge. With 5 names, 5 and -1 both give names[0]; an empty table gives an empty text.
  if (categoryNo < 0 || std::size_t(categoryNo) >= names.size())
    return names.empty() ? "" : names[0];
  return names[std::size_t(categoryNo)];
}

void GachaItem::_start(std::int32_t id, const std::string& category, std::int32_t rank) {
  _id = id;
  _owned = false;
  // Without the tables the row keeps the new id, counts as not owned and leaves texts and pictures
  // as they were.
  if (!main || !main->pro || !main->dataTables || !main->dataTables->kisekaeMaster) return;
  const auto& pro = *main->pro;
  auto& sm = *pro.statusManager;
  const auto& master = *main->dataTables->kisekaeMaster;
  if (getMark) pro.changeShadow(*getMark);
  if (getFrame) getFrame->setVisible(false);
  std::string name, kind;
  if (category == "head" || category == "body") {
    const bool head = category == "head";
    const std::int32_t skin =
        head ? ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD : ConstantTag::KISEKAE_SKIN_CATEGORY_BODY;
    if (item)
      item->changeElementBmp(id, skin, ConstantTag::CHAR_TYPE_FUWAN, rank, false, false, false,
                             false, "skin");
    _owned = sm.hasKisekaeSkin(skin, id);
    const auto data = head ? master.getHeadData(id) : master.getBodyData(id);
    if (data) name = data->name();
    kind = head ? "ぼうし" : "ようふく";
  } else if (category == "cafe") {
    if (item) item->changeElementBmp(id, 0, 0, rank, false, false, false, false, "cafe");
    _owned = sm.hasKisekaeCafeItem(id);
    const auto data = master.getCafeData(id);
    if (data) name = data->name();
    // An item without a record shows an empty name and the text of category 0.
    kind = cafeCategoryName(data ? data->categoryNo() : 0);
  }
  // The mark got its shadow and the frame was hidden above for any prize, so a row filled a second
  // time falls back to the not-owned look unless this branch runs.
  if (_owned) {
    if (getMark) pro.endShadow(*getMark);
    if (getFrame) getFrame->setVisible(true);
  }
  // Names come from our own data files and are shown as plain text.
  if (nameText) nameText->setText(name);
  if (categoryText) categoryText->setText(kind);
  if (main->bitmapDataMaster)
    rankBarBitmap->setBitmapData(
        main->bitmapDataMaster->getGameBmp(ConstantTag::BMP_GACHA_RANK_BAR + std::to_string(rank)));
}

void GachaItem::_delete() {
  if (item) item->_delete();
  item.reset();
  // The rank bar is a cached picture: detached, never freed here.
  if (rankBarBitmap) rankBarBitmap->setBitmapData(nullptr);
  rankBarBitmap.reset();
  if (nameText) nameText->setText("");
  if (categoryText) categoryText->setText("");
}

}  // namespace game
