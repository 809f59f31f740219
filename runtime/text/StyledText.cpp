/*
 * Edits a byte string together with the runs that format it, keeping the runs in order, touching
 * and free of empty ones. An edit cuts runs at the borders of its range with splitAt, so that each
 * lies wholly inside or outside, then changes them and lets join merge equal neighbours. Empty
 * text has no runs.
 */
#include "runtime/text/StyledText.h"

#include <algorithm>

namespace rt::text {

StyledText StyledText::plain(std::string text, const TextFormat& format) {
  StyledText s;
  s.text_ = std::move(text);
  if (!s.text_.empty()) s.runs_.push_back({0, s.text_.size(), format});
  return s;
}

void StyledText::append(std::string_view text, const TextFormat& format) {
  if (text.empty()) return;
  // Taken before the text grows: "ab" plus "cd" in another format adds the run [2, 4).
  const std::size_t start = text_.size();
  text_.append(text);
  if (!runs_.empty() && runs_.back().format == format) {
    runs_.back().end = text_.size();
  } else {
    runs_.push_back({start, text_.size(), format});
  }
}

void StyledText::splitAt(std::size_t byte) {
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    TextRun& r = runs_[i];
    // Strict on both sides, so a byte on a run's border cuts nothing and no empty run arises.
    // Splitting [0, 5) at 2 gives [0, 2) and [2, 5).
    if (byte > r.begin && byte < r.end) {
      TextRun tail{byte, r.end, r.format};
      r.end = byte;
      runs_.insert(runs_.begin() + std::ptrdiff_t(i) + 1, tail);
      // The insertion may have moved the runs and left r dangling, so the loop must not go on.
      return;
    }
  }
}

void StyledText::join() {
  std::vector<TextRun> out;
  for (TextRun& r : runs_) {
    // Replacing by empty text leaves an empty run, which goes here so that its neighbours can
    // merge.
    if (r.begin >= r.end) continue;
    if (!out.empty() && out.back().format == r.format && out.back().end == r.begin) {
      out.back().end = r.end;
    } else {
      out.push_back(std::move(r));
    }
  }
  runs_ = std::move(out);
}

void StyledText::replace(std::size_t begin, std::size_t end, std::string_view text,
                         const TextFormat& format) {
  begin = std::min(begin, text_.size());
  end = std::clamp(end, begin, text_.size());
  splitAt(begin);
  splitAt(end);
  // Signed, since text may shrink. Putting "xyz" over [2, 4) gives +1, and a run [4, 6) moves to
  // [5, 7).
  const std::ptrdiff_t delta = std::ptrdiff_t(text.size()) - std::ptrdiff_t(end - begin);
  std::vector<TextRun> out;
  bool inserted = false;
  for (const TextRun& r : runs_) {
    // Runs inside the range match neither branch and so are dropped.
    if (r.end <= begin) {
      out.push_back(r);
    } else if (r.begin >= end) {
      if (!inserted) {
        out.push_back({begin, begin + text.size(), format});
        inserted = true;
      }
      out.push_back({std::size_t(std::ptrdiff_t(r.begin) + delta),
                     std::size_t(std::ptrdiff_t(r.end) + delta), r.format});
    }
  }
  if (!inserted) out.push_back({begin, begin + text.size(), format});
  text_.replace(begin, end - begin, text);
  runs_ = std::move(out);
  join();
}

std::size_t StyledText::paragraphEnd(std::size_t start) const {
  const std::size_t p = text_.find('\r', start);
  return p == std::string::npos ? text_.size() : p;
}

