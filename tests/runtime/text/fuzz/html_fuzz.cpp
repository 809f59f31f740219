// Property: whatever the input, the parsed text is clean UTF-8 covered by runs of complete
// formats on character boundaries, and the canonical form reads back to itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/text/HtmlText.h"
#include "runtime/text/Utf.h"

namespace {

void checkAt(bool ok, int line) {
  // abort() raises SIGABRT, which libFuzzer reports as a crash along with the input that caused
  // it, so a broken property needs no other signal.
  if (!ok) {
    std::fprintf(stderr, "property broken at line %d\n", line);
    std::abort();
  }
}
#define check(ok) checkAt((ok), __LINE__)

void checkContent(const rt::text::StyledText& st) {
  const std::string& t = st.text();
  check(rt::text::sanitizeUtf8(t) == t);
  // The end of the previous run. Each run must begin there and be non-empty, so runs can't overlap
  // or leave a gap, and empty text must have no runs.
  std::size_t at = 0;
  for (const auto& r : st.runs()) {
    check(r.begin == at && r.end > r.begin && r.end <= t.size());
    check(r.format.complete());
    // UTF-8 continuation bytes look like 10xxxxxx, so a match means the run splits a character.
    // The bounds check above makes both index reads valid.
    check((static_cast<unsigned char>(t[r.begin]) & 0xC0) != 0x80);
    check(r.end == t.size() || (static_cast<unsigned char>(t[r.end]) & 0xC0) != 0x80);
    at = r.end;
  }
  check(at == t.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const rt::TextFormat base("IPAGothic", 24, 0x1C3C73);
  rt::StyleSheet sheet;
  sheet.parseCSS(input);
  sheet.parseCSS(".info { color:#ffffff; } .big { font-size: 30px; }");

  const auto first = rt::text::parseHtml(input, base, &sheet);
  checkContent(first);
  const std::string written = rt::text::writeHtml(first, base);
  // Parsed without the sheet: the written form must hold up without its rules.
  const auto second = rt::text::parseHtml(written, base);
  checkContent(second);
  check(second.text() == first.text());
  check(rt::text::writeHtml(second, base) == written);
  return 0;
}
