// libcurl, loaded at the first HTTP request.
#include <curl/curl.h>

#include <cstdarg>

#include "platform/libs/OnFirstUse.h"

namespace {
wl::LibraryOnFirstUse& Curl() {
    static wl::LibraryOnFirstUse library("libcurl.so.4");
    return library;
}
}  // namespace

// curl.h wraps these two in type-checking macros; the functions themselves are defined here.
#undef curl_easy_setopt
#undef curl_easy_getinfo

WL_FORWARD(Curl, CURLcode, curl_global_init, (long flags), (flags), CURLE_FAILED_INIT)
WL_FORWARD(Curl, CURL*, curl_easy_init, (void), (), nullptr)
WL_FORWARD(Curl, CURLcode, curl_easy_perform, (CURL * curl), (curl), CURLE_FAILED_INIT)
WL_FORWARD(Curl, void, curl_easy_cleanup, (CURL * curl), (curl), void())
WL_FORWARD(Curl, const char*, curl_easy_strerror, (CURLcode code), (code), "libcurl is not available")
WL_FORWARD(Curl, curl_slist*, curl_slist_append, (curl_slist * list, const char* data), (list, data), nullptr)
WL_FORWARD(Curl, void, curl_slist_free_all, (curl_slist * list), (list), void())
WL_FORWARD(Curl, void, curl_global_cleanup, (void), (), void())
WL_FORWARD(Curl, CURLM*, curl_multi_init, (void), (), nullptr)
WL_FORWARD(Curl, CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi), CURLM_BAD_HANDLE)
WL_FORWARD(Curl, CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL* easy), (multi, easy), CURLM_BAD_HANDLE)
WL_FORWARD(Curl, CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL* easy), (multi, easy), CURLM_BAD_HANDLE)
WL_FORWARD(Curl, CURLMcode, curl_multi_perform, (CURLM * multi, int* running), (multi, running), CURLM_BAD_HANDLE)
WL_FORWARD(Curl, CURLMcode, curl_multi_poll,
           (CURLM * multi, curl_waitfd extra[], unsigned int extraCount, int timeoutMs, int* ready),
           (multi, extra, extraCount, timeoutMs, ready), CURLM_BAD_HANDLE)
WL_FORWARD(Curl, CURLMcode, curl_multi_wakeup, (CURLM * multi), (multi), CURLM_BAD_HANDLE)
WL_FORWARD(Curl, CURLMsg*, curl_multi_info_read, (CURLM * multi, int* queued), (multi, queued), nullptr)
WL_FORWARD(Curl, curl_header*, curl_easy_nextheader,
           (CURL * easy, unsigned int origin, int request, curl_header* previous), (easy, origin, request, previous),
           nullptr)

// The two variadic ones take exactly one argument after the option: a long, a curl_off_t, an
// object pointer or a function pointer, all passed alike in one 64-bit slot on the platforms we
// build for, so it goes on as a pointer-sized value.
static_assert(sizeof(void*) == sizeof(long) && sizeof(void*) == sizeof(curl_off_t), "one argument slot");

namespace {
template <class Code>
CURLcode CallWithOne(const char* name, CURL* curl, Code code, void* value) {
    using Fn = CURLcode (*)(CURL*, Code, ...);
    static const Fn real = reinterpret_cast<Fn>(Curl().Find(name));
    return real ? real(curl, code, value) : CURLE_FAILED_INIT;
}
}  // namespace

// curl declares these with an enum before the "...", and curl's own definitions start their
// va_list from it just the same; clang warns that an enum may be promoted, which it is not here.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif
extern "C" CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
    va_list args;
    va_start(args, option);
    void* value = va_arg(args, void*);
    va_end(args);
    return CallWithOne("curl_easy_setopt", curl, option, value);
}

extern "C" CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);
    va_end(args);
    return CallWithOne("curl_easy_getinfo", curl, info, out);
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

// With curl opened at the first request, OpenSSL starts up on the worker thread that makes it and
// keeps that thread's error state until the process ends (the workers live as long), which the
// leak checker of sanitizer builds reports at exit; it is OpenSSL's, made once. (The checker's
// stacks stop inside libcrypto, which has no frame pointers, hence the library's name.)
#if defined(__SANITIZE_ADDRESS__)
#define WL_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WL_LEAK_CHECKED 1
#endif
#endif
#if defined(WL_LEAK_CHECKED)
extern "C" const char* __lsan_default_suppressions() { return "leak:libcrypto.so\n"; }
#endif
