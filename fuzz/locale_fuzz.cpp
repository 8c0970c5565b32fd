// Any bytes as the English texts: a table that translates its own texts (and the input itself)
// without a crash, or one printable error naming the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "data/locale/Locale.h"
#include "shell/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl;
    fuzz::QuietEngine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto table = locale::LocaleTable::Parse(text, "en.json", &error);
    if (!table) {
        fuzz::Require(error.rfind("en.json", 0) == 0);
    } else {
        // Whatever a screen shows goes through Translate: broken UTF-8, numbers, pieces.
        (void)table->Translate(text);
        (void)table->Covers(text.substr(0, size / 2));
    }
    // The same bytes as a recording's header for holdline --replay.
    std::string why;
    if (!app::ParseRecording(text, &why)) fuzz::Require(!why.empty());
    return 0;
}
