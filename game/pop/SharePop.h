#pragma once
// The share dialog (library symbol "SharePop"), the one way the player shares the game: from
// the title, a meal, a cooking result and a delivery result. It shows a picture chosen by the
// share tag and the ready-made message, takes a snapshot of the picture when it opens, and
// raises bit 1 (close) and bit 2 (share); the owner hands the text and the snapshot to the share
// sheet and keeps the dialog open. It closes the rectangle ad while open; after a cooking
// result's share closes, the rectangle returns at its last place outside store-review mode.
#include <cstdint>
#include <memory>
#include <string>

#include "game/pop/BasePop.h"

namespace rt {
class BitmapData;
class TextField;
}  // namespace rt

namespace game {

class MealMC;

class SharePop : public BasePop {
 public:
  SharePop();

  static std::shared_ptr<SharePop> create();

  // no: the meal number (tags 2 and 3) or the mini-game level (tag 5); point: the score (tag 5).
  void _start(std::int32_t shareTag, std::int32_t no = 0, std::int32_t point = 0);
  void play_loop() {}
  void frameEnd() override;
  void _delete() override;

  // The four lines shared: the app name, the app link, the message and the hashtags.
  static std::string shareMessage(const std::string& appName, const std::string& appLink,
                                  const std::string& message);
  // "https://" + the game-server host + "/" + the URL scheme (a host with its own scheme as it
  // stands).
  static std::string appLink(const std::string& domain, const std::string& scheme);

  // The text shown in shareText, with its line feeds (the field itself keeps its line breaks
  // as carriage returns).
  std::string shareTextValue() const;

  std::int32_t shareTag = 0;
  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<rt::DisplayObjectContainer> shareButton;
  std::shared_ptr<rt::TextField> shareText;
  std::shared_ptr<rt::MovieClip> pictureMC;
  std::shared_ptr<rt::MovieClip> picture;
  std::shared_ptr<MealMC> meal;
  std::shared_ptr<rt::BitmapData> shareBitmapData;

 private:
  std::string sharedText_;
};

}  // namespace game
