#pragma once
// A timeline clip. Frames count from 1. Entering a frame, by advance or by jump, runs its ops
// and its script once; a jump to the current frame runs nothing and only sets the playing flag.
// Playing wraps from the last frame to 1. Clips outside the display tree keep playing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/Sprite.h"
#include "runtime/display/Timeline.h"

namespace rt {

class FrameStep;

class MovieClip : public Sprite {
 public:
  MovieClip();
  explicit MovieClip(std::shared_ptr<const Timeline> timeline);
  ~MovieClip() override;

  int currentFrame() const { return currentFrame_; }
  int totalFrames() const;
  // The label of the current frame while the play head stands on it, else "".
  std::string currentFrameLabel() const;
  // The latest label at or before the current frame, else "".
  std::string currentLabel() const;
  const std::vector<FrameLabel>& currentLabels() const;
  bool isPlaying() const { return playing_; }

  void play();
  void stop();
  // Frame numbers are clamped to 1..totalFrames; an unknown label throws rt::ArgumentError.
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label);
  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(const char* label) { gotoAndPlay(std::string_view(label)); }
  void gotoAndStop(const char* label) { gotoAndStop(std::string_view(label)); }
  void gotoAndPlay(const std::string& label) { gotoAndPlay(std::string_view(label)); }
  void gotoAndStop(const std::string& label) { gotoAndStop(std::string_view(label)); }
  // One frame on or back, and stop (no wrap).
  void nextFrame();
  void prevFrame();
  // Replaces the script of a frame (an empty function removes it).
  void addFrameScript(int frame, std::function<void()> fn);
  // The frame of a label, or 0 when there is none.
  int frameOfLabel(std::string_view label) const;

  // The timeline played; the asset library sets it before the clip starts.
  const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }
  void setTimeline(std::shared_ptr<const Timeline> t);

  MovieClip* asMovieClip() override { return this; }

  // The asset library fills a clip of a bound class (timeline, children) before the class's
  // constructor body runs: it sets a builder, and the next MovieClip constructed takes it and
  // runs it from the base constructor.
  using Builder = std::function<void(MovieClip&)>;
  static void setPendingBuilder(Builder fn);

 protected:
  void constructed() override;

 private:
  friend class FrameStep;
  void jump(int frame, bool play);
  // Moves the play head onto a frame and shows it (tracks, looks); no ops or script.
  void showFrame(int frame);
  // Runs the ops and script of the current frame.
  void runFrameActions();
  void setPlaying(bool p);
  int labelFrameOrThrow(std::string_view label) const;

  std::shared_ptr<const Timeline> timeline_;
  std::map<int, std::shared_ptr<std::function<void()>>> scripts_;
  int currentFrame_ = 1;
  int lastShown_ = 0;  // the frame the tracks were last applied for (0: none yet)
  bool playing_ = true;
  std::uint64_t entrySerial_ = 0;  // counts frame entries
  std::uint64_t touchedTick_ = 0;  // the tick in which the clip was created or jumped (+1)
  std::uint64_t playSeq_ = 0;      // when it last started playing (off-tree advance order)
  std::uint64_t visit_ = 0;        // the frame step's tree-walk mark
};

}  // namespace rt
