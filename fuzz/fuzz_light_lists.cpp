// Arbitrary bytes as "default_light.json" and "quorl_light.config" through the light name list
// readers at every light-table index a device kind uses (and a few beyond).

#include "devices/common/light_name_lists.h"
#include "fuzz/scratch_folder.h"
#include "profile/json_document.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CScratchFolder folder("fuzz_light_lists");
    const Json::Value document =
        CJsonDocument().ReadJsonValue(folder.Write("quorl_light.config", data, size));
    for (int index = -1; index < 8; ++index) {
        CLightNameLists::ModeNames(document, index);
        CLightNameLists::AreaNames(document, index);
        CLightNameLists::CustomEffects(document, index);
    }
    return 0;
}
