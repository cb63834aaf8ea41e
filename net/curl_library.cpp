#include "net/curl_library.h"

#include "platform/debug.h"

#include <dlfcn.h>

namespace {

// libcurl's run-time name has been "libcurl.so.4" since 7.16.
constexpr const char kLibraryName[] = "libcurl.so.4";

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

const CCurlLibrary* CCurlLibrary::Get() {
    static const CCurlLibrary* const loaded = [] {
        static CCurlLibrary library;
        return library.Load() ? &library : nullptr;
    }();
    return loaded;
}

bool CCurlLibrary::Load() {
    // Kept loaded for the rest of the process: handles may outlive any one caller.
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        platform::DebugFormat("cannot load %s: %s\n", kLibraryName, dlerror());
        return false;
    }
    const bool resolved =
        Resolve(library, "curl_global_init", globalInit) && Resolve(library, "curl_easy_init", easyInit) &&
        Resolve(library, "curl_easy_cleanup", easyCleanup) &&
        Resolve(library, "curl_easy_setopt", easySetopt) &&
        Resolve(library, "curl_easy_getinfo", easyGetinfo) &&
        Resolve(library, "curl_easy_strerror", easyStrerror) &&
        Resolve(library, "curl_multi_init", multiInit) &&
        Resolve(library, "curl_multi_cleanup", multiCleanup) &&
        Resolve(library, "curl_multi_add_handle", multiAddHandle) &&
        Resolve(library, "curl_multi_remove_handle", multiRemoveHandle) &&
        Resolve(library, "curl_multi_perform", multiPerform) &&
        Resolve(library, "curl_multi_poll", multiPoll) &&
        Resolve(library, "curl_multi_info_read", multiInfoRead) &&
        Resolve(library, "curl_slist_append", slistAppend) &&
        Resolve(library, "curl_slist_free_all", slistFreeAll) && Resolve(library, "curl_url", url) &&
        Resolve(library, "curl_url_cleanup", urlCleanup) && Resolve(library, "curl_url_set", urlSet) &&
        Resolve(library, "curl_url_get", urlGet) && Resolve(library, "curl_free", free);
    if (!resolved) {
        platform::DebugFormat("%s lacks an entry point this program uses\n", kLibraryName);
        return false;
    }
    // A failed initialisation is retried by the first handle, as libcurl does when it is skipped.
    globalInit(CURL_GLOBAL_DEFAULT);
    return true;
}
