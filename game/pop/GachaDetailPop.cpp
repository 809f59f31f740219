/*
 * Runs a tabbed popup in which a tab number indexes four parallel arrays: tab button, mask,
 * container and scroller. The constructor wires these up and opens the detail tab, _start fills in
 * one series' title, picture and prize rows, and changeTab shows one set while hiding the others.
 * Tab taps are only recorded, in buttonFlg and buttonNo, so switching takes a separate changeTab
 * call. play_loop drives just the selected tab's scroller.
 */
#include "game/pop/GachaDetailPop.h"

#include <string>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/gacha/GachaItem.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/master/KisekaeDataMaster.h"
#include "game/system/MyClickManager.h"
#include "game/system/MyScroll.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

GachaDetailPop::GachaDetailPop() {
  setupFrames(7, 12);
  auto part = [this](const std::string& path) {
    return find<rt::DisplayObject>("mc_dialog." + path);
  };
  auto closeButton = find<rt::DisplayObjectContainer>("mc_dialog.closeButton");
  scrollHandler = find<rt::Sprite>("mc_dialog.scrollHandler");
  scrollBar = find<rt::Sprite>("mc_dialog.scrollBar");
  emissionDisp = find<rt::MovieClip>("mc_dialog.emissionDisp");
  line = part("line");
  bokashiTop = part("bokashiTop");
  bokashiBottom = part("bokashiBottom");
  // Without a click manager the popup is still built, but tab taps are not recorded.
  auto* clicks = main ? main->myClickManager.get() : nullptr;
  if (clicks && closeButton)
    clicks->addEventListener(closeButton, [this](rt::MouseEvent&) { buttonFlg |= 1; });
  registerButtons({closeButton});
  // Slots count from 1 to match the numbered clip names; slot 0 is not filled here.
  for (std::int32_t i = 1; i <= TAB_MAX; ++i) {
    const std::string n = std::to_string(i);
    tabs[i] = find<rt::MovieClip>("mc_dialog.tab" + n);
    masks[i] = part("mc_mask" + n);
    containers[i] = find<rt::Sprite>("mc_dialog.mc_container" + n);
    if (clicks && tabs[i]) {
      clicks->setKey(tabs[i], i);
      // Bit 2 says that a tab was tapped, and buttonNo says which, through the key set just above.
      clicks->addEventListener(tabs[i], [this, clicks](rt::MouseEvent& e) {
        buttonFlg |= 2;
        buttonNo = clicks->getKey(e);
      });
    }
    if (!containers[i]) continue;
    if (masks[i]) containers[i]->setMask(masks[i]);
    // The warning tab keeps the children its clip came with; the detail and emission containers
    // are filled from code.
    if (i != TAB_WARNING) containers[i]->removeChildren();
    scrolls[i] = std::make_unique<MyScroll>(containers[i]);
  }
  if (containers[TAB_DETAIL]) {
    // Created empty; _start supplies the picture once the series is known.
    detailBitmap = rt::make<rt::Bitmap>(nullptr, true);
    detailBitmap->setSmoothing(true);
    detailBitmap->setX(-230);
    detailBitmap->setY(10);
    containers[TAB_DETAIL]->addChild(detailBitmap);
  }
  if (scrolls[TAB_WARNING]) {
    scrolls[TAB_WARNING]->toUseDepthMeter(scrollHandler, scrollBar);
    // This tab's content is already in place, so it can be checked now; the detail and emission
    // tabs wait for _start.
    scrolls[TAB_WARNING]->checkMySize();
  }
  // The null check also covers slots without a container. changeTab below stops these scrollers
  // again and restarts the chosen one.
  for (auto& scroll : scrolls) {
    if (!scroll) continue;
    scroll->_start();
    scroll->play_loop();
  }
  // Containers go through disableTap, other interactive objects through setMouseEnabled. A missing
  // part fails both casts and is skipped.
  for (const auto& still : {std::static_pointer_cast<rt::DisplayObject>(emissionDisp), line,
                            bokashiTop, bokashiBottom, part("base")})
    if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(still))
      corvalt::McUtil::disableTap(c);
    else if (auto o = std::dynamic_pointer_cast<rt::InteractiveObject>(still))
      o->setMouseEnabled(false);
  changeTab(TAB_DETAIL);
}

GachaDetailPop::~GachaDetailPop() = default;

std::shared_ptr<GachaDetailPop> GachaDetailPop::create() {
  return rt::Library::instance().create<GachaDetailPop>("GachaDetailPop");
}

