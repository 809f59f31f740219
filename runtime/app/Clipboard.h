#pragma once
// The system clipboard, text only. In memory by default (headless, tests); the
// window driver installs a backend over the desktop's clipboard.
#include <functional>
#include <optional>
#include <string>

namespace rt {

struct ClipboardFormats {
  static constexpr const char* TEXT_FORMAT = "air:text";
};

class Clipboard {
 public:
  struct Backend {
    std::function<bool(const std::string&)> setText;
    std::function<std::optional<std::string>()> getText;
    std::function<void()> clear;
  };

  static Clipboard& generalClipboard();

  // Only ClipboardFormats::TEXT_FORMAT is supported; other formats are refused (false).
  bool setData(const std::string& format, const std::string& data);
  // The text on the clipboard; nullopt when there is none or the format is not text.
  std::optional<std::string> getData(const std::string& format) const;
  bool hasFormat(const std::string& format) const;
  void clearData(const std::string& format);
  void clear();

  // Replaces the in-memory store (the window driver passes SDL's clipboard).
  void setBackend(Backend backend);
  // Back to an empty in-memory clipboard.
  void resetBackend();

 private:
  Clipboard() = default;
  std::optional<Backend> backend_;
  std::optional<std::string> text_;
};

}  // namespace rt
