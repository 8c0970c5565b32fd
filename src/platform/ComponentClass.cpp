#include "platform/ComponentClass.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace hl::detail {

std::int32_t ComponentClass::learn(std::uint32_t id, std::int32_t offset) {
    if (id >= casts.size()) casts.resize(id + 1, kUnknown);
    casts[id] = offset;
    return offset;
}

ComponentClass& ClassOf(const std::type_info& type) {
    // Never freed: records are reached from components until the very end of the process.
    static auto* classes = new std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>>();
    auto& slot = (*classes)[std::type_index(type)];
    if (!slot) slot = std::make_unique<ComponentClass>();
    return *slot;
}

std::uint32_t NextLookupId() {
    static std::uint32_t next = 0;
    return next++;
}

}  // namespace hl::detail
