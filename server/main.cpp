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
#include <iostream>
#include <string>

#include "server/Decode.h"
#include "server/Server.h"

namespace {

void usage(std::FILE* to) {
  std::fputs(
      "usage: toffil-server [--port N] [--db FILE] [--api-key KEY] [--data-dir DIR]\n"
      "  --port N        port on 127.0.0.1 (0, the default: a free one)\n"
      "  --db FILE       SQLite store (default: in memory, lost at exit)\n"
      "  --api-key KEY   key of the REST API (default: $TOFFIL_API_KEY)\n"
      "  --data-dir DIR  folder of the game's data files (default: the source tree's)\n"
      "Prints http://127.0.0.1:PORT on the first line once it listens.\n",
      to);
}

}  // namespace

int main(int argc, char** argv) {
  // Request bodies of up to megabytes pass through many workers: a fixed threshold keeps them in
  // mappings of their own, given back when freed, instead of growing every worker's heap.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  server::Config config;
  if (const char* key = std::getenv("TOFFIL_API_KEY")) config.apiKey = key;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      usage(stdout);
      return 0;
    } else if (arg == "--port" && hasValue) {
      const auto port = server::parseInteger(argv[++i]);
      if (!port || *port < 0 || *port > 65535) {
        std::fprintf(stderr, "toffil-server: bad port %s\n", argv[i]);
        return 2;
      }
      config.port = static_cast<int>(*port);
    } else if (arg == "--db" && hasValue) {
      config.dbPath = argv[++i];
    } else if (arg == "--api-key" && hasValue) {
      config.apiKey = argv[++i];
    } else if (arg == "--data-dir" && hasValue) {
      config.dataDir = argv[++i];
    } else {
      std::fprintf(stderr, "toffil-server: unknown or incomplete option %s\n", arg.c_str());
      usage(stderr);
      return 2;
    }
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
  try {
    srv.start();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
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
