#pragma once

#include <curl/curl.h>

// CCurlLibrary: libcurl, loaded by the first transfer instead of at start-up. Linked, it maps some
// thirty TLS, Kerberos and LDAP libraries (about 5 MB resident) into every session, including the
// many that never reach the network.
//
// Get loads the library and runs its process-wide initialisation once; it returns nullptr when
// libcurl cannot be loaded, and callers treat that as a failed transfer.
//
// Thread safety: Get from any thread; the entry points are libcurl's own.
class CCurlLibrary {
public:
    static const CCurlLibrary* Get();

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) urlCleanup = nullptr;
    decltype(&curl_url_set) urlSet = nullptr;
    decltype(&curl_url_get) urlGet = nullptr;
    decltype(&curl_free) free = nullptr;

private:
    CCurlLibrary() = default;
    bool Load();
};
