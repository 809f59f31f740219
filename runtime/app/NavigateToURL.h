#pragma once
// Opens a web page in the desktop's browser. Every URL asked for is recorded (the
// headless driver and tests read them). Only in a window build (isHeadless() false)
// and only for http and https URLs is a browser started: xdg-open, spawned directly
// with the URL as its one argument, never through a shell. Headless runs nothing.
#include <string>
#include <vector>

#include "runtime/net/URLRequest.h"

namespace rt {

void navigateToURL(const URLRequest& request, const std::string& window = "");

// The URLs asked for since the last clear, in order (GET data joined as the query).
const std::vector<std::string>& openedUrls();
void clearOpenedUrls();

}  // namespace rt
