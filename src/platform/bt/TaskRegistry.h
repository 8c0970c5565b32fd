#pragma once
// Task types by the name tree files use. A task type describes its fields (set per node in the
// file) and the variables it reads or writes by name, so the loader can refuse a file that sets
// a field the task lacks or forgets to declare a variable the task needs:
//
//   class SetAiState : public ActionTask {
//   public:
//       int m_status = 0;
//       static void Describe(TaskFields<SetAiState>& f) {
//           f.Field("m_status", &SetAiState::m_status).Uses<int>("m_aiState").Uses<float>("m_aiTime");
//       }
//       TaskStatus OnUpdate() override;
//   };
//   TaskRegistry::Register<SetAiState>("SetAiState");
//
// Field types: int, float, bool, std::string (text), Vector3 (point, [x, y, z]), Quaternion
// (rotation), enums (as int) and Shared<T> of any variable type (a literal, or "$name" for a
// variable). Registrations are code, not process state: resetProcessState() keeps them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/bt/Task.h"
#include "platform/bt/Variables.h"

namespace hl {

namespace bt {

// A field's value as the file gives it: a literal, or the name of a variable.
struct FieldValue {
    std::optional<VarValue> literal;
    std::string variable;
    bool global = false;
};

// Parses a literal of that type (also used for variable defaults); nullopt with `error` set.
std::optional<VarValue> ParseLiteral(const nlohmann::ordered_json& j, VarType type, std::string& error);

template <class T>
std::string TypeLabel() {
    if constexpr (detail::IsAlternative<T, VarValue>::value)
        return std::string(VarTypeName(VarTypeOf<T>));
    else
        return "custom";
}

using VarProbe = std::function<bool(Variables&, int index)>;

struct FieldSpec {
    std::string name;
    VarType literalType = VarType::Int;
    bool takesLiteral = true;
    bool takesVariable = false;
    std::string typeLabel;
    VarProbe accepts;  // for "$name": does that variable have the field's type
    // Sets the field of a freshly made task; variables are looked up in `tree` or `globals`.
    std::function<void(Task&, const FieldValue&, Variables& tree, Variables& globals)> apply;
};

struct VarUse {
    std::string name;
    std::string typeLabel;
    VarProbe accepts;
};

struct TaskInfo {
    std::string name;
    bool conditional = false;
    std::function<std::unique_ptr<Task>()> make;
    std::vector<FieldSpec> fields;
    std::vector<VarUse> uses;

    const FieldSpec* FindField(std::string_view field) const {
        for (const FieldSpec& f : fields)
            if (f.name == field) return &f;
        return nullptr;
    }
};

template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<Shared<T>> : std::true_type {
    using Value = T;
};

}  // namespace bt

template <class T>
class TaskFields {
public:
    explicit TaskFields(bt::TaskInfo& info) : info_(info) {}

    // `member` may sit in a base class of the task.
    template <class V, class C>
        requires std::is_base_of_v<C, T>
    TaskFields& Field(std::string name, V C::*member) {
        bt::FieldSpec desc;
        desc.name = std::move(name);
        if constexpr (bt::IsShared<V>::value) {
            using X = typename bt::IsShared<V>::Value;
            desc.takesVariable = true;
            desc.typeLabel = bt::TypeLabel<X>();
            desc.accepts = [](Variables& vars, int i) { return vars.FindAt<X>(i) != nullptr; };
            constexpr bool literal = detail::IsAlternative<X, VarValue>::value && !std::is_same_v<X, Ref<GameObject>>;
            if constexpr (literal)
                desc.literalType = VarTypeOf<X>;
            else
                desc.takesLiteral = false;  // objects and custom values only come from variables
            desc.apply = [member](Task& task, const bt::FieldValue& v, Variables& tree, Variables& globals) {
                V& field = static_cast<T&>(task).*member;
                if (!v.variable.empty()) {
                    field.Bind(v.global ? &globals : &tree, v.variable);
                } else if constexpr (literal) {
                    if (v.literal) field = V(std::get<X>(*v.literal));
                }
            };
        } else {
            using L = std::conditional_t<std::is_enum_v<V>, int, V>;
            static_assert(std::is_same_v<L, int> || std::is_same_v<L, float> || std::is_same_v<L, bool> ||
                              std::is_same_v<L, std::string> || std::is_same_v<L, Vector3> ||
                              std::is_same_v<L, Quaternion>,
                          "a plain field is int, float, bool, text, point, rotation or an enum; use Shared<T> "
                          "for variables");
            desc.literalType = VarTypeOf<L>;
            desc.typeLabel = bt::TypeLabel<L>();
            desc.apply = [member](Task& task, const bt::FieldValue& v, Variables&, Variables&) {
                if (v.literal) static_cast<T&>(task).*member = static_cast<V>(std::get<L>(*v.literal));
            };
        }
        info_.fields.push_back(std::move(desc));
        return *this;
    }

    // A variable the task reads or writes by name; the tree (or the shared set) must declare it
    // with this type.
    template <class V>
    TaskFields& Uses(std::string variable) {
        info_.uses.push_back(
            {std::move(variable), bt::TypeLabel<V>(), [](Variables& vars, int i) { return vars.FindAt<V>(i) != nullptr; }});
        return *this;
    }

private:
    bt::TaskInfo& info_;
};

class TaskRegistry {
public:
    // False when the name is taken (by a task or a built-in node type) or the task describes a
    // field twice; the first registration stays.
    template <class T>
    static bool Register(std::string name) {
        static_assert(std::is_base_of_v<ActionTask, T> || std::is_base_of_v<ConditionalTask, T>,
                      "a task derives from ActionTask or ConditionalTask");
        bt::TaskInfo info;
        info.name = name;
        info.conditional = std::is_base_of_v<ConditionalTask, T>;
        info.make = [] { return std::unique_ptr<Task>(new T()); };
        TaskFields<T> fields(info);
        if constexpr (requires { T::Describe(fields); }) T::Describe(fields);
        return Add(std::move(info));
    }

    static const bt::TaskInfo* Find(std::string_view name);
    static bool Has(std::string_view name) { return Find(name) != nullptr; }
    // Sorted.
    static std::vector<std::string> Names();
    // Composite and decorator names a task may not take.
    static bool IsBuiltInNodeType(std::string_view name);

private:
    static bool Add(bt::TaskInfo info);
};

}  // namespace hl
