#pragma once
// The cafe's furniture, one small clip a category. Each piece shows the picture of one furniture
// number ("interior" + three digits); the room's owner calls changeBmp on every piece of a
// category with the category's chosen number. The pieces hold no selection of their own.
//
// Six categories show the bitmap cache's shared picture (eight chairs use one bitmap, so a piece
// never disposes it); the floor and the wall compose their own tiled bitmap, which they dispose
// when they build the next one and otherwise leave to the owner's display-tree disposer.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

namespace game {

class Main;

class FurniturePiece : public rt::MovieClip {
 public:
  FurniturePiece();
  virtual void changeBmp(std::int32_t interiorNo = 0) = 0;
  std::int32_t dispId() const { return _dispId; }
  virtual void _delete();
  // "interior" + the number in three digits.
  static std::string pictureName(std::int32_t interiorNo);

 protected:
  Main* main;
  std::int32_t _dispId = 0;
};

// A piece showing the cached picture.
class SharedFurniturePiece : public FurniturePiece {
 public:
  void changeBmp(std::int32_t interiorNo = 0) override;
  void _delete() override;
  std::shared_ptr<rt::Bitmap> itemBmp;
};

// A piece showing its own tiled composition.
class TiledFurniturePiece : public FurniturePiece {
 public:
  void changeBmp(std::int32_t interiorNo = 0) override;
  void _delete() override;
  std::shared_ptr<rt::Bitmap> bmp;

 protected:
  virtual std::shared_ptr<rt::BitmapData> build(const std::string& tile) = 0;
};

class CounterMainMC : public SharedFurniturePiece {};
class CounterBesideMC : public SharedFurniturePiece {};
class WindowMC : public SharedFurniturePiece {};
class DeskMC : public SharedFurniturePiece {};
class ChairMC : public SharedFurniturePiece {};
class FenceMC : public SharedFurniturePiece {};

// 640 × 400: the 80 × 400 tile eight times side by side.
class WallPanelMC : public TiledFurniturePiece {
 protected:
  std::shared_ptr<rt::BitmapData> build(const std::string& tile) override;
};

// 640 × 768: the 128 × 128 tile five across and six down.
class FloorPanelMC : public TiledFurniturePiece {
 protected:
  std::shared_ptr<rt::BitmapData> build(const std::string& tile) override;
};

}  // namespace game
