#pragma once
// The character dress-up (library symbol "KisekaeSkinPop"): up to three head skins and three
// body skins stacked on the main character, picked from the owned skins ten to a page, shown at
// once on a preview. The popup keeps a working selection; only its owner writes it into the
// player state, on the decision bit (a tapped skin's looked-at mark is written at once).
// Bits: 1 close, 2 decision, 8 next, 16 previous, 32 head tab, 64 body tab, 128 remove a head
// slot, 256 remove a body slot (buttonNo carries the slot).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/pop/BasePop.h"

namespace rt {
class TextField;
}

namespace game {

class MainScene;
class CharacterBase;
class KisekaeContainersMC;
class KisekaeContainerElementMC;

class KisekaeSkinPop : public BasePop {
 public:
  static constexpr std::int32_t CATEGORY_HEAD = 1;
  static constexpr std::int32_t CATEGORY_BODY = 2;

  KisekaeSkinPop();
  static std::shared_ptr<KisekaeSkinPop> create();

  void _start(MainScene* mainSceneTemp);
  void play_loop();
  void changeTab(std::int32_t tabNoTemp);
  void nextPage();
  void prevPage();
  void pageUpdate();
  void initChar();
  void updateKisekaeDisp();
  void updateSoubiDisp();
  void pushTempSoubiData(std::int32_t categoryNo, std::int32_t idTemp);
  void removeTempSoubiData(std::int32_t categoryNo, std::int32_t idTemp);
  void removeHeadElement(std::int32_t soubiIndexTemp);
  void removeBodyElement(std::int32_t soubiIndexTemp);
  void _delete() override;

  MainScene* mainScene = nullptr;
  std::shared_ptr<rt::DisplayObjectContainer> decisionButton, closeButton, nextButton, prevButton,
      tabHitArea1, tabHitArea2;
  std::shared_ptr<KisekaeContainersMC> kisekaeContainersMC;
  std::shared_ptr<CharacterBase> targetCharacter;
  std::shared_ptr<rt::DisplayObjectContainer> tab1, tab2, pageDisp;
  std::shared_ptr<rt::TextField> pageNoText;
  std::int32_t dispCategoryNo = 0;
  std::int32_t buttonNo = 0;
  const std::int32_t dispCharType = 1;
  // Per category (1 head, 2 body): a 0, then the owned skin indexes in ascending order.
  std::array<std::vector<std::int32_t>, 3> dispCategoryElementList;
  std::array<std::int32_t, 3> pageNos{0, 1, 1};
  std::array<std::int32_t, 3> pageMaxs{};
  // Per category, slots 1..3: the skin index, 0 for an empty slot.
  std::array<std::array<std::int32_t, 4>, 3> tempSoubiData{};
  std::array<std::array<std::shared_ptr<rt::DisplayObjectContainer>, 4>, 3> removeHitAreas;
  std::array<std::array<std::shared_ptr<KisekaeContainerElementMC>, 4>, 3> activeElements;
  std::array<std::array<std::shared_ptr<rt::DisplayObjectContainer>, 4>, 3> unselects;

 private:
  // Empties a slot and closes the gap from there on, so filled slots always come first.
  void removeSlot(std::int32_t categoryNo, std::int32_t slot);
  // Removes by slot and redraws the preview, the slot row and, on that tab, the frames.
  void removeElement(std::int32_t categoryNo, std::int32_t slot);
};

}  // namespace game
