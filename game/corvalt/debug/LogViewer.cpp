/*
 * Keeps a bounded list of log records and shows the newest in a panel with a clock, buttons to
 * maximize, copy and clear, and a separate dot that hides or shows the panel. Messages enter
 * through the logger calls, are split at line feeds, stored, and drawn by rebuilding the view's
 * HTML; copying reads the same list as plain text. The display parts exist from init() until
 * dispose(), and the initialized flag guards the methods that touch them. A frame listener on the
 * parent keeps panel and dot in front.
 */
#include "game/corvalt/debug/LogViewer.h"

#include <algorithm>
#include <cmath>

#include "game/corvalt/utility/Str.h"
#include "runtime/app/Clipboard.h"
#include "runtime/app/Date.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/text/HtmlText.h"
#include "runtime/value/Language.h"

namespace corvalt {
namespace {

// Shared by all viewers and read by the constructor, so it has to be set before a viewer is made.
bool g_debugBuild = false;

constexpr double kHeaderHeight = 20;
constexpr double kLineHeight = 15;
constexpr double kFontSize = 12;

bool given(double v) { return v != LogViewer::OMIT; }

std::string shortTime(double t) { return Str::dateFormat(rt::Date(t), "MM/dd HH:mm:ss"); }

std::shared_ptr<rt::TextField> label(double x, double w, std::uint32_t color,
                                     const std::string& text) {
  auto f = rt::make<rt::TextField>();
  rt::TextFormat format = rt::defaultFieldFormat();
  format.size = kFontSize;
  format.color = color;
  format.align = rt::TextFormatAlign::CENTER;
  f->setDefaultTextFormat(format);
  f->setX(x);
  f->setWidth(w);
  f->setHeight(kHeaderHeight);
  f->setSelectable(false);
  f->setMouseEnabled(false);
  f->setText(text);
  return f;
}

// Clearing first matters because this runs again on every colour or size change: translucent fills
// would otherwise pile up and darken. The rectangle starts at the sprite's own origin; x and y
// move the sprite.
void box(rt::Sprite& s, double x, double y, double w, double h, std::uint32_t color, double a) {
  s.graphics().clear();
  s.graphics().beginFill(color, a);
  s.graphics().drawRect(0, 0, w, h);
  s.graphics().endFill();
  s.setX(x);
  s.setY(y);
}

}  // namespace

void LogViewer::setDebugBuild(bool on) { g_debugBuild = on; }
bool LogViewer::debugBuild() { return g_debugBuild; }

LogViewer::LogViewer(rt::DisplayObjectContainer* parentTemp, double x, double y, double w, double h,
                     bool debugLog)
    : BaseClass("LogViewer", debugLog), orgWidth(w), orgHeight(h), orgX(x), orgY(y) {
  // Outside debug builds the viewer stays unbuilt, and every operation does nothing.
  if (!g_debugBuild) return;
  // The size has to be known before init(), which draws from it, and the parent comes last because
  // setParent() does nothing until init() has finished.
  bufferLogLines = 500;
  setViewerSize(w, h);
  init();
  if (parentTemp) setParent(parentTemp, x, y);
}

// The parent's frame listener captures this object, so it must be removed before the viewer goes
// away.
LogViewer::~LogViewer() { releaseParent(); }

// The raw pointer is handed out only while the weak reference shows that the parent still exists;
// otherwise callers get null and must not touch the stored pointer.
rt::DisplayObjectContainer* LogViewer::liveParent() const {
  return parent && !parentWeak_.expired() ? parent : nullptr;
}

void LogViewer::init() {
  if (initialized) return;
  logDebug("init() @ 初期化");
  logViewerBody = rt::make<rt::Sprite>();
  logViewerBody->setMouseEnabled(false);

  currentTime = logViewerBody->addChild(rt::make<rt::Sprite>());
  currentTime->setMouseEnabled(false);
  currentTime->setMouseChildren(false);
  timeLabel = currentTime->addChild(label(15, 190, fontColor, ""));

  maximizeBtn = logViewerBody->addChild(rt::make<rt::Sprite>());
  maximizeBtn->setMouseChildren(false);
  labelColor_ = fontColor;
  maximizeLabel = maximizeBtn->addChild(label(0, 40, labelColor_, "▼"));

  copyBtn = logViewerBody->addChild(rt::make<rt::Sprite>());
  copyBtn->setMouseChildren(false);
  copyBtn->addChild(label(0, 60, 0x0000AA, "コピー"));

  clearBtn = logViewerBody->addChild(rt::make<rt::Sprite>());
  clearBtn->setMouseChildren(false);
  clearBtn->addChild(label(0, 60, 0xAA0000, "クリア"));

  // The log area ignores the mouse together with its children, so it does not take clicks meant
  // for what lies beneath it.
  logBg = logViewerBody->addChild(rt::make<rt::Sprite>());
  logBg->setMouseEnabled(false);
  logBg->setMouseChildren(false);
  logField = logBg->addChild(rt::make<rt::TextField>());
  rt::TextFormat format = rt::defaultFieldFormat();
  format.size = kFontSize;
  logField->setDefaultTextFormat(format);
  logField->setMultiline(true);
  logField->setWordWrap(false);
  logField->setSelectable(false);
  logField->setMouseEnabled(false);

  // The dot is not a child of the body: hiding the body must leave the dot there to bring it back.
  visibleBtn = rt::make<rt::Sprite>();
  visibleBtn->setMouseChildren(false);

  visibleBtn->addEventListener(rt::MouseEvent::MOUSE_UP,
                               [this](rt::Event&) { onShowBtnHandler(); });
  maximizeBtn->addEventListener(rt::MouseEvent::MOUSE_UP,
                                [this](rt::Event&) { onMaximizeBtnHandler(); });
  copyBtn->addEventListener(rt::MouseEvent::MOUSE_UP, [this](rt::Event&) { onCopyBtnHandler(); });
  clearBtn->addEventListener(rt::MouseEvent::MOUSE_UP, [this](rt::Event&) { onClearBtnHandler(); });

  logCss = std::make_shared<rt::StyleSheet>();
  // Set before the next two calls, since both return at once while the flag is false.
  initialized = true;
  updateColorAndSize();
  update();
  clock_.start([this] { update(); });
}

// A size that is left out, zero or negative keeps the current one, and a small positive one is
// raised to the minimum. A height of 320 gives (320 - 20) / 15 = 20 records in view.
void LogViewer::setViewerSize(double w, double h) {
  if (given(w) && w > 0) width = std::max<double>(w, MIN_WIDTH);
  if (given(h) && h > 0) height = std::max<double>(h, MIN_HEIGHT);
  // The language's 32-bit rule: a panel built lower than its header (height 0) gives a negative
  // count, which wraps to "every record" instead of an undefined conversion.
  logViewLines = rt::toUint32((height - kHeaderHeight) / kLineHeight);
}

void LogViewer::updateColorAndSize() {
  if (!initialized) return;
  // Wide enough for "現在日時: MM/dd HH:mm:ss" whole.
  box(*currentTime, 0, 0, 205, kHeaderHeight, bgColor, bgAlpha);
  timeLabel->setTextColor(fontColor);
  // The header parts sit edge to edge, so a changed width shifts all that follow: 0 + 205 = 205, +
  // 40 = 245, + 60 = 305, and the last ends at 365.
  box(*maximizeBtn, 205, 0, 40, kHeaderHeight, bgColor, bgAlpha);
  box(*copyBtn, 245, 0, 60, kHeaderHeight, 0x5555FF, bgAlpha);
  box(*clearBtn, 305, 0, 60, kHeaderHeight, 0xFF5555, bgAlpha);
  box(*logBg, 0, kHeaderHeight, width, height - kHeaderHeight, bgColor, bgAlpha);
  logField->setWidth(width);
  logField->setHeight(height - kHeaderHeight);
  visibleBtn->graphics().clear();
  visibleBtn->graphics().beginFill(dotColor, 1);
  visibleBtn->graphics().drawCircle(10, 10, 5);
  visibleBtn->graphics().endFill();
  // The styles take the font colour now; the view shows it from its next rebuild.
  logCss->clear();
  logCss->parseCSS(Str::replaceAll(logCssString, "<INFO_COLOR>", Str::uintToColor(fontColor)));
  logField->setStyleSheet(logCss);
}

void LogViewer::updateLogView() {
  if (!initialized) return;
  // With 50 records and 20 in view this starts at index 30. The test before the subtraction keeps
  // the unsigned result from wrapping when there are fewer records than lines.
  const std::size_t first = logs.size() > logViewLines ? logs.size() - logViewLines : 0;
  std::string html;
  bool firstLine = true;
  for (std::size_t i = first; i < logs.size(); ++i) {
    const Log& r = logs[i];
    const char* style = nullptr;
    if (r.level() == Log::LEVEL_DEBUG || r.level() == Log::LEVEL_INFO) {
      style = "info";
    } else if (r.level() == Log::LEVEL_WARNING) {
      style = "warning";
    } else if (r.level() == Log::LEVEL_ERROR) {
      style = "error";
    } else {
      // A record of an unknown level is not drawn but still uses up one of the places in view. As
      // it may be the first one, the line break depends on a flag and not on the index.
      continue;
    }
    std::string line = '[' + shortTime(r.time()) + "]  ";
    if (r.name()) line += "[" + *r.name() + "] ";
    line += r.message();
    if (!firstLine) html += "<br>";
    firstLine = false;
    // Names and messages are plain text: escaped, so no record can add markup to the panel.
    html += std::string("<span class=\"") + style + "\">" + rt::text::escapeHtml(line) + "</span>";
  }
  logField->setHtmlText(html);
}

void LogViewer::log(const std::string& level, const std::string& message,
                    const std::optional<std::string>& name) {
  addLogMultiLine(level, message, name);
}
void LogViewer::debug(const std::string& m, const std::optional<std::string>& n) {
  log(Log::LEVEL_DEBUG, m, n);
}
void LogViewer::info(const std::string& m, const std::optional<std::string>& n) {
  log(Log::LEVEL_INFO, m, n);
}
void LogViewer::warning(const std::string& m, const std::optional<std::string>& n) {
  log(Log::LEVEL_WARNING, m, n);
}
void LogViewer::error(const std::string& m, const std::optional<std::string>& n) {
  log(Log::LEVEL_ERROR, m, n);
}

// The time is taken once, so all parts of a message carry the same stamp. "a\nb" gives the records
// "a" and "b"; "a\n" gives "a" and an empty one, and an empty message gives one empty record.
void LogViewer::addLogMultiLine(const std::string& level, const std::string& message,
                                const std::optional<std::string>& name) {
  if (!initialized) return;
  const double now = rt::Date().getTime();
  std::size_t start = 0;
  for (;;) {
    const std::size_t lf = message.find('\n', start);
    addLogSingleLine(
        Log(level, now,
            message.substr(start, lf == std::string::npos ? std::string::npos : lf - start), name));
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
}

void LogViewer::addLogSingleLine(const Log& record) {
  logs.push_back(record);
  // Only the oldest one goes, so a buffer made smaller shrinks no faster than it fills.
  if (logs.size() > bufferLogLines) logs.erase(logs.begin());
  updateLogView();
}

// Stores the record without rebuilding the view, so the line shows up with the next rebuild. After
// clear() the panel therefore stays blank although the list already holds this entry.
void LogViewer::addAuditLog(const std::string& operation) {
  if (silentMode || !initialized) return;
  logs.emplace_back(Log::LEVEL_DEBUG, rt::Date().getTime(),
                    "----- 操作ログ: " + operation + " -----", std::string("LogViewer"));
  if (logs.size() > bufferLogLines) logs.erase(logs.begin());
}

void LogViewer::clear() {
  if (!initialized) return;
  logs.clear();
  logField->setText("");
  if (!silentMode) addAuditLog("ログクリア");
}

void LogViewer::show() {
  if (initialized) logViewerBody->setVisible(true);
}

void LogViewer::close() {
  if (initialized) logViewerBody->setVisible(false);
}

std::vector<std::string> LogViewer::getLogs() { return makeLogsForCopy(); }

// Covers the whole buffer, not just the lines in view, and leaves the text unescaped. In
// spreadsheet mode a missing name still yields an empty column, so messages stay aligned; in the
// plain form its separator is dropped too.
std::vector<std::string> LogViewer::makeLogsForCopy() {
  std::vector<std::string> lines;
  const std::string& s = logSeparator;
  for (const Log& r : logs) {
    std::string line;
    if (spreadSheetMode) {
      line = Str::dateFormat(rt::Date(r.time()), "yyyy/MM/dd HH:mm:ss") + s;
      line += (r.name() ? *r.name() : "") + s;
    } else {
      line = '[' + shortTime(r.time()) + "]" + s;
      if (r.name()) line += "[" + *r.name() + "]" + s;
    }
    if (r.level() == Log::LEVEL_WARNING) {
      line += "<WARNING> ";
    } else if (r.level() == Log::LEVEL_ERROR) {
      line += "<ERROR> ";
    }
    line += r.message();
    lines.push_back(std::move(line));
  }
  return lines;
}

void LogViewer::copyLogs() {
  if (!initialized) return;
  std::string joined;
  // Collected before info() below adds its confirmation, which is why that record is not part of
  // the copied text.
  const auto lines = makeLogsForCopy();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += "\n";
    joined += lines[i];
  }
  if (silentMode) {
    copyToClipboard(joined);
    return;
  }
  std::string header = timeLabel->text();
  // Relies on the prefix that update() writes into the clock label; the two must change together.
  // The time in the heading is that of the last clock update.
  const std::size_t at = header.find("現在日時");
  if (at != std::string::npos) header.replace(at, std::string("現在日時").size(), "ログ取得日時");
  copyToClipboard(header + "\n\n" + joined);
  info("コピーしました。", std::string("LogViewer"));
}

void LogViewer::copyToClipboard(const std::string& text) {
  rt::Clipboard::generalClipboard().setData(rt::ClipboardFormats::TEXT_FORMAT, text);
}

// Children are removed only if they still belong to this parent, as they may have been moved
// elsewhere. The fields are reset even when the parent is gone, so a second call finds nothing to
// do.
void LogViewer::releaseParent() {
  auto* p = liveParent();
  if (p) {
    if (parentFrameId_ != 0) p->removeEventListener(rt::Event::ENTER_FRAME, parentFrameId_);
    if (logViewerBody && logViewerBody->parent() == p) p->removeChild(logViewerBody);
    if (visibleBtn && visibleBtn->parent() == p) p->removeChild(visibleBtn);
  }
  parentFrameId_ = 0;
  parent = nullptr;
  parentWeak_.reset();
}

void LogViewer::setParent(rt::DisplayObjectContainer* parentTemp, double x, double y, double w,
                          double h) {
  if (!initialized || !parentTemp) return;
  // Leaving the old parent first keeps its frame listener from staying behind when the viewer
  // moves.
  releaseParent();
  parent = parentTemp;
  parentWeak_ = parentTemp->weak_from_this();
  parent->addChild(logViewerBody);
  parent->addChild(visibleBtn);
  // A parent still in its constructor has no owner to take a weak reference from yet (the
  // application object makes the viewer while it starts up). The parent's own frame event only
  // comes while it lives, so the reference is taken there.
  parentFrameId_ = parent->addEventListener(rt::Event::ENTER_FRAME, [this, parentTemp](rt::Event&) {
    if (parentWeak_.expired()) parentWeak_ = parentTemp->weak_from_this();
    setIndex();
  });
  setSize(w, h, x, y);
}

void LogViewer::setSize(double w, double h, double x, double y) {
  if (!initialized) return;
  // The requested size is stored as given, before any minimum applies; unmaximize() passes it
  // through setViewerSize() again and gets the same limits.
  if (given(w)) orgWidth = w;
  if (given(h)) orgHeight = h;
  setViewerSize(w, h);
  setPos(x, y);
  updateColorAndSize();
}

void LogViewer::setPos(double x, double y) {
  if (!initialized) return;
  if (given(x)) orgX = x;
  if (given(y)) orgY = y;
  logViewerBody->setX(orgX);
  logViewerBody->setY(orgY);
  visibleBtn->setX(orgX);
  visibleBtn->setY(orgY);
}

void LogViewer::setColor(std::uint32_t font, std::uint32_t bg, double alpha) {
  fontColor = font;
  bgColor = bg;
  bgAlpha = alpha;
  updateColorAndSize();
}

void LogViewer::setDotColor(std::uint32_t c) {
  dotColor = c;
  updateColorAndSize();
}

void LogViewer::setBufferSize(std::uint32_t lines) { bufferLogLines = lines; }
void LogViewer::setLogSeparator(const std::string& separator) { logSeparator = separator; }
void LogViewer::enableSilentMode() { silentMode = true; }

// Silent mode goes with it because the copy heading and the audit and confirmation records would
// disturb the rows. A later setLogSeparator() call replaces the tab.
void LogViewer::enableSpreadSheetMode() {
  spreadSheetMode = true;
  silentMode = true;
  logSeparator = '\t';
}

void LogViewer::onShowBtnHandler() {
  if (!initialized) return;
  logViewerBody->setVisible(!logViewerBody->visible());
}

void LogViewer::onMaximizeBtnHandler() {
  if (!initialized) return;
  isMaximize = !isMaximize;
  maximizeLabel->setText(isMaximize ? "▲" : "▼");
  if (isMaximize) {
    maximize();
  } else {
    unmaximize();
  }
}

// Moves and resizes without touching orgX, orgY, orgWidth and orgHeight, which unmaximize() needs
// to restore the panel. Without a stage the size stays as it is. The view is rebuilt because the
// line count follows the height: 620 gives 40 records.
void LogViewer::maximize() {
  auto* p = liveParent();
  if (!p) return;
  logViewerBody->setX(0);
  logViewerBody->setY(0);
  visibleBtn->setX(0);
  visibleBtn->setY(0);
  if (const rt::Stage* stage = p->stage()) setViewerSize(stage->stageWidth(), stage->stageHeight());
  updateColorAndSize();
  updateLogView();
}

void LogViewer::unmaximize() {
  if (!liveParent()) return;
  setPos();
  setViewerSize(orgWidth, orgHeight);
  updateColorAndSize();
  updateLogView();
}

void LogViewer::onCopyBtnHandler() { copyLogs(); }
void LogViewer::onClearBtnHandler() { clear(); }

void LogViewer::update() {
  if (!initialized) return;
  timeLabel->setText("現在日時: " + shortTime(rt::Date().getTime()));
}

// Runs on each parent frame but acts on every 20th counted call, so something the parent adds on
// top covers the panel only briefly. The dot is moved after the body and so ends up above it.
void LogViewer::setIndex() {
  auto* p = liveParent();
  if (!initialized || !p) return;
  if (++setIndexTimer < 20) return;
  setIndexTimer = 0;
  if (logViewerBody->parent() == p) p->setChildIndex(logViewerBody, p->numChildren() - 1);
  if (visibleBtn->parent() == p) p->setChildIndex(visibleBtn, p->numChildren() - 1);
}

// The parent is released first, while the body and dot still exist to be taken off it, and the
// clock stops before the label it writes to is dropped. Listeners are removed explicitly because
// they capture this object and a sprite may be held elsewhere. Clearing the flag at the end turns
// later calls, including a second dispose(), into early returns.
void LogViewer::dispose() {
  if (!initialized) return;
  releaseParent();
  clock_.reset();
  for (const auto& part : {visibleBtn, maximizeBtn, copyBtn, clearBtn}) {
    part->removeEventListeners(rt::MouseEvent::MOUSE_UP);
  }
  for (const auto& part : {currentTime, maximizeBtn, copyBtn, clearBtn, logBg, logViewerBody}) {
    part->removeChildren();
  }
  logViewerBody.reset();
  logBg.reset();
  currentTime.reset();
  clearBtn.reset();
  copyBtn.reset();
  maximizeBtn.reset();
  visibleBtn.reset();
  maximizeLabel.reset();
  timeLabel.reset();
  logField.reset();
  logCss.reset();
  logs.clear();
  initialized = false;
}

}  // namespace corvalt
