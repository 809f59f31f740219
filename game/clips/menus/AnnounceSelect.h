#pragma once
// One row of the news list (library symbol "AnnounceSelect"): date, title and the present
// mark; the background shows frame 1 while unread, frame 2 once read. The whole row is one
// control without press tint: a tap raises bit 1 and the list decides whether it counts.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"

namespace game {

class Main;

class AnnounceSelect : public rt::MovieClip {
 public:
  AnnounceSelect();
  static std::shared_ptr<AnnounceSelect> create();
  // Fills the row; an id in the read record shows the read look and no present mark.
  void _start(std::int32_t index, std::int32_t newsId, const std::string& title,
              const std::string& date, std::int32_t dia);
  // The read look: present mark off, background frame 2.
  void closeMail();
  void _delete();

  std::int32_t buttonFlg = 0;
  std::int32_t index = 0;
  std::int32_t newsId = 0;
  std::shared_ptr<rt::MovieClip> base;
  std::shared_ptr<rt::DisplayObject> prezent;

 private:
  Main* main;
};

}  // namespace game
