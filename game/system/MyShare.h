#pragma once
// The share-sheet service over the runtime's share sheet. Sharing suspends the game as the
// program's own suspension, and the sheet's closing resumes it; the runtime's own resume notices
// in between are the system layer's to ignore.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/system/SystemBaseClass.h"
#include "runtime/events/Event.h"

namespace rt {
class BitmapData;
}

namespace game {

class MyShare : public SystemBaseClass {
 public:
  static constexpr const char* VERSION = "1.0.2";

  // The two keys are not used.
  explicit MyShare(std::optional<std::string> iosKey = std::nullopt,
                   std::optional<std::string> androidKey = std::nullopt,
                   bool enableDebugLog = false);
  ~MyShare() override;

  // The program's suspension around the sheet. The system layer plugs in its deactivate() and
  // activate() (a suspension by the program: the state is saved, sounds pause, ads hide, the
  // frame rate drops to 0, and the runtime's own suspend and resume notices are ignored until
  // the program resumes). Unset, sharing suspends nothing.
  std::function<void()> suspendGame;
  std::function<void()> resumeGame;

  // Suspends the game and opens the sheet with the text, the image (as PNG) and the link, each
  // when given; the sheet's closing resumes the game. Unsupported: logs and does nothing.
  // Answers the file the sheet saved the image to, else empty.
  std::string shareStrImage(const std::string& msg,
                            const std::shared_ptr<rt::BitmapData>& img = nullptr,
                            const std::optional<std::string>& url = std::nullopt);
  bool isSupported() const { return supported_; }
  // The image alone, with no support check and no suspension.
  void shareImage(const std::shared_ptr<rt::BitmapData>& img);
  // The app's name, the message and the app link, with the image.
  void _send_for_image(const std::string& msg,
                       const std::shared_ptr<rt::BitmapData>& img = nullptr);
  void _send_for_movie(const std::string& msg,
                       const std::optional<std::string>& url = std::nullopt);

  void dispose() override;

 private:
  void stopListening();

  bool supported_;
  std::vector<std::pair<std::string, rt::ListenerId>> listeners_;
};

}  // namespace game
