/*
 * Hands the library's parts to the base class and picks the message frame: "ja" for Japanese,
 * otherwise "en".
 */
#include "game/corvalt/pop/DefaultVideoLoading.h"

namespace corvalt {

DefaultVideoLoading::DefaultVideoLoading(std::string lang)
    : BaseVideoLoading(320, 560, std::move(lang)) {
  setBackground(get("bg"));
  setCancelButton(get("cancelButton"));
  auto popBase = get<rt::MovieClip>("popBase");
  // Reads _lang because the parameter has been moved from.
  popBase->gotoAndStop(_lang == "ja" ? "ja" : "en");
}

}  // namespace corvalt
