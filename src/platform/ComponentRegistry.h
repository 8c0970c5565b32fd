#pragma once
// Component types by name, so scene and prefab files can name the components they attach.
// Register from an explicit setup function: a static registrar in a static library is dropped by
// the linker when nothing else references its file. Registrations are code, not process state:
// resetProcessState() keeps them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ComponentClass.h"

namespace hl {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // False when the name is already taken; the first registration stays.
    template <class T>
    static bool Register(std::string name) {
        detail::NoteHooks<T>();
        return RegisterFactory(std::move(name), [] { return std::unique_ptr<Component>(new T()); });
    }
    static bool RegisterFactory(std::string name, Factory factory);

    // A new, unattached component; null for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    // Sorted.
    static std::vector<std::string> Names();
};

}  // namespace hl
