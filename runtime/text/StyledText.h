#pragma once
// The content of a text field: UTF-8 text whose paragraphs end in '\r', and runs of
// complete formats covering it byte for byte. Paragraph formats (align) are the same
// across each paragraph; the '\r' ending a paragraph belongs to it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/TextFormat.h"

namespace rt::text {

struct TextRun {
  std::size_t begin;  // byte offsets into the text, [begin, end)
  std::size_t end;
  TextFormat format;  // complete
  bool operator==(const TextRun&) const = default;
};

class StyledText {
 public:
  StyledText() = default;
  // The text must already be valid UTF-8 with '\r' breaks; the format complete.
  static StyledText plain(std::string text, const TextFormat& format);

  const std::string& text() const { return text_; }
  const std::vector<TextRun>& runs() const { return runs_; }
  bool empty() const { return text_.empty(); }

  // Appends text in a complete format (joined to the last run when the formats match).
  void append(std::string_view text, const TextFormat& format);
  // Replaces bytes [begin, end) by text in a complete format.
  void replace(std::size_t begin, std::size_t end, std::string_view text, const TextFormat& format);
  // Applies the set fields of a partial format to bytes [begin, end); an alignment
  // reaches the whole paragraphs the range touches.
  void setFormat(const TextFormat& partial, std::size_t begin, std::size_t end);

  // The complete format of the character at byte (the last one's past the end).
  // Precondition: not empty.
  TextFormat formatAt(std::size_t byte) const;
  // The fields shared by every character of [begin, end).
  TextFormat commonFormat(std::size_t begin, std::size_t end) const;

  // Gives every paragraph the alignment of its first character, gives each break that
  // ends text the format of the character before it, and joins equal runs.
  void normalize();

  // Byte range [begin, end) of paragraph starting at byte start, excluding its '\r'.
  std::size_t paragraphEnd(std::size_t start) const;

  bool operator==(const StyledText&) const = default;

 private:
  void splitAt(std::size_t byte);
  void join();

  std::string text_;
  std::vector<TextRun> runs_;
};

}  // namespace rt::text
