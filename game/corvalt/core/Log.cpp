/*
 * Turns a level, a name and a text into one trace line, then passes the text to a sink when there
 * is one. The static helpers for code without a base object give no sink, so their messages reach
 * the trace output only.
 */
#include "game/corvalt/core/Log.h"

#include "runtime/app/Trace.h"

namespace corvalt {

std::string Log::traceLine(const std::string& level, const std::optional<std::string>& name,
                           const std::optional<std::string>& text) {
  std::string line = "[";
  line += name ? *name : "null";
  line += "] ";
  if (level == LEVEL_WARNING) {
    line += "<WARNING> ";
  } else if (level == LEVEL_ERROR) {
    line += "<ERROR> ";
  }
  line += text ? *text : "null";
  return line;
}

void Log::write(const std::string& level, const std::optional<std::string>& name,
                const std::optional<std::string>& text, IFLogger* sink) {
  // The levels are compared by content, and an unknown one falls through to Info here and to
  // info() below.
  const rt::TraceLevel traced = level == LEVEL_DEBUG     ? rt::TraceLevel::Debug
                                : level == LEVEL_WARNING ? rt::TraceLevel::Warning
                                : level == LEVEL_ERROR   ? rt::TraceLevel::Error
                                                         : rt::TraceLevel::Info;
  rt::trace(traceLine(level, name, text), traced);
  if (!sink) return;
  // The sink gets the bare text and the name still optional: an error "x" without a name is traced
  // as "[null] <ERROR> x" but arrives as error("x", nullopt).
  const std::string message = text ? *text : "null";
  if (level == LEVEL_WARNING) {
    sink->warning(message, name);
  } else if (level == LEVEL_ERROR) {
    sink->error(message, name);
  } else {
    sink->info(message, name);
  }
}

void Log::logInfo(const std::optional<std::string>& className,
                  const std::optional<std::string>& text) {
  write(LEVEL_INFO, className, text);
}

void Log::logWarning(const std::optional<std::string>& className,
                     const std::optional<std::string>& text) {
  write(LEVEL_WARNING, className, text);
}

void Log::logError(const std::optional<std::string>& className,
                   const std::optional<std::string>& text) {
  write(LEVEL_ERROR, className, text);
}

}  // namespace corvalt
