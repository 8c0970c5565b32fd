#pragma once
// A process-wide object made exactly once, even when the first callers race, and dropped by
// resetProcessState() so the next caller makes a fresh one.
#include <atomic>
#include <memory>
#include <mutex>

#include "platform/ProcessState.h"

namespace hl::data {

template <class T>
class LoadOnce {
public:
    // make() -> std::unique_ptr<T>; it runs under the lock, so a second caller waits for the
    // first one's object instead of making (and loading) its own.
    template <class Make>
    static T& Get(Make&& make) {
        if (T* p = s_instance.load(std::memory_order_acquire)) return *p;
        std::lock_guard lock(s_lockHelper);
        if (T* p = s_instance.load(std::memory_order_relaxed)) return *p;
        s_owner = make();
        s_instance.store(s_owner.get(), std::memory_order_release);
        registerProcessReset([] {
            std::lock_guard relock(s_lockHelper);
            s_instance.store(nullptr, std::memory_order_release);
            s_owner.reset();
        });
        return *s_owner;
    }
    static bool Exists() { return s_instance.load(std::memory_order_acquire) != nullptr; }

private:
    static inline std::atomic<T*> s_instance{nullptr};
    static inline std::unique_ptr<T> s_owner;
    static inline std::mutex s_lockHelper;
};

}  // namespace hl::data
