#pragma once
// A static facade over the sound catalogue, bound to the application object at start-up.
#include <cstdint>
#include <string>

namespace game {

class Main;

class SoundDG {
 public:
  SoundDG() = delete;

  static void regist();
  static void playSE(const std::string& prefix);
  static void playBGM(const std::string& prefix);
  static void stopBGM();
  static void stopSE(const std::string& prefix);
  // Fades of 1000 ms.
  static void playFadeBGM(const std::string& prefix);
  static void stopFadeBGM();
  // Gives the track an envelope rising over its first msec ms and falling over its last.
  static void setLoopFade(const std::string& name, double msec = 1000);
  static void addBGM(const std::string& name, const std::string& soundClass, double startTime,
                     std::int32_t loops, double volume = 0.3, bool unused = false);
  static void addSE(const std::string& name, const std::string& soundClass, double startTime,
                    std::int32_t loops, double volume = 0.8, bool unused = false);

 private:
  static Main* main;
};

}  // namespace game
