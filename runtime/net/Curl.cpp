/*
 * The library is opened once, by whichever of api() or preload() comes first, and its functions
 * are handed out through a shared future that any number of threads can wait on.
 */
#include "runtime/net/Curl.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <type_traits>

namespace rt::net::curl {
namespace {

// dlerror() describes the latest dl failure, so call this directly after the call that failed.
[[noreturn]] void fail(const char* what) {
  const char* why = dlerror();
  std::fprintf(stderr, "toffil: %s: %s\n", what, why ? why : "unknown error");
  std::abort();
}

// The handle is not closed, so the bound pointers stay valid until the program ends.
Api open() {
  void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!lib) fail("cannot open libcurl.so.4");
  Api a{};
  const auto bind = [lib](auto& fn, const char* name) {
    void* sym = dlsym(lib, name);
    if (!sym) fail(name);
    // decltype(fn) is a reference type, which has to be stripped to get the function pointer type
    // for the cast.
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(sym);
  };
  bind(a.global_init, "curl_global_init");
  bind(a.easy_init, "curl_easy_init");
  bind(a.easy_setopt, "curl_easy_setopt");
  bind(a.easy_getinfo, "curl_easy_getinfo");
  bind(a.easy_cleanup, "curl_easy_cleanup");
  bind(a.easy_strerror, "curl_easy_strerror");
  bind(a.slist_append, "curl_slist_append");
  bind(a.slist_free_all, "curl_slist_free_all");
  bind(a.multi_init, "curl_multi_init");
  bind(a.multi_add_handle, "curl_multi_add_handle");
  bind(a.multi_remove_handle, "curl_multi_remove_handle");
  bind(a.multi_perform, "curl_multi_perform");
  bind(a.multi_info_read, "curl_multi_info_read");
  bind(a.multi_poll, "curl_multi_poll");
  bind(a.multi_cleanup, "curl_multi_cleanup");
  bind(a.url, "curl_url");
  bind(a.url_set, "curl_url_set");
  bind(a.url_get, "curl_url_get");
  bind(a.url_cleanup, "curl_url_cleanup");
  bind(a.free, "curl_free");
  // Thread-safe since curl 7.84, so it may run on the preloading thread.
  a.global_init(CURL_GLOBAL_DEFAULT);
  return a;
}

std::once_flag gStarted;
std::shared_future<Api> gApi;

void start(std::launch how) {
  // Only the first caller's launch policy counts: async starts a thread at once, deferred runs
  // open() inside the first get().
  std::call_once(gStarted, [how] { gApi = std::async(how, open).share(); });
}

}  // namespace

const Api& api() {
  start(std::launch::deferred);
  return gApi.get();
}

void preload() { start(std::launch::async); }

void awaitPreload() {
  // A default-constructed future has no state, and waiting on it would be undefined.
  if (gApi.valid()) gApi.wait();
}

}  // namespace rt::net::curl
