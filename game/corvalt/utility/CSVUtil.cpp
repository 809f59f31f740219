/*
 * Turns separated text into rows with one forward scan. Line ends are made uniform first; then
 * each row picks the quoted or unquoted reader by the first character of a field. The readers
 * share one read position and consume the separator after their field themselves, so the row loop
 * only looks for the line end.
 */
#include "game/corvalt/utility/CSVUtil.h"

#include "game/corvalt/utility/Str.h"

namespace corvalt {

CSVUtil::Rows CSVUtil::csvToArray(const std::string& csv, std::uint32_t headerLines) {
  return separatedValToArray(csv, ",", headerLines);
}

CSVUtil::Rows CSVUtil::tsvToArray(const std::string& tsv, std::uint32_t headerLines) {
  return separatedValToArray(tsv, "\t", headerLines);
}

CSVUtil::Rows CSVUtil::separatedValToArray(const std::string& data, const std::string& delimiter,
                                           std::uint32_t headerLines) {
  return Parser(data, delimiter, headerLines).parse();
}

// CRLF must be replaced before a lone CR; otherwise each CRLF would become two line ends and add
// an empty row.
CSVUtil::Parser::Parser(std::string text, std::string delimiter, std::uint32_t headerLines)
    : text_(Str::replaceAll(Str::replaceAll(text, "\r\n", "\n"), "\r", "\n")),
      sep_(std::move(delimiter)),
      headerLines_(headerLines) {}

bool CSVUtil::Parser::atSeparator() const {
  // An empty separator would match everywhere without moving pos_, and readRow() would never end.
  return !sep_.empty() && text_.compare(pos_, sep_.size(), sep_) == 0;
}

void CSVUtil::Parser::skipBlank() {
  if (at(' ')) ++pos_;
}

CSVUtil::Rows CSVUtil::Parser::parse() {
  Rows rows;
  while (pos_ < text_.size()) {
    auto row = readRow();
    if (headerLines_ > 0) {
      --headerLines_;
    } else {
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

std::vector<std::string> CSVUtil::Parser::readRow() {
  std::vector<std::string> row;
  while (pos_ < text_.size() && !at('\n')) {
    std::string field = at('"') ? readQuoted() : readUnquoted();
    // Drops one blank after a separator, so in a, "b" the quote still opens a quoted field.
    skipBlank();
    row.push_back(std::move(field));
  }
  if (at('\n')) ++pos_;
  return row;
}

std::string CSVUtil::Parser::readUnquoted() {
  std::string field;
  while (pos_ < text_.size()) {
    if (text_.compare(pos_, 2, "\"\"") == 0) {
      field += '"';
      pos_ += 2;
    } else if (atSeparator()) {
      pos_ += sep_.size();
      break;
    } else if (at('\n')) {
      break;
    } else {
      field += text_[pos_++];
    }
  }
  return field;
}

std::string CSVUtil::Parser::readQuoted() {
  std::string field;
  ++pos_;  // the opening quote
  while (pos_ < text_.size()) {
    // A doubled quote must be tested before a single one, which would end the field: "a""b" gives
    // a"b.
    if (text_.compare(pos_, 2, "\"\"") == 0) {
      field += '"';
      pos_ += 2;
    } else if (at('"')) {
      ++pos_;
      skipBlank();
      if (atSeparator()) pos_ += sep_.size();
      break;
    } else {
      field += text_[pos_++];
    }
  }
  return field;
}

}  // namespace corvalt
