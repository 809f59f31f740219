#pragma once
// One page of the cafe dress-up's grid: ten furniture cells of the category on show and one
// selection frame on the chosen piece with its name. It reads the owned lists and the working
// selection of its popup; a cell tap only raises the cell's bit, which the popup polls.
#include <array>
#include <cstdint>
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class Main;
class MainScene;
class KisekaeContainerElementMC;
class KisekaeCafePop;

class KisekaeCafeContainersMC : public rt::MovieClip {
 public:
  KisekaeCafeContainersMC();

  void setScene(MainScene* mainSceneTemp) { mainScene = mainSceneTemp; }
  void reloadContainer(std::int32_t pageNoTemp, std::int32_t selectTabTemp = 1);
  // The frame on cell frameIndex (1..10) with its piece's name; hidden for 0.
  void selectProcess(std::int32_t frameIndex = 0);
  void play_loop() {}
  void _delete();

  Main* main;
  MainScene* mainScene = nullptr;
  // The popup whose lists and working selection the grid shows; set by the popup.
  KisekaeCafePop* owner = nullptr;
  std::int32_t elementNum = 10;
  std::array<std::shared_ptr<KisekaeContainerElementMC>, 11> kisekaeElements;
  std::shared_ptr<rt::MovieClip> elementSelect;
  std::int32_t dispCategoryNo = 1;
  std::int32_t dispPageNo = 1;

 private:
  void frameOn(std::int32_t frameIndex);
};

}  // namespace game
