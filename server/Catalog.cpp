/*
 * Turns three tab-separated game data files into an in-memory catalogue and answers lookups on it.
 * load() reads the files and hands their texts to fromTexts(), which splits them into rows with
 * parseDataFile(), turns terms into Unix seconds with parseServerTime() and fills the series list
 * and the prize map. Rows that lack a usable value are skipped, so one bad row does not fail the
 * load. The lookups return pointers into these containers, so the catalogue must outlive them.
 */
#include "server/Catalog.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "server/Decode.h"

namespace server {

namespace {

// Binary mode leaves the bytes as they are on disk; parseDataFile() deals with the mark and the
// line ends.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A missing, unreadable or out-of-range cell becomes 0, which the callers treat as no id, no
// series or an invalid rank.
int cellInt(const std::vector<std::string>& row, std::size_t col) {
  if (col >= row.size()) return 0;
  const auto v = parseInteger(row[col]);
  return v && *v >= INT32_MIN && *v <= INT32_MAX ? static_cast<int>(*v) : 0;
}

std::string cell(const std::vector<std::string>& row, std::size_t col) {
  return col < row.size() ? row[col] : std::string();
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Counts years from March, so that the leap day ends the year. For 1970-01-01 y becomes 1969,
  // era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // With m unsigned, adding -3 wraps around to the right month index: March gives 0, and January
  // gives 10 by the other branch.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

// Blank lines are dropped, but empty cells are kept so that columns stay in place: "a", tab, tab,
// "b" gives three cells. There is no quoting.
std::vector<std::vector<std::string>> parseDataFile(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) {
      std::vector<std::string> cells;
      std::size_t c = 0;
      for (;;) {
        const std::size_t tab = line.find('\t', c);
        cells.emplace_back(line.substr(c, tab == std::string_view::npos ? tab : tab - c));
        if (tab == std::string_view::npos) break;
        c = tab + 1;
      }
      rows.push_back(std::move(cells));
    }
    // After a last line without a newline this lies past the end of the text, which ends the loop.
    start = end + 1;
  }
  return rows;
}

std::optional<std::int64_t> parseServerTime(std::string_view t, std::int64_t offsetSec) {
  // Exactly "YYYY-MM-DD HH:MM:SS".
  if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
    return std::nullopt;
  // Takes digits only, so a sign or a blank inside a field makes the whole time unreadable.
  auto num = [&](std::size_t at, std::size_t len) -> std::optional<int> {
    int v = 0;
    for (std::size_t i = at; i < at + len; ++i) {
      if (t[i] < '0' || t[i] > '9') return std::nullopt;
      v = v * 10 + (t[i] - '0');
    }
    return v;
  };
  const auto y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2),
             s = num(17, 2);
  if (!y || !mo || !d || !h || !mi || !s || *mo < 1 || *mo > 12 || *d < 1 || *d > 31 || *h > 23 ||
      *mi > 59 || *s > 59)
    return std::nullopt;
  const std::int64_t days =
      daysFromCivil(*y, static_cast<unsigned>(*mo), static_cast<unsigned>(*d));
  // Local time is ahead of UTC by the offset, so it is subtracted: "1970-01-01 09:00:00" with
  // 32400 gives 0.
  return days * 86400 + *h * 3600 + *mi * 60 + *s - offsetSec;
}

Catalog Catalog::load(const std::string& folder, std::int64_t dayOffsetSec) {
  return fromTexts(readFile(folder + "/gachaData.txt"), readFile(folder + "/kisekaeSkinData.txt"),
                   readFile(folder + "/kisekaeCafeData.txt"), dayOffsetSec);
}

Catalog Catalog::fromTexts(std::string_view gacha, std::string_view skins,
                           std::string_view furniture, std::int64_t dayOffsetSec) {
  Catalog c;
  const auto gachaRows = parseDataFile(gacha);
  // Starts at 1 to pass over the header row; an empty text has no rows and the loop does not run.
  for (std::size_t i = 1; i < gachaRows.size(); ++i) {
    const auto& row = gachaRows[i];
    Series s;
    s.id = cellInt(row, 0);
    s.name = cell(row, 1);
    s.type = cellInt(row, 2);
    s.startAt = cell(row, 3);
    s.endAt = cell(row, 4);
    s.priority = cellInt(row, 5);
    const auto start = parseServerTime(s.startAt, dayOffsetSec);
    const auto end = parseServerTime(s.endAt, dayOffsetSec);
    if (s.id == 0 || !start || !end) continue;  // a series without a readable term is not offered
    s.start = *start;
    s.end = *end;
    c.series_.push_back(std::move(s));
  }
  // Skins: id, name, "head"/"body", rank, series. Heads 1000..1999, bodies 2000..2999.
  const auto skinRows = parseDataFile(skins);
  for (std::size_t i = 1; i < skinRows.size(); ++i) {
    const auto& row = skinRows[i];
    const int id = cellInt(row, 0);
    const int rank = cellInt(row, 3);
    const int series = cellInt(row, 4);
    if (rank < 1 || rank > 3 || series == 0) continue;
    // Ids are stored as the client names them: skin 1005 becomes {"head", 5}, skin 2005 {"body",
    // 5}. A later row with the same key replaces the earlier one.
    if (id >= 1000 && id < 2000)
      c.prizes_[{"head", id - 1000}] = {series, rank};
    else if (id >= 2000 && id < 3000)
      c.prizes_[{"body", id - 2000}] = {series, rank};
  }
  // Furniture: id, name, category, category label, rank, series, talk line.
  const auto cafeRows = parseDataFile(furniture);
  for (std::size_t i = 1; i < cafeRows.size(); ++i) {
    const auto& row = cafeRows[i];
    const int rank = cellInt(row, 4);
    const int series = cellInt(row, 5);
    if (rank < 1 || rank > 3 || series == 0) continue;
    c.prizes_[{"cafe", cellInt(row, 0)}] = {series, rank};
  }
  return c;
}

// The first row with the id wins when the file repeats one.
const Series* Catalog::findSeries(int id) const {
  for (const auto& s : series_)
    if (s.id == id) return &s;
  return nullptr;
}

// Both ends of the term count: a series is still offered in the very second of its end.
std::vector<const Series*> Catalog::offered(std::int64_t now) const {
  std::vector<const Series*> out;
  for (const auto& s : series_)
    if (s.start <= now && now <= s.end) out.push_back(&s);
  return out;
}

const Prize* Catalog::findPrize(const PrizeKey& key) const {
  const auto it = prizes_.find(key);
  return it == prizes_.end() ? nullptr : &it->second;
}

}  // namespace server
