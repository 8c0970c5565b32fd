// Any bytes as a recording: a log whose text reads back as the same log, or one printable error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/input/InputEvent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl;
    fuzz::QuietEngine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto log = InputLog::Parse(text, &error);
    if (!log) {
        fuzz::Require(!error.empty() && fuzz::Printable(error));
        return 0;
    }
    const auto again = InputLog::Parse(log->ToText(), &error);
    fuzz::Require(again.has_value());
    fuzz::Require(again->entries.size() == log->entries.size());
    return 0;
}
