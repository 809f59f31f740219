// toffil-server: serves on 127.0.0.1 until SIGINT, SIGTERM or the end of the process that
// started it. The first line on stdout is the base URL; every request is traced on stderr.
#include <malloc.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "runtime/app/CommandLine.h"
#include "runtime/stage/Clock.h"
#include "server/Decode.h"
#include "server/Server.h"

namespace {

// The times the game takes from a server: whole seconds from 1, and a start that leaves the
// longest run the game counts within the dates it can show.
constexpr long long kMinClockMs = 1000;
constexpr auto kMaxClockMs = static_cast<long long>(rt::kMaxStartEpochMs);

void usage(std::FILE* to) {
  std::fputs(
      "usage: toffil-server [options]\n"
      "  --port N            port on 127.0.0.1 (0, the default: a free one)\n"
      "  --db FILE           SQLite store (default: in memory, lost at exit)\n"
      "  --api-key KEY       key of the REST API (default: $TOFFIL_API_KEY)\n"
      "  --data-dir DIR      the game's application folder, as the game's --data-dir: the\n"
      "                      data files in its textfile/ (default: the source tree's assets/)\n"
      "  --fixed-clock MS    start the server's clock at this Unix time in ms; it runs on\n"
      "                      from there\n"
      "  --help              show this text\n"
      "  --version           print the version\n"
      "Options take their value as --opt value or --opt=value. Prints http://127.0.0.1:PORT\n"
      "on the first line once it listens.\n",
      to);
}

}  // namespace

int main(int argc, char** argv) {
  // Request bodies of up to megabytes pass through many workers: a fixed threshold keeps them in
  // mappings of their own, given back when freed, instead of growing every worker's heap.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  server::Config config;
  if (const char* key = std::getenv("TOFFIL_API_KEY")) config.apiKey = key;
  bool help = false, version = false;
  std::optional<long long> startMs;
  std::string why;  // what a refused value should have been, when more than "a value" helps
  const rt::CommandLine line{{{"--help", [&] { help = true; }},
                              {"-h", [&] { help = true; }},
                              {"--version", [&] { version = true; }}},
                             {{"--port",
                               [&](const std::string& v) {
                                 const auto port = server::parseInteger(v);
                                 if (!port || *port < 0 || *port > 65535) return false;
                                 config.port = static_cast<int>(*port);
                                 return true;
                               }},
                              {"--db",
                               [&](const std::string& v) {
                                 config.dbPath = v;
                                 return !v.empty();
                               }},
                              {"--api-key",
                               [&](const std::string& v) {
                                 config.apiKey = v;
                                 return !v.empty();
                               }},
                              {"--data-dir",
                               [&](const std::string& v) {
                                 config.dataDir = v;
                                 return !v.empty();
                               }},
                              {"--fixed-clock", [&](const std::string& v) {
                                 startMs = server::parseInteger(v);
                                 if (startMs && (*startMs < kMinClockMs || *startMs > kMaxClockMs))
                                   why = "from " + std::to_string(kMinClockMs) + " to " +
                                         std::to_string(kMaxClockMs) +
                                         " ms, the times the game can take";
                                 return startMs && why.empty();
                               }}}};
  std::string error = line.parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!error.empty()) {
    if (!why.empty()) error += " (" + why + ")";
    std::fprintf(stderr, "toffil-server: %s; try 'toffil-server --help'\n", error.c_str());
    return 2;
  }
  if (help) {
    usage(stdout);
    return 0;
  }
  if (version) {
    std::printf("toffil-server %s\n", TOFFIL_VERSION);
    return 0;
  }
  if (config.apiKey.empty()) {
    std::fputs("toffil-server: no API key: pass --api-key or set TOFFIL_API_KEY\n", stderr);
    return 2;
  }
  config.trace = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  // The whole-request log is for tests in process; a running server keeps nothing per request.
  config.keepRequestLog = false;

  // Signals are taken by sigtimedwait below, never by a handler; the server's threads inherit
  // the mask. The kernel sends SIGTERM when the starting process ends.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  const pid_t parent = getppid();
  prctl(PR_SET_PDEATHSIG, SIGTERM);

  server::Server srv(config);
  if (startMs) srv.clock().runFrom(*startMs);
  try {
    srv.start();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "toffil-server: %s\n", e.what());
    return 1;
  }
  std::printf("%s\n", srv.baseUrl().c_str());
  std::fflush(stdout);

  for (;;) {
    // The parent may have ended before the death signal was armed: look at it each second.
    const timespec second{1, 0};
    const int sig = sigtimedwait(&stopSignals, nullptr, &second);
    if (sig > 0 || getppid() != parent) break;
  }
  srv.stop();
  return 0;
}
