#pragma once
// What the engine knows of each component class, so per-frame code needs neither dynamic_cast
// nor RTTI name compares:
//  - every type a lookup asks for (GetComponent<T>) gets a small id the first time it is asked;
//  - every class whose objects get attached gets one record, found once through typeid at
//    AddComponent; per lookup id it remembers whether an object of the class is a T and where
//    the T part of it sits, learnt with one dynamic_cast the first time and then reused. Bases,
//    interfaces and classes derived from the one asked for are found exactly as dynamic_cast
//    finds them, because that is where each answer comes from;
//  - which per-frame hooks the class has, seen from its type where the engine is given it
//    (AddComponent<T>, ComponentRegistry::Register<T>); a class only ever seen through a bare
//    Component pointer counts as having them all.
// Records are code, not process state: they live for the process and survive resetProcessState.
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace hl {

class Component;

// The per-frame hooks, as bits.
enum HookBit : std::uint8_t {
    kHookFixedUpdate = 1,
    kHookUpdate = 2,
    kHookLateUpdate = 4,
    kAllFrameHooks = kHookFixedUpdate | kHookUpdate | kHookLateUpdate,
};

namespace detail {

struct ComponentClass {
    static constexpr std::int32_t kUnknown = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t kNotOne = kUnknown + 1;

    std::uint8_t hooks = kAllFrameHooks;
    // By lookup id: kUnknown, kNotOne, or the byte offset from the Component part to the T part.
    std::vector<std::int32_t> casts;

    std::int32_t known(std::uint32_t id) const { return id < casts.size() ? casts[id] : kUnknown; }
    std::int32_t learn(std::uint32_t id, std::int32_t offset);
};

ComponentClass& ClassOf(const std::type_info& type);
std::uint32_t NextLookupId();

template <class T>
std::uint32_t LookupId() {
    static const std::uint32_t id = NextLookupId();
    return id;
}

// True unless T inherits Component's own empty hook: a type that declares the hook itself (or
// one between it and Component does) has it. One declared out of reach (private) counts too.
#define HL_HAS_HOOK(Hook)                                                             \
    template <class T>                                                                \
    consteval bool Has##Hook() {                                                      \
        if constexpr (requires { &T::Hook; })                                         \
            return !std::is_same_v<decltype(&T::Hook), void (Component::*)()>;        \
        else                                                                          \
            return true;                                                              \
    }
HL_HAS_HOOK(FixedUpdate)
HL_HAS_HOOK(Update)
HL_HAS_HOOK(LateUpdate)
#undef HL_HAS_HOOK

template <class T>
consteval std::uint8_t HooksOf() {
    return static_cast<std::uint8_t>((HasFixedUpdate<T>() ? kHookFixedUpdate : 0) | (HasUpdate<T>() ? kHookUpdate : 0) |
                                     (HasLateUpdate<T>() ? kHookLateUpdate : 0));
}

// Records T's hooks in its class record; once per type.
template <class T>
void NoteHooks() {
    static const bool noted = [] {
        ClassOf(typeid(T)).hooks = HooksOf<T>();
        return true;
    }();
    (void)noted;
}

}  // namespace detail
}  // namespace hl
