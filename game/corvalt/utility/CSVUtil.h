#pragma once
// Comma- and tab-separated text into rows of field texts. Never fails: every input gives rows.
#include <cstdint>
#include <string>
#include <vector>

namespace corvalt {

class CSVUtil {
 public:
  static constexpr const char* VERSION = "1.0.0";
  using Rows = std::vector<std::vector<std::string>>;

  static Rows csvToArray(const std::string& csv, std::uint32_t headerLines = 0);
  static Rows tsvToArray(const std::string& tsv, std::uint32_t headerLines = 0);
  // delimiter is one character (UTF-8); the first headerLines rows read are dropped.
  static Rows separatedValToArray(const std::string& data, const std::string& delimiter,
                                  std::uint32_t headerLines = 0);

 private:
  // One parse: the text, the read position, the separator and the header rows still to drop.
  class Parser {
   public:
    Parser(std::string text, std::string delimiter, std::uint32_t headerLines);
    Rows parse();

   private:
    std::vector<std::string> readRow();
    std::string readUnquoted();
    std::string readQuoted();
    bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool atSeparator() const;
    void skipBlank();

    std::string text_;
    std::string sep_;
    std::uint32_t headerLines_;
    std::size_t pos_ = 0;
  };
};

}  // namespace corvalt
