#pragma once
// A handle to a GameObject or Component that may go away: it carries the object's slot and life
// counter, and get() is nullptr once the object was destroyed or recycled (parked and reused).
// Two Refs are equal when they name the same object in the same life.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/Object.h"

namespace hl {

template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            slot_ = p->refSlot();
            life_ = p->refLife();
        }
    }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& o) : slot_(o.slot_), life_(o.life_) {}

    T* get() const { return static_cast<T*>(detail::ResolveRef(slot_, life_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    // Drops the handle (not the object).
    void reset() { slot_ = life_ = 0; }

    friend bool operator==(const Ref& a, const Ref& b) = default;
    friend auto operator<=>(const Ref& a, const Ref& b) = default;
    // Like a destroyed object comparing equal to null: true when nothing is reachable.
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.alive(); }

    std::size_t hash() const { return std::hash<std::uint64_t>{}((std::uint64_t(slot_) << 32) | life_); }

private:
    template <class U>
    friend class Ref;
    std::uint32_t slot_ = 0;
    std::uint32_t life_ = 0;
};

// A Ref of a more derived type; empty when the object is gone or is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace hl

template <class T>
struct std::hash<hl::Ref<T>> {
    std::size_t operator()(const hl::Ref<T>& r) const noexcept { return r.hash(); }
};
