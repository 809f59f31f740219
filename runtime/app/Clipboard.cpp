/*
 * Sends each clipboard operation to the installed backend, or to an in-memory text when there is
 * none. The choice is made per function, so a backend should supply all three: with only getText
 * set, writes would go to memory and reads elsewhere.
 */
#include "runtime/app/Clipboard.h"

namespace rt {

Clipboard& Clipboard::generalClipboard() {
  static Clipboard clipboard;
  return clipboard;
}

bool Clipboard::setData(const std::string& format, const std::string& data) {
  if (format != ClipboardFormats::TEXT_FORMAT) return false;
  if (backend_ && backend_->setText) return backend_->setText(data);
  text_ = data;
  return true;
}

std::optional<std::string> Clipboard::getData(const std::string& format) const {
  if (format != ClipboardFormats::TEXT_FORMAT) return std::nullopt;
  if (backend_ && backend_->getText) return backend_->getText();
  return text_;
}

bool Clipboard::hasFormat(const std::string& format) const { return getData(format).has_value(); }

void Clipboard::clearData(const std::string& format) {
  if (format == ClipboardFormats::TEXT_FORMAT) clear();
}

void Clipboard::clear() {
  if (backend_ && backend_->clear) {
    backend_->clear();
    return;
  }
  text_.reset();
}

void Clipboard::setBackend(Backend backend) { backend_ = std::move(backend); }

// The stored text goes too, or one set before the backend came would reappear.
void Clipboard::resetBackend() {
  backend_.reset();
  text_.reset();
}

}  // namespace rt
