#pragma once
// What the server knows of the game's data: the capsule series with their terms (gachaData.txt)
// and the prize items with their series and rank (kisekaeSkinData.txt, kisekaeCafeData.txt).
// Only the few columns the server needs are read.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct Series {
  int id = 0;
  std::string name;
  int type = 0;
  std::string startAt;  // "YYYY-MM-DD HH:MM:SS", server time
  std::string endAt;
  std::int64_t start = 0;  // Unix seconds
  std::int64_t end = 0;
  int priority = 0;
};

// A prize as the client names it: "cafe" with a furniture id, "head" with skin id - 1000,
// "body" with skin id - 2000.
struct PrizeKey {
  std::string category;
  int id = 0;
  auto operator<=>(const PrizeKey&) const = default;
};

struct Prize {
  int series = 0;
  int rank = 0;  // 1 N, 2 R, 3 SR
};

class Catalog {
 public:
  // Reads the three files from the folder; throws std::runtime_error naming a missing file.
  static Catalog load(const std::string& folder, std::int64_t dayOffsetSec);
  // From the files' texts (tests, fuzzing).
  static Catalog fromTexts(std::string_view gacha, std::string_view skins,
                           std::string_view furniture, std::int64_t dayOffsetSec);

  const std::vector<Series>& series() const { return series_; }
  const Series* findSeries(int id) const;
  // The series whose term covers the instant, in file order.
  std::vector<const Series*> offered(std::int64_t now) const;
  const Prize* findPrize(const PrizeKey& key) const;

 private:
  std::vector<Series> series_;
  std::map<PrizeKey, Prize> prizes_;
};

// Rows of a tab-separated data file (a byte-order mark and CR LF line ends allowed), the header
// row included.
std::vector<std::vector<std::string>> parseDataFile(std::string_view text);
// "YYYY-MM-DD HH:MM:SS" at the given offset from UTC, as Unix seconds; nullopt when unreadable.
std::optional<std::int64_t> parseServerTime(std::string_view text, std::int64_t offsetSec);

}  // namespace server
