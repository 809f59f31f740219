#pragma once
// One square cell showing a thing the player can own or receive: a head or body skin (a fresh
// icon on the mannequin), a cafe furniture piece or a reward item, with an optional rank badge,
// "new" mark and notice mark. The gacha result grid, the draw presentation, the lineup rows, both
// dress-up grids, the item-get notice, the login-bonus preview and the mini-game result place it.
// The cell holds no rule: it reads the player state and the dress-up records and writes nothing.
// In the dress-up grids a tap raises bit 1 of buttonFlg, which the grid's popup polls and clears.
//
// Pictures: a skin icon is built for this cell and freed when replaced or released; furniture,
// item and badge pictures are shared cache entries, detached before the tree is disposed.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

namespace rt {
class MouseEvent;
}

namespace game {

class Main;

class KisekaeContainerElementMC : public rt::MovieClip {
 public:
  KisekaeContainerElementMC();
  static std::shared_ptr<KisekaeContainerElementMC> create();

  // Only the dress-up grids call it, once per cell.
  void setTouchEvent();
  void onKisekae(rt::MouseEvent& event);
  // useType: "skin" (category 1 head, 2 body), "cafe" (furniture id) or "item" (item number).
  // rankTmp above 0 is shown in place of the record's rank.
  void changeElementBmp(std::int32_t kisekaeIdTemp, std::int32_t kisekaeStatTemp,
                        std::int32_t charType = 1, std::int32_t rankTmp = 0, bool isTap = false,
                        bool isUseNew = true, bool isUseRank = true, bool isUseNotice = false,
                        const std::string& useType = "skin");
  void resetNotice();
  void play_loop() {}
  std::int32_t dispKisekaeId() const { return _dispKisekaeId; }
  // Whether the "new" mark shows: asked for and not owned at the last call.
  bool newDisp() const;
  void _delete();

  Main* main;
  std::shared_ptr<rt::Bitmap> elementBitmap;
  std::shared_ptr<rt::Bitmap> rarerityBitmap;
  std::shared_ptr<rt::DisplayObjectContainer> wakuMC;
  std::shared_ptr<rt::DisplayObjectContainer> rarerityMC;
  std::shared_ptr<rt::DisplayObjectContainer> elementMC;
  std::shared_ptr<rt::MovieClip> newAnim;
  std::shared_ptr<rt::DisplayObjectContainer> notice;
  std::int32_t _dispKisekaeId = 0;
  std::int32_t dispCharType = 0;
  std::int32_t kisekaeStat = 0;
  std::int32_t buttonFlg = 0;
  // True while the picture is a composite this cell built.
  bool isDisposeElementBmp = false;

 private:
  // The badge "gachaRank" + rank for a rank above 0.
  void showRank(std::int32_t rank);
  // The picture's top-left corner at minus half its size.
  void centreElement();
  // Scales the picture so its longer side spans the frame's room, and centres it.
  void fitElement();
};

}  // namespace game
