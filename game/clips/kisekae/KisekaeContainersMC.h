#pragma once
// One page of the character dress-up's grid: ten item cells showing the owned skins of the tab on
// show, ten to a page, and three selection frames, frame n on the cell of the skin in slot n with
// that skin's name. The grid reads the owned lists and the working selection of its popup; a cell
// tap only raises the cell's bit, which the popup polls.
#include <array>
#include <cstdint>
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class Main;
class MainScene;
class KisekaeContainerElementMC;
class KisekaeSkinPop;

class KisekaeContainersMC : public rt::MovieClip {
 public:
  static constexpr std::int32_t KISEKAE_SKIN_ELEMNT_PER_PAGE = 10;

  KisekaeContainersMC();

  void setScene(MainScene* mainSceneTemp) { mainScene = mainSceneTemp; }
  void reloadContainer(std::int32_t pageNoTemp, std::int32_t selectCharTemp = 1,
                       std::int32_t selectTabTemp = 1);
  void updateSelectFrames();
  // The tap on cell frameIndex (1..10) of the tab on show: out of the slots when it is in one,
  // else into them and marked as looked at.
  void selectSyori(std::int32_t frameIndex = 0);
  void play_loop() {}
  void _delete();

  Main* main;
  MainScene* mainScene = nullptr;
  // The popup whose lists and working selection the grid shows; set by the popup.
  KisekaeSkinPop* owner = nullptr;
  std::int32_t dispCharType = 1;
  std::int32_t dispCategoryNo = 1;
  std::int32_t dispPageNo = 1;
  std::int32_t elementNum = KISEKAE_SKIN_ELEMNT_PER_PAGE;
  std::array<std::shared_ptr<KisekaeContainerElementMC>, 11> kisekaeElements;
  std::array<std::shared_ptr<rt::MovieClip>, 4> elementSelects;
};

}  // namespace game
