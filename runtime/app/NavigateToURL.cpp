#include "runtime/app/NavigateToURL.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "runtime/app/Headless.h"
#include "runtime/app/Trace.h"
#include "runtime/net/HttpTransfers.h"

extern char** environ;

namespace rt {
namespace {

std::vector<std::string>& recorded() {
  static std::vector<std::string> urls;
  return urls;
}

bool isWebUrl(const std::string& url) {
  std::string head = url.substr(0, 8);
  for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (head.rfind("http://", 0) != 0 && head.rfind("https://", 0) != 0) return false;
  // Nothing that a terminal or a desktop file handler could read as more than one URL.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f || c == ' ') return false;
  return true;
}

void openInBrowser(const std::string& url) {
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    trace(std::string("[navigateToURL] <ERROR> xdg-open: ") + std::strerror(rc), TraceLevel::Error);
    return;
  }
  // Reaped off the game thread so no zombie is left and nothing waits for the browser.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

}  // namespace

void navigateToURL(const URLRequest& request, const std::string& /*window*/) {
  const std::string url = request.effectiveUrl();
  recorded().push_back(url);
  if (isHeadless()) return;
  if (!isWebUrl(url)) {
    trace("[navigateToURL] <WARNING> not opened, not a web URL: " + net::urlForMessages(url),
          TraceLevel::Warning);
    return;
  }
  openInBrowser(url);
}

const std::vector<std::string>& openedUrls() { return recorded(); }

void clearOpenedUrls() { recorded().clear(); }

}  // namespace rt
