#pragma once
// Named, typed variables of a behaviour tree (and the one set shared by every tree). A variable
// keeps the type it was declared with: a read of an undeclared or differently typed name gives the
// type's empty value (0, (0, 0, 0), no object, empty list) and such a write is dropped, so a task
// never fails on a tree that lacks one of its variables.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "platform/bt/OrderedMap.h"

namespace hl {

using PointList = std::vector<Vector3>;
using TextList = std::vector<std::string>;
using TextIntMap = OrderedMap<std::string, int>;
using TextFloatMap = OrderedMap<std::string, float>;
using TextTextMap = OrderedMap<std::string, std::string>;

// In the order of VarValue's alternatives.
enum class VarType : std::uint8_t {
    Int,
    Float,
    Bool,
    Text,
    Point,
    Rotation,
    Object,
    PointList,
    TextList,
    TextIntMap,
    TextFloatMap,
    TextTextMap,
    Custom,
};

// The name a tree file uses for the type ("int", "pointList", ...).
std::string_view VarTypeName(VarType type);
std::optional<VarType> VarTypeFromName(std::string_view name);

// A value of a type the game registers itself (a record per point, say); see RegisterCustomVarType.
class CustomValue {
public:
    virtual ~CustomValue() = default;
    virtual std::unique_ptr<CustomValue> Clone() const = 0;
};

template <class T>
class CustomVar final : public CustomValue {
public:
    T value{};
    std::unique_ptr<CustomValue> Clone() const override { return std::make_unique<CustomVar>(*this); }
};

// Holds a custom value with its registered type name; copies deeply.
class CustomBox {
public:
    CustomBox() = default;
    CustomBox(std::string typeName, std::unique_ptr<CustomValue> value)
        : typeName_(std::move(typeName)), value_(std::move(value)) {}
    CustomBox(const CustomBox& o) : typeName_(o.typeName_), value_(o.value_ ? o.value_->Clone() : nullptr) {}
    CustomBox& operator=(const CustomBox& o) {
        if (this != &o) *this = CustomBox(o);
        return *this;
    }
    CustomBox(CustomBox&&) noexcept = default;
    CustomBox& operator=(CustomBox&&) noexcept = default;

    const std::string& typeName() const { return typeName_; }
    CustomValue* get() const { return value_.get(); }

private:
    std::string typeName_;
    std::unique_ptr<CustomValue> value_;
};

using VarValue = std::variant<int, float, bool, std::string, Vector3, Quaternion, Ref<GameObject>, PointList,
                              TextList, TextIntMap, TextFloatMap, TextTextMap, CustomBox>;

inline VarType TypeOf(const VarValue& v) { return static_cast<VarType>(v.index()); }

// Makes T usable as a tree variable type under `name` (a name the tree files then use). False when
// the name is taken by a built-in or an earlier registration. Registrations are code: they
// survive resetProcessState().
bool RegisterCustomVarTypeFactory(std::string name, std::function<std::unique_ptr<CustomValue>()> make);
template <class T>
bool RegisterCustomVarType(std::string name) {
    return RegisterCustomVarTypeFactory(std::move(name), [] { return std::make_unique<CustomVar<T>>(); });
}
// An empty value of a registered custom type; nullopt for an unknown name.
std::optional<CustomBox> MakeCustomValue(std::string_view typeName);

namespace detail {
template <class T, class V>
struct IsAlternative;
template <class T, class... A>
struct IsAlternative<T, std::variant<A...>> : std::bool_constant<(std::is_same_v<T, A> || ...)> {};

template <class T, class V>
struct AlternativeIndex;
template <class T, class... A>
struct AlternativeIndex<T, std::variant<A...>> {
    static constexpr std::size_t value = [] {
        constexpr bool same[] = {std::is_same_v<T, A>...};
        for (std::size_t i = 0; i < sizeof...(A); ++i)
            if (same[i]) return i;
        return sizeof...(A);
    }();
};
}  // namespace detail

// The VarType of a built-in variable type.
template <class T>
    requires detail::IsAlternative<T, VarValue>::value
inline constexpr VarType VarTypeOf = static_cast<VarType>(detail::AlternativeIndex<T, VarValue>::value);

class Variables {
public:
    // Adds a variable with its initial (and reset) value. An existing name keeps its type: the
    // same type is accepted (the value stays), another type is refused.
    bool Declare(std::string name, VarValue initial);

    bool Has(std::string_view name) const { return IndexOf(name) >= 0; }
    std::optional<VarType> TypeOf(std::string_view name) const;
    // The registered name for a custom variable, the built-in name otherwise; empty when absent.
    std::string TypeNameOf(std::string_view name) const;
    int IndexOf(std::string_view name) const;
    std::size_t size() const { return slots_.size(); }
    // Declaration order.
    std::vector<std::string> Names() const;

    // Null when absent or of another type. Valid until the next Declare.
    template <class T>
    T* Find(std::string_view name) {
        const int i = IndexOf(name);
        return i < 0 ? nullptr : FindAt<T>(i);
    }
    template <class T>
    const T* Find(std::string_view name) const {
        return const_cast<Variables*>(this)->Find<T>(name);
    }
    template <class T>
    T* FindAt(int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= slots_.size()) return nullptr;
        VarValue& v = slots_[index].value;
        if constexpr (detail::IsAlternative<T, VarValue>::value) {
            return std::get_if<T>(&v);
        } else {
            CustomBox* box = std::get_if<CustomBox>(&v);
            auto* holder = box ? dynamic_cast<CustomVar<T>*>(box->get()) : nullptr;
            return holder ? &holder->value : nullptr;
        }
    }

    // A copy of the value, or T{} when absent or of another type.
    template <class T>
    T Get(std::string_view name) const {
        const T* p = Find<T>(name);
        return p ? *p : T{};
    }
    // The object, or null when absent, of another type or gone.
    GameObject* GetObject(std::string_view name) const { return Get<Ref<GameObject>>(name).get(); }

    // The type is spelled out (Set<float>("m_aiTime", 0)) so a literal of the wrong type cannot
    // silently miss. False (and nothing written) when absent or of another type.
    template <class T>
    bool Set(std::string_view name, std::type_identity_t<T> value) {
        T* p = Find<T>(name);
        if (!p) return false;
        *p = std::move(value);
        return true;
    }
    bool SetObject(std::string_view name, GameObject* obj) { return Set<Ref<GameObject>>(name, Ref<GameObject>(obj)); }

    // Every variable back to its declared value.
    void ResetToDefaults();
    bool ResetToDefault(std::string_view name);
    // Forgets every variable.
    void Clear();

private:
    struct Slot {
        std::string name;
        VarValue value;
        VarValue initial;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Slot> slots_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> index_;
};

// The variables every tree shares (one claimed-point list for the whole battle, say).
// Process-wide; created on first use.
Variables& GlobalVariables();

}  // namespace hl