void StyledText::setFormat(const TextFormat& partial, std::size_t begin, std::size_t end) {
  begin = std::min(begin, text_.size());
  end = std::clamp(end, begin, text_.size());
  if (begin == end) return;
  TextFormat chars = partial;
  chars.align.reset();
  if (chars != TextFormat()) {
    splitAt(begin);
    splitAt(end);
    for (TextRun& r : runs_) {
      if (r.begin >= begin && r.end <= end) r.format.mergeFrom(chars);
    }
  }
  if (partial.align) {
    // The search starts before begin because a '\r' at begin ends this paragraph, not the one
    // before. In "ab\rcd\ref" the range [4, 5) finds the breaks at 2 and 5, so the alignment
    // covers [3, 6).
    const std::size_t prev = begin == 0 ? std::string::npos : text_.rfind('\r', begin - 1);
    const std::size_t pBegin = prev == std::string::npos ? 0 : prev + 1;
    // Starting at end - 1 keeps a range that ends with its '\r' from reaching into the next
    // paragraph.
    const std::size_t last = text_.find('\r', end - 1);
    const std::size_t pEnd = last == std::string::npos ? text_.size() : last + 1;
    splitAt(pBegin);
    splitAt(pEnd);
    for (TextRun& r : runs_) {
      if (r.begin >= pBegin && r.end <= pEnd) r.format.align = partial.align;
    }
  }
  join();
}

TextFormat StyledText::formatAt(std::size_t byte) const {
  // Runs are in order and contiguous: the first whose end lies beyond byte holds it.
  auto it = std::upper_bound(runs_.begin(), runs_.end(), byte,
                             [](std::size_t b, const TextRun& r) { return b < r.end; });
  return it == runs_.end() ? runs_.back().format : it->format;
}

TextFormat StyledText::commonFormat(std::size_t begin, std::size_t end) const {
  if (runs_.empty()) return TextFormat();
  if (begin >= end) return formatAt(begin);
  bool first = true;
  TextFormat common;
  for (const TextRun& r : runs_) {
    if (r.end <= begin || r.begin >= end) continue;
    if (first) {
      common = r.format;
      first = false;
    } else {
      common.intersectWith(r.format);
    }
  }
  // A range wholly past the text meets no run and takes the last character's format.
  return first ? formatAt(begin) : common;
}

void StyledText::normalize() {
  // One pass: each paragraph's pieces of runs take the alignment of its first character.
  std::vector<TextRun> out;
  out.reserve(runs_.size());
  std::size_t ri = 0, start = 0;
  while (start < text_.size() && ri < runs_.size()) {
    const std::size_t p = text_.find('\r', start);
    const std::size_t pEnd = p == std::string::npos ? text_.size() : p + 1;
    while (ri < runs_.size() && runs_[ri].end <= start) ++ri;
    if (ri == runs_.size()) break;
    const auto align = runs_[ri].format.align;
    for (std::size_t k = ri; k < runs_.size() && runs_[k].begin < pEnd; ++k) {
      TextRun piece{std::max(runs_[k].begin, start), std::min(runs_[k].end, pEnd), runs_[k].format};
      piece.format.align = align;
      out.push_back(std::move(piece));
      // A run reaching into the next paragraph stays at ri, so that its rest is cut there.
      if (runs_[k].end > pEnd) break;
      ri = k + 1;
    }
    start = pEnd;
  }
  runs_ = std::move(out);

  // A break that ends text takes the format of the character before it, so that a
  // trailing empty paragraph reads back as it was written.
  out.clear();
  for (const TextRun& r : runs_) {
    std::size_t pos = r.begin;
    while (pos < r.end) {
      std::size_t q = text_.find('\r', pos);
      // Breaks of empty paragraphs are passed over and keep their own format: in "ab\r\r" only the
      // first break takes b's.
      while (q != std::string::npos && q < r.end && (q == 0 || text_[q - 1] == '\r'))
        q = text_.find('\r', q + 1);
      if (q == std::string::npos || q >= r.end) {
        out.push_back({pos, r.end, r.format});
        break;
      }
      if (q > pos) out.push_back({pos, q, r.format});
      // The alignment survives this copy, because the first pass made it equal across the
      // paragraph.
      TextFormat before = out.back().format;
      out.push_back({q, q + 1, std::move(before)});
      pos = q + 1;
    }
  }
  runs_ = std::move(out);
  join();
}

}  // namespace rt::text
