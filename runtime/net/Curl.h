#pragma once
// libcurl, opened when the first transfer or URL check needs it instead of with the program:
// with the TLS, SSH, LDAP and Kerberos libraries it brings, it is a quarter of the libraries a
// launch would map and relocate before main(), for a game that may make no request before its
// title shows. preload() opens it on a thread of its own, beside the rest of the start-up;
// api() waits for that, or opens it itself. Only the functions the engine calls are bound.
#include <curl/curl.h>

namespace rt::net::curl {

struct Api {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_multi_init) multi_init;
  decltype(&::curl_multi_add_handle) multi_add_handle;
  decltype(&::curl_multi_remove_handle) multi_remove_handle;
  decltype(&::curl_multi_perform) multi_perform;
  decltype(&::curl_multi_info_read) multi_info_read;
  decltype(&::curl_multi_poll) multi_poll;
  decltype(&::curl_multi_cleanup) multi_cleanup;
  decltype(&::curl_url) url;
  decltype(&::curl_url_set) url_set;
  decltype(&::curl_url_get) url_get;
  decltype(&::curl_url_cleanup) url_cleanup;
  decltype(&::curl_free) free;
};

// The bound functions, curl_global_init already run. A library that cannot be opened, or lacks
// one of them, ends the program with a line on stderr, as a missing library did at its start.
const Api& api();

// Starts opening the library in the background; later calls do nothing.
void preload();
// Waits until a preload that was started has ended (nothing when none was).
void awaitPreload();

}  // namespace rt::net::curl
