#pragma once
// The font set-up every text layout uses: the project fontconfig file is loaded
// before Pango is first used, and one Pango context measures at 72 dpi (sizes in
// pixels), unhinted, so that measurements do not depend on where the text is drawn.
#include <pango/pango.h>

#include <string>

namespace rt::text {

inline constexpr const char* kDefaultFontFamily = "IPAGothic";

// Loads <assetsDir>/fonts/fonts.conf (the compiled-in assets folder when empty).
// Takes effect only before the first layout; later calls return false. A missing or
// unreadable file falls back to the system configuration with a trace line.
bool initFonts(const std::string& assetsDir = "");

// The shared context (initialises the fonts with the defaults on first use).
PangoContext* pangoContext();

// The family the project file resolves every name to, as fontconfig reports it
// (for tests: "IPAGothic" when the font is installed).
std::string resolvedFamily(const std::string& requested);

}  // namespace rt::text
