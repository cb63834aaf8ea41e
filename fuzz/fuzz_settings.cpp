// Arbitrary bytes as the settings file through the registry stand-in: the language value is read,
// and written back when the key is there.

#include "fuzz/scratch_folder.h"
#include "platform/settings/settings_store.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CScratchFolder folder("fuzz_settings");
    const CSettingsStore store(folder.Write("settings.json", data, size));
    store.QueryValue(kProductSettingsKey, kLanguageValueName);
    if (store.KeyExists(kProductSettingsKey)) {
        store.SetValue(kProductSettingsKey, kLanguageValueName, "3");
        store.QueryValue(kProductSettingsKey, kLanguageValueName);
    }
    return 0;
}
