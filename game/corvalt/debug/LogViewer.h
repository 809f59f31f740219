#pragma once
// A developer's log panel drawn over the game: the newest records that fit, coloured by level,
// under a header with a clock and three buttons (maximise, copy, clear), hidden and shown with
// a small dot. It exists only in debug builds: until setDebugBuild(true) a viewer builds
// nothing, keeps no records and draws nothing. Record texts are escaped before they enter the
// panel's HTML.
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/corvalt/core/BaseClass.h"
#include "game/corvalt/core/IFDisposable.h"
#include "game/corvalt/core/IFLogger.h"
#include "game/corvalt/core/Log.h"
#include "game/corvalt/utility/FrameSubscription.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/text/StyleSheet.h"

namespace corvalt {

class LogViewer : public BaseClass, public IFDisposable, public IFLogger {
 public:
  static constexpr const char* VERSION = "1.2.0";
  static constexpr std::uint32_t MIN_WIDTH = 315;
  static constexpr std::uint32_t MIN_HEIGHT = 40;
  static constexpr const char* logCssString =
      ".info { color:<INFO_COLOR>; } .warning { color:#f3981d; } .error { color:#e8383d; }";
  // Marks an omitted position or size argument: the value in place stays.
  static constexpr double OMIT = INT_MIN;

  // The process-wide debug-build switch (the app shell sets it from its debug setting).
  static void setDebugBuild(bool on);
  static bool debugBuild();

  explicit LogViewer(rt::DisplayObjectContainer* parent = nullptr, double x = 0, double y = 0,
                     double width = 315, double height = 100, bool debugLog = false);
  ~LogViewer() override;

  void dispose() override;
  void log(const std::string& level, const std::string& message,
           const std::optional<std::string>& name = std::nullopt) override;
  void debug(const std::string& message,
             const std::optional<std::string>& name = std::nullopt) override;
  void info(const std::string& message,
            const std::optional<std::string>& name = std::nullopt) override;
  void warning(const std::string& message,
               const std::optional<std::string>& name = std::nullopt) override;
  void error(const std::string& message,
             const std::optional<std::string>& name = std::nullopt) override;
  virtual void clear();
  virtual void show();
  virtual void close();
  // The copy lines of every record, oldest first.
  virtual std::vector<std::string> getLogs();
  virtual void copyLogs();
  virtual void setParent(rt::DisplayObjectContainer* parent, double x = OMIT, double y = OMIT,
                         double width = OMIT, double height = OMIT);
  virtual void setSize(double width, double height, double x = OMIT, double y = OMIT);
  virtual void setPos(double x = OMIT, double y = OMIT);
  virtual void setColor(std::uint32_t fontColor = 0xFFFFFF, std::uint32_t bgColor = 0x000000,
                        double bgAlpha = 0.5);
  virtual void setDotColor(std::uint32_t dotColor = 0xFFFF55);
  virtual void setBufferSize(std::uint32_t lines);
  virtual void setLogSeparator(const std::string& separator = " ");
  virtual void enableSilentMode();
  virtual void enableSpreadSheetMode();

  // For tests and tools: the panel, the dot and the log field (null when not built).
  const std::shared_ptr<rt::Sprite>& body() const { return logViewerBody; }
  const std::shared_ptr<rt::Sprite>& dot() const { return visibleBtn; }
  const std::shared_ptr<rt::TextField>& field() const { return logField; }
  std::uint32_t viewLines() const { return logViewLines; }
  double viewWidth() const { return width; }
  double viewHeight() const { return height; }
  std::size_t bufferedCount() const { return logs.size(); }

 protected:
  virtual void setViewerSize(double w, double h);
  virtual void init();
  virtual void updateColorAndSize();
  virtual void updateLogView();
  virtual std::vector<std::string> makeLogsForCopy();
  virtual void copyToClipboard(const std::string& text);
  virtual void addLogMultiLine(const std::string& level, const std::string& message,
                               const std::optional<std::string>& name);
  virtual void addLogSingleLine(const Log& record);
  virtual void addAuditLog(const std::string& operation);
  virtual void onShowBtnHandler();
  virtual void onMaximizeBtnHandler();
  virtual void maximize();
  virtual void unmaximize();
  virtual void onCopyBtnHandler();
  virtual void onClearBtnHandler();
  virtual void update();
  virtual void setIndex();

  rt::DisplayObjectContainer* parent = nullptr;
  double width = 0, height = 0;
  bool isMaximize = false;
  double orgWidth = 0, orgHeight = 0, orgX = 0, orgY = 0;
  std::uint32_t dotColor = 0xFFFF55;
  std::uint32_t fontColor = 0xFFFFFF;
  std::uint32_t bgColor = 0x000000;
  double bgAlpha = 0.5;
  std::shared_ptr<rt::Sprite> logViewerBody, logBg, currentTime, clearBtn, copyBtn, maximizeBtn,
      visibleBtn;
  std::shared_ptr<rt::TextField> maximizeLabel, timeLabel, logField;
  std::shared_ptr<rt::StyleSheet> logCss;
  std::vector<Log> logs;
  std::uint32_t logViewLines = 0;
  std::uint32_t bufferLogLines = 500;
  std::string logSeparator = " ";
  std::int32_t setIndexTimer = -1;
  bool initialized = false;
  bool silentMode = false;
  bool spreadSheetMode = false;

 private:
  void releaseParent();
  // The parent while it lives (the viewer does not keep it alive).
  rt::DisplayObjectContainer* liveParent() const;
  std::weak_ptr<rt::DisplayObject> parentWeak_;
  rt::ListenerId parentFrameId_ = 0;
  FrameSubscription clock_;
  std::uint32_t labelColor_ = 0xFFFFFF;
};

}  // namespace corvalt