void GachaDetailPop::_start(std::int32_t seriesIndex) {
  StatusManager* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  const GachaInfo* info = nullptr;
  // The sign is tested before the cast to size_t. An index outside the list leaves info null: id
  // 0, an empty title, no picture and no rows, yet the popup still opens.
  if (sm && seriesIndex >= 0 && std::size_t(seriesIndex) < sm->gachaList.size())
    info = &sm->gachaList[std::size_t(seriesIndex)];
  _seriesId = info ? info->id : 0;
  if (auto title = find<rt::TextField>("mc_dialog.titleText"))
    title->setText(info ? info->name : std::string());
  // The picture's name comes only from the parsed series id.
  if (detailBitmap && main && main->bitmapDataMaster && info)
    detailBitmap->setBitmapData(main->bitmapDataMaster->getGameBmp(ConstantTag::BMP_GACHA_DETAIL +
                                                                   std::to_string(_seriesId)));
  if (scrolls[TAB_DETAIL]) scrolls[TAB_DETAIL]->checkMySize();
  if (info && main->dataTables && main->dataTables->kisekaeMaster &&
      containers[TAB_EMISSION_RATE]) {
    auto& master = *main->dataTables->kisekaeMaster;
    // Has to run before the loop, which reads the pools as this series' prizes.
    master.createGachaData(_seriesId);
    for (const auto* pool : {&master.gachaData_SR, &master.gachaData_R, &master.gachaData_N}) {
      for (const auto& prize : *pool) {
        auto row = GachaItem::create();
        // Ends only the current pool; the next one tries again.
        if (!row) break;
        row->setX(0);
        // gachaItems counts across the pools, so the SR, R and N prizes form one unbroken column:
        // the third row sits at 2 * ROW_SPACING whichever pool it came from.
        row->setY(ROW_SPACING * double(gachaItems.size()));
        containers[TAB_EMISSION_RATE]->addChild(row);
        row->_start(prize->id(), prize->category(), prize->rank());
        gachaItems.push_back(row);
      }
    }
    // Repeated after the rows are added, because they change the container's content.
    if (scrolls[TAB_EMISSION_RATE]) scrolls[TAB_EMISSION_RATE]->checkMySize();
  }
  openCommon();
}

void GachaDetailPop::play_loop() {
  // The test for a positive number also keeps a negative one from becoming a huge index in the
  // cast.
  if (_selectedTab > 0 && scrolls[std::size_t(_selectedTab)])
    scrolls[std::size_t(_selectedTab)]->play_loop();
}

void GachaDetailPop::changeTab(std::int32_t tabNo) {
  // A repeated choice of the open tab is dropped without a sound or a scroll reset, and the range
  // check protects the array accesses below.
  if (tabNo == _selectedTab || tabNo < 1 || tabNo > TAB_MAX) return;
  _selectedTab = tabNo;
  if (main && main->soundMaster) main->soundMaster->playSE("se_button");
  for (const auto& o : {std::static_pointer_cast<rt::DisplayObject>(emissionDisp), line,
                        std::static_pointer_cast<rt::DisplayObject>(scrollHandler),
                        std::static_pointer_cast<rt::DisplayObject>(scrollBar)})
    if (o) o->setVisible(false);
  // Everything is switched off first, the new tab included, so the rest only has to turn on what
  // the chosen tab needs.
  for (std::int32_t i = 1; i <= TAB_MAX; ++i) {
    if (tabs[i]) tabs[i]->gotoAndStop(2);
    if (masks[i]) masks[i]->setVisible(false);
    if (containers[i]) containers[i]->setVisible(false);
    if (scrolls[i]) {
      scrolls[i]->_stop();
      scrolls[i]->movementReset();
    }
  }
  if (tabNo == TAB_DETAIL) {
    if (line) line->setVisible(true);
  } else if (tabNo == TAB_EMISSION_RATE) {
    if (emissionDisp) {
      emissionDisp->setVisible(true);
      emissionDisp->gotoAndStop(2);
    }
  } else {
    // Serves the warning tab, whose scroller is the one that was given the handler and the bar.
    for (const auto& o : {line, std::static_pointer_cast<rt::DisplayObject>(scrollHandler),
                          std::static_pointer_cast<rt::DisplayObject>(scrollBar)})
      if (o) o->setVisible(true);
  }
  if (tabs[tabNo]) tabs[tabNo]->gotoAndStop(1);
  if (masks[tabNo]) {
    masks[tabNo]->setVisible(true);
    // Keeps bokashiTop at the top edge of the current mask: a mask at y 120 puts it at 119.
    if (bokashiTop) bokashiTop->setY(masks[tabNo]->y() - 1);
  }
  if (containers[tabNo]) containers[tabNo]->setVisible(true);
  if (scrolls[tabNo]) scrolls[tabNo]->_start();
}

void GachaDetailPop::_delete() {
  // The description is a cached picture: detached, never freed here.
  if (detailBitmap) detailBitmap->setBitmapData(nullptr);
  detailBitmap.reset();
  // The rows are taken down while their container is still held; the loop below lets go of it.
  for (auto& row : gachaItems)
    if (row) row->_delete();
  gachaItems.clear();
  auto* clicks = main ? main->myClickManager.get() : nullptr;
  for (std::int32_t i = 1; i <= TAB_MAX; ++i) {
    // The tab listener captures this, so it has to be gone before the popup is.
    if (clicks && tabs[i]) clicks->removeEventListener(tabs[i]);
    if (containers[i]) containers[i]->setMask(nullptr);
    // The scroller was built on the container, so it is removed before the container is released.
    if (scrolls[i]) scrolls[i]->_remove();
    scrolls[i].reset();
    tabs[i].reset();
    masks[i].reset();
    containers[i].reset();
  }
  emissionDisp.reset();
  line.reset();
  bokashiTop.reset();
  bokashiBottom.reset();
  scrollHandler.reset();
  scrollBar.reset();
  BasePop::_delete();
}

}  // namespace game
