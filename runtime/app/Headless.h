#pragma once
// The process-wide headless switch. Headless (the default) nothing outside the
// process is touched: no browser is started, the clipboard stays in memory. The
// window driver turns it off at start-up.
namespace rt {

bool isHeadless();
void setHeadless(bool headless);

}  // namespace rt
