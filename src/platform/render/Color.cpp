/*
 * Parses colours from hex text or JSON, writing the result only once the whole input has proved
 * good, so a failed parse leaves the caller's colour as it was.
 */
#include "platform/render/Color.h"

#include <nlohmann/json.hpp>

namespace hl {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::FromHex(std::string_view hex, Color& out) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // Two digits make one component: "80" is 8 * 16 + 0 = 128, about 0.502. With six digits
        // alpha stays 1.
        v[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool Color::FromJson(const nlohmann::json& j, Color& out) {
    if (j.is_string()) return FromHex(j.get_ref<const std::string&>(), out);
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        // Array numbers are taken as they stand, neither divided by 255 nor clamped.
        v[i] = j[i].get<float>();
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace hl
