#pragma once
// What the game may ask about the device: OS and manufacturer texts, the user's
// language, the screen. The values are the real Linux ones: the OS text is
// "Linux " + the kernel release, the manufacturer "toffil Linux" (it names neither
// iOS nor Android, so the game takes its desktop paths), the language from the
// locale variables. The screen is 640 x 1120 at 72 dpi until the window driver
// reports the real display (setScreen).
//
// Tests set another identity (an iPhone, an Android phone) with ScopedIdentity to
// drive the phone branches of pure game code.
#include <optional>
#include <string>

namespace rt {

struct DeviceIdentity {
  std::string os;
  std::string manufacturer;
  std::string language;
  double screenResolutionX = 0;
  double screenResolutionY = 0;
  double screenDPI = 0;
};

class Capabilities {
 public:
  static std::string os();
  static std::string manufacturer();
  static std::string language();
  static double screenResolutionX();
  static double screenResolutionY();
  static double screenDPI();

  // The identity in force (an override when one is set).
  static DeviceIdentity identity();
  // This machine's identity, whatever override is set.
  static DeviceIdentity linuxIdentity();
  // The window driver: the real display's size in pixels and its dots per inch.
  static void setScreen(double resolutionX, double resolutionY, double dpi);

  static void setOverride(std::optional<DeviceIdentity> identity);

  // Sets an identity for a scope and restores the previous one.
  class ScopedIdentity {
   public:
    explicit ScopedIdentity(DeviceIdentity identity);
    ~ScopedIdentity();
    ScopedIdentity(const ScopedIdentity&) = delete;
    ScopedIdentity& operator=(const ScopedIdentity&) = delete;

   private:
    std::optional<DeviceIdentity> previous_;
  };
};

// The language code the game's runtime reports for a POSIX locale name:
// "ja_JP.UTF-8" gives "ja", "zh_TW" "zh-TW", "zh_CN" "zh-CN", "C", "POSIX" or ""
// give "en".
std::string languageFromLocale(const std::string& locale);

}  // namespace rt
