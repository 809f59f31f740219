/*
 * Draws a uniform with up to three stacked bitmaps whose pixel data come from a shared cache. The
 * constructor creates them empty, changeBmp swaps in the pictures for an id, and _delete hands the
 * data back by detaching them.
 */
#include "game/clips/list/UniformMC.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "runtime/assets/Library.h"

namespace game {

namespace {

// A bitmap inside the named holder of the clip; made once.
std::shared_ptr<rt::Bitmap> pictureIn(rt::MovieClip& clip, const char* holder) {
  auto parent = clip.find<rt::DisplayObjectContainer>(holder);
  if (!parent) return nullptr;
  return parent->addChild(rt::make<rt::Bitmap>(nullptr, true));
}

}  // namespace

UniformMC::UniformMC() : main(Main::getInstance()) {
  model = pictureIn(*this, "model");
  kisekaeHead = pictureIn(*this, "kisekaeHead");
  kisekaeBody = pictureIn(*this, "kisekaeBody");
  corvalt::McUtil::disableTap(this);
}

std::shared_ptr<UniformMC> UniformMC::create() {
  return rt::Library::instance().create<UniformMC>("UniformMC");
}

void UniformMC::changeBmp(std::int32_t id) {
  // dispId_ starts at -1, so a first call with the default id 0 still draws.
  if (id == dispId_) return;
  dispId_ = id;
  BitmapDataMaster* bitmaps = main ? main->bitmapDataMaster.get() : nullptr;
  if (!bitmaps || !model) return;
  // Ids from 101 up are one complete picture, so the head and body layers are cleared; otherwise
  // items of the uniform shown before would stay on top.
  if (id > 100) {
    model->setBitmapData(bitmaps->getUniformBmp(id));
    if (kisekaeHead) kisekaeHead->setBitmapData(nullptr);
    if (kisekaeBody) kisekaeBody->setBitmapData(nullptr);
    return;
  }
  model->setBitmapData(bitmaps->getGameBmp("uniform1"));
  auto data = main->dataTables && main->dataTables->uniformDataMaster
                  ? main->dataTables->uniformDataMaster->getData(id)
                  : nullptr;
  // Returns null when the uniform has no data or no item of that category, which empties the
  // layer; item 7 would use "kisekaeSkin7".
  auto skin = [&](std::int32_t category) -> std::shared_ptr<rt::BitmapData> {
    if (!data) return nullptr;
    const std::int32_t item = data->getKisekaeID(1, category);
    return item > 0 ? bitmaps->getGameBmp("kisekaeSkin" + std::to_string(item)) : nullptr;
  };
  if (kisekaeHead) kisekaeHead->setBitmapData(skin(ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD));
  if (kisekaeBody) kisekaeBody->setBitmapData(skin(ConstantTag::KISEKAE_SKIN_CATEGORY_BODY));
}

void UniformMC::_delete() {
  // The pixel data belong to the cache: detach them before anything disposes the tree.
  for (auto* b : {&model, &kisekaeHead, &kisekaeBody}) {
    if (!*b) continue;
    (*b)->setBitmapData(nullptr);
    if ((*b)->parent()) (*b)->parent()->removeChild(b->get());
    b->reset();
  }
}

}  // namespace game
