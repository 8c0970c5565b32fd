#pragma once
// 64-bit FNV-1a over bytes: stable across runs and machines, so its values can be stored (the
// navmesh cache's keys) and compared between builds (battle state hashes).
#include <cstddef>
#include <cstdint>

namespace hl {

class Fnv1a {
public:
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 0x100000001b3ULL;
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    std::uint64_t get() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

}  // namespace hl
