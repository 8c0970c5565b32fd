#pragma once
// Process-wide singletons register here so a test can drop all of them and
// start over with a clean process, as a restart would.
#include <functional>
#include <memory>
#include <mutex>

namespace hl {

// Registers a hook that drops one singleton. Hooks run in reverse order of
// registration, so later singletons (which may use earlier ones) go first.
void registerProcessReset(std::function<void()> hook);

// Drops every registered singleton. Not thread safe against concurrent use.
void resetProcessState();

// A lazily created process-wide instance of T, dropped by resetProcessState().
template <class T>
class ProcessSingleton {
public:
    static T& Instance() {
        if (T* p = instance_.get()) return *p;
        std::lock_guard lock(mutex_);
        if (!instance_) {
            instance_ = std::make_unique<T>();
            registerProcessReset([] { instance_.reset(); });
        }
        return *instance_;
    }
    static bool Exists() { return instance_ != nullptr; }

private:
    static inline std::unique_ptr<T> instance_;
    static inline std::mutex mutex_;
};

}  // namespace hl
