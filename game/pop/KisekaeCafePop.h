#pragma once
// The cafe dress-up (library symbol "KisekaeCafePop"): one piece of furniture in each of eight
// categories, picked from the owned ones ten to a page, shown at once in a preview room. The
// upper mode shows categories 1 to 4 with the room at y -40, the lower mode 5 to 8 with the room
// eased to y -490. The popup keeps a working selection; only its owner writes it, on the
// decision (a tapped piece's seen mark is written at once).
// Bits: 1 close, 2 decision, 4 category (buttonNo), 8 next, 16 previous, 32 mode (buttonNo).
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
class AnimHelperManager;
class FurniturePiece;
class KisekaeCafeContainersMC;

class KisekaeCafePop : public BasePop {
 public:
  static constexpr std::int32_t CATEGORY_MAX = 8;
  static constexpr std::int32_t MODE_UP = 1;
  static constexpr std::int32_t MODE_DOWN = 2;
  static constexpr double TARGET_MOVE_Y_1 = -40;
  static constexpr double TARGET_MOVE_Y_2 = -490;

  KisekaeCafePop();
  static std::shared_ptr<KisekaeCafePop> create();

  void _start(MainScene* mainSceneTemp);
  void play_loop();
  void changeMode(std::int32_t modeNoTemp);
  void changeTab(std::int32_t tabNoTemp);
  void nextPage();
  void prevPage();
  void pageUpdate();
  bool isChangedMainCounter() const;
  // Shows a furniture number on every preview piece of the category.
  void applyToPreview(std::int32_t category, std::int32_t bmpNo);
  void _delete() override;

  MainScene* mainScene = nullptr;
  std::int32_t dispModeNo = 0;
  std::int32_t dispCategoryNo = 0;
  std::int32_t lastSelectedCategory1 = 0;
  std::int32_t lastSelectedCategory2 = 0;
  std::int32_t buttonNo = 0;
  std::array<std::vector<std::int32_t>, CATEGORY_MAX + 1> dispCategoryElementList;
  std::array<std::int32_t, CATEGORY_MAX + 1> pageNos{};
  std::array<std::int32_t, CATEGORY_MAX + 1> pageMaxs{};
  std::array<std::int32_t, CATEGORY_MAX + 1> tempSoubiData{};
  std::shared_ptr<AnimHelperManager> imageAnimHelper;

  std::array<std::shared_ptr<rt::MovieClip>, CATEGORY_MAX + 1> categoryButtons;
  std::shared_ptr<rt::DisplayObjectContainer> decisionButton, closeButton, nextButton, prevButton,
      tabHitArea1, tabHitArea2, tab1, tab2, pageDisp;
  std::shared_ptr<rt::TextField> pageNoText;
  std::shared_ptr<KisekaeCafeContainersMC> container;
  std::shared_ptr<rt::MovieClip> cafeImage;
  // The preview's pieces of each category.
  std::array<std::vector<std::shared_ptr<FurniturePiece>>, CATEGORY_MAX + 1> pieces;
};

}  // namespace game
