/*
 * Turns behaviour-tree JSON into a TreeAsset, or into an error text when some part of it does not
 * check out. Load fetches the text and passes it to Parse, which hands the parsed document to a
 * TreeParser. The parser fills its two variable tables first, then walks each state's nodes
 * recursively and checks the variables that tasks and fields name against those tables. The first
 * problem throws, so the half-built asset is dropped and Parse turns the exception into the
 * result's error.
 */
#include "platform/bt/TreeLoader.h"

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace hl {
namespace {
using nlohmann::ordered_json;
using bt::NodeDef;
using bt::NodeKind;

// Not derived from std::exception, so Parse catches it separately. The message already carries the
// file and node path and is passed on as it is.
struct LoadError {
    std::string message;
};

struct NodeType {
    std::string_view name;
    NodeKind kind;
};
// Holds each NodeKind except Task. readNode takes a name missing here for a registered task, so a
// new built-in kind needs an entry here and a case in allowedKey.
constexpr NodeType kNodeTypes[] = {
    {"Sequence", NodeKind::Sequence},         {"Selector", NodeKind::Selector},
    {"Parallel", NodeKind::Parallel},         {"RandomSelector", NodeKind::RandomSelector},
    {"Inverter", NodeKind::Inverter},         {"Repeater", NodeKind::Repeater},
    {"UntilSuccess", NodeKind::UntilSuccess}, {"UntilFailure", NodeKind::UntilFailure},
    {"ForceSuccess", NodeKind::ForceSuccess},
};

// Separates the kinds with a "children" list from the decorators, which take exactly one "child".
// A composite left out here would be read as a decorator.
bool isComposite(NodeKind k) {
    return k == NodeKind::Sequence || k == NodeKind::Selector || k == NodeKind::Parallel ||
           k == NodeKind::RandomSelector;
}

}  // namespace

namespace bt {
// Serves one document: the variable tables fill up during run and are not cleared, so a second run
// would check against the first one's declarations too.
class TreeParser {
public:
    explicit TreeParser(std::string file) : file_(std::move(file)) {}

    // Order matters: both variable tables must be complete before a state is read, and all states
    // must be stored before "start" is resolved by name.
    std::shared_ptr<TreeAsset> run(const ordered_json& doc) {
        if (!doc.is_object()) fail("", "the file holds no object");
        // "description" is accepted but not read; it lets a file carry a note.
        for (const auto& [key, value] : doc.items())
            if (key != "variables" && key != "globals" && key != "states" && key != "start" && key != "description")
                fail("", "unknown key '" + key + "'");

        auto asset = std::make_shared<TreeAsset>();
        asset->file_ = file_;
        if (doc.contains("variables")) readDecls(doc["variables"], "variables", asset->variables_, treeVars_);
        if (doc.contains("globals")) readDecls(doc["globals"], "globals", asset->globals_, globalVars_);
        // With a name in both tables, lookup would always pick the tree's and the shared one could
        // not be reached.
        for (const auto& d : asset->globals_)
            if (treeVars_.Has(d.name))
                fail("globals." + d.name, "'" + d.name + "' is declared both as a tree and as a shared variable");

        // contains comes first because operator[] on a const json object must not be given a key
        // that is absent.
        if (!doc.contains("states") || !doc["states"].is_object() || doc["states"].empty())
            fail("states", "a tree needs at least one state");
        for (const auto& [name, node] : doc["states"].items())
            asset->states_.emplace_back(name, readNode(node, "states." + name));

        // Without "start", startState_ keeps its 0, the state listed first in the file, since
        // ordered_json preserves the order of keys.
        if (doc.contains("start")) {
            if (!doc["start"].is_string()) fail("start", "expects the name of a state");
            const int i = asset->StateIndex(doc["start"].get<std::string>());
            if (i < 0) fail("start", "no state named '" + doc["start"].get<std::string>() + "'");
            asset->startState_ = static_cast<std::size_t>(i);
        }
        return asset;
    }

    [[noreturn]] void fail(const std::string& path, const std::string& what, const std::string& type = {}) {
        std::string msg = file_ + ": ";
        if (!path.empty()) msg += path + (type.empty() ? "" : " (" + type + ")") + ": ";
        throw LoadError{msg + what};
    }

private:
    // Records each declaration twice: in the table, for checks while the nodes are read, and in
    // out, which is the asset's own list. A declaration is either a bare type name or an object
    // with "type" and an optional "default".
    void readDecls(const ordered_json& j, const std::string& where, std::vector<bt::VariableDecl>& out,
                   Variables& table) {
        if (!j.is_object()) fail(where, "expects an object of name: type");
        for (const auto& [name, decl] : j.items()) {
            const std::string path = where + "." + name;
            std::string typeName;
            // Points into the document and stays null when no default is given, which is different
            // from a default written as null.
            const ordered_json* def = nullptr;
            if (decl.is_string()) {
                typeName = decl.get<std::string>();
            } else if (decl.is_object()) {
                for (const auto& [key, value] : decl.items())
                    if (key != "type" && key != "default") fail(path, "unknown key '" + key + "'");
                if (!decl.contains("type") || !decl["type"].is_string()) fail(path, "needs a \"type\"");
                typeName = decl["type"].get<std::string>();
                if (decl.contains("default")) def = &decl["default"];
            } else {
                fail(path, "expects a type name or {\"type\", \"default\"}");
            }
            const auto type = VarTypeFromName(typeName);
            if (!type) fail(path, "unknown variable type '" + typeName + "'");
            VarValue initial;
            // Custom values have no literal form, so only a missing or null default passes. The
            // dereference relies on MakeCustomValue knowing each name that VarTypeFromName reports
            // as Custom.
            if (*type == VarType::Custom) {
                if (def && !def->is_null()) fail(path, "a " + typeName + " variable takes no default");
                initial = *MakeCustomValue(typeName);
            } else if (def) {
                std::string error;
                auto v = bt::ParseLiteral(*def, *type, error);
                if (!v) fail(path, "default " + error);
                initial = std::move(*v);
            } else {
                initial = emptyOf(*type);
            }
            // The table gets a copy first; the move on the next line leaves initial unusable.
            table.Declare(name, initial);
            out.push_back({name, std::move(initial)});
        }
    }

    // Relies on VarType listing its members in the order of VarValue's alternatives: Point is 4,
    // and alternative 4 is Vector3. Constructing by index gives the value-initialized alternative,
    // so an int starts at 0.
    static VarValue emptyOf(VarType type) {
        VarValue v;
        // Walks the alternatives once to build the one whose index is `type`.
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((I == static_cast<std::size_t>(type) ? (v = VarValue(std::in_place_index<I>), 0) : 0), ...);
        }(std::make_index_sequence<std::variant_size_v<VarValue>>{});
        return v;
    }

    // Recurses through "children" and "child", extending the path at each level, so a nested node
    // reports itself as, say, states.main.children[1].child.
    NodeDef readNode(const ordered_json& j, const std::string& path) {
        if (!j.is_object()) fail(path, "a node is an object");
        if (!j.contains("type") || !j["type"].is_string()) fail(path, "a node needs a \"type\"");
        NodeDef def;
        def.type = j["type"].get<std::string>();
        def.path = path;
        if (j.contains("name")) {
            if (!j["name"].is_string()) fail(path, "\"name\" expects a text", def.type);
            def.label = j["name"].get<std::string>();
        }

        // Built-in names are tried first, so a task registered under one of them could not be
        // reached from a file.
        bool builtIn = false;
        for (const NodeType& t : kNodeTypes)
            if (t.name == def.type) {
                def.kind = t.kind;
                builtIn = true;
            }
        if (!builtIn) {
            def.kind = NodeKind::Task;
            def.task = TaskRegistry::Find(def.type);
            if (!def.task) fail(path, "unknown task '" + def.type + "'");
        }

        // Runs only now because the permitted keys depend on the kind. Refusing the rest turns a
        // misspelt optional key into an error instead of a silently used fallback.
        for (const auto& [key, value] : j.items()) {
            if (key == "type" || key == "name") continue;
            if (!allowedKey(def.kind, key)) fail(path, "unknown key '" + key + "'", def.type);
        }

        // A composite may leave out "children" and ends up with an empty list, whereas a decorator
        // without its "child" is refused.
        if (isComposite(def.kind)) {
            if (j.contains("children")) {
                if (!j["children"].is_array()) fail(path, "\"children\" expects a list of nodes", def.type);
                for (std::size_t i = 0; i < j["children"].size(); ++i)
                    def.children.push_back(readNode(j["children"][i], path + ".children[" + std::to_string(i) + "]"));
            }
            if (def.kind == NodeKind::Parallel) {
                def.successPolicy = readPolicy(j, "success", bt::ParallelPolicy::All, def);
                def.failurePolicy = readPolicy(j, "failure", bt::ParallelPolicy::One, def);
            }
        } else if (def.kind == NodeKind::Task) {
            readFields(j, def);
        } else {
            if (!j.contains("child")) fail(path, "a decorator needs a \"child\"", def.type);
            def.children.push_back(readNode(j["child"], path + ".child"));
            if (def.kind == NodeKind::Repeater) readRepeat(j, def);
        }
        return def;
    }

    // "type" and "name" are allowed on every node and are skipped by readNode before it asks here.
    static bool allowedKey(NodeKind kind, const std::string& key) {
        switch (kind) {
            case NodeKind::Sequence:
            case NodeKind::Selector:
            case NodeKind::RandomSelector:
                return key == "children";
            case NodeKind::Parallel:
                return key == "children" || key == "success" || key == "failure";
            case NodeKind::Repeater:
                return key == "child" || key == "count" || key == "forever" || key == "endOnFailure";
            case NodeKind::Inverter:
            case NodeKind::UntilSuccess:
            case NodeKind::UntilFailure:
            case NodeKind::ForceSuccess:
                return key == "child";
            case NodeKind::Task:
                return key == "fields";
        }
        return false;
    }

    bt::ParallelPolicy readPolicy(const ordered_json& j, const char* key, bt::ParallelPolicy fallback,
                                  const NodeDef& def) {
        if (!j.contains(key)) return fallback;
        const auto& v = j[key];
        // Comparing json with a string is simply false for other types, so a number or a list also
        // ends in the error below.
        if (v == "one") return bt::ParallelPolicy::One;
        if (v == "all") return bt::ParallelPolicy::All;
        fail(def.path, "\"" + std::string(key) + "\" expects \"one\" or \"all\"", def.type);
    }

    // With no "count", repeatCount keeps its -1, which means forever. "forever": false beside a
    // "count" is allowed; only true conflicts with it.
    void readRepeat(const ordered_json& j, NodeDef& def) {
        const bool forever = j.contains("forever") && j["forever"] == true;
        if (j.contains("forever") && !j["forever"].is_boolean())
            fail(def.path, "\"forever\" expects true or false", def.type);
        if (j.contains("count")) {
            if (forever) fail(def.path, "give either \"count\" or \"forever\"", def.type);
            const auto& c = j["count"];
            // The range is tested as long long before the value is read as int, so a huge number
            // cannot wrap into a valid count. 3 passes, while 3.0 is a floating-point number in
            // JSON terms and does not.
            if (!c.is_number_integer() || c.get<long long>() < 1 || c.get<long long>() > 1000000)
                fail(def.path, "\"count\" expects a whole number of at least 1", def.type);
            def.repeatCount = c.get<int>();
        }
        if (j.contains("endOnFailure")) {
            if (!j["endOnFailure"].is_boolean()) fail(def.path, "\"endOnFailure\" expects true or false", def.type);
            def.endOnFailure = j["endOnFailure"].get<bool>();
        }
    }

    // The variable a "$name" refers to: the tree's first, then the shared ones. False when neither
    // declares it.
    bool lookup(const std::string& name, bool& global, Variables*& table, int& index) {
        // index is overwritten by both searches, so it is -1 after a miss; global and table are
        // set only on a hit.
        if ((index = treeVars_.IndexOf(name)) >= 0) {
            global = false;
            table = &treeVars_;
            return true;
        }
        if ((index = globalVars_.IndexOf(name)) >= 0) {
            global = true;
            table = &globalVars_;
            return true;
        }
        return false;
    }

    // Checks the variables the task uses by itself before its fields, so a missing one is reported
    // even when the node has no "fields".
    void readFields(const ordered_json& j, NodeDef& def) {
        const bt::TaskInfo& info = *def.task;
        for (const bt::VarUse& use : info.uses) {
            bool global = false;
            Variables* table = nullptr;
            int index = -1;
            if (!lookup(use.name, global, table, index))
                fail(def.path, "needs the variable '" + use.name + "' (" + use.typeLabel + "), which is not declared",
                     def.type);
            if (!use.accepts(*table, index))
                fail(def.path,
                     "needs the variable '" + use.name + "' as " + use.typeLabel + ", declared as " +
                         table->TypeNameOf(use.name),
                     def.type);
        }
        if (!j.contains("fields")) return;
        const auto& fields = j["fields"];
        if (!fields.is_object()) fail(def.path, "\"fields\" expects an object", def.type);
        for (const auto& [name, value] : fields.items()) {
            const bt::FieldSpec* desc = info.FindField(name);
            if (!desc) fail(def.path, "unknown field '" + name + "'", def.type);
            // The asset keeps raw pointers to the FieldSpec and, through def.task, to the
            // TaskInfo, so both must outlive it.
            def.fields.emplace_back(desc, readField(*desc, value, def));
        }
    }

    // Yields either a variable name or a literal. For a Text field, "$hp" refers to the variable
    // hp, "$$hp" is the text "$hp", and a lone "$" is an ordinary literal.
    bt::FieldValue readField(const bt::FieldSpec& desc, const ordered_json& value, const NodeDef& def) {
        const std::string where = "field '" + desc.name + "' ";
        bt::FieldValue out;
        if (value.is_string()) {
            const std::string& s = value.get_ref<const std::string&>();
            if (s.size() > 1 && s[0] == '$' && s[1] != '$') {
                if (!desc.takesVariable) fail(def.path, where + "takes no variable", def.type);
                const std::string name = s.substr(1);
                Variables* table = nullptr;
                int index = -1;
                if (!lookup(name, out.global, table, index))
                    fail(def.path, where + "refers to the undeclared variable '" + name + "'", def.type);
                if (!desc.accepts(*table, index))
                    fail(def.path,
                         where + "needs " + desc.typeLabel + ", variable '" + name + "' is " + table->TypeNameOf(name),
                         def.type);
                // The name and the global flag set by lookup are kept; the index served only for
                // the type check.
                out.variable = name;
                return out;
            }
            // A '$' at the front of a longer string can only be followed by another '$' here,
            // since the branch above returned or threw for the rest. Dropping one leaves the
            // intended text.
            if (s.size() > 1 && s[0] == '$' && desc.literalType == VarType::Text && desc.takesLiteral) {
                out.literal = VarValue(s.substr(1));  // "$$..." is a text starting with '$'
                return out;
            }
        }
        if (!desc.takesLiteral) fail(def.path, where + "takes a variable (\"$name\") of " + desc.typeLabel, def.type);
        std::string error;
        out.literal = bt::ParseLiteral(value, desc.literalType, error);
        if (!out.literal) fail(def.path, where + error, def.type);
        return out;
    }

    std::string file_;
    // Used only for checks while parsing; the asset carries its own declaration lists.
    Variables treeVars_;
    Variables globalVars_;
};
}  // namespace bt

// Compares names exactly, one by one, and returns the position that stateName and stateRoot take.
int TreeAsset::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].first == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> TreeAsset::stateNames() const {
    std::vector<std::string> out;
    for (const auto& [name, root] : states_) out.push_back(name);
    return out;
}

// The parser gets a copy of file, as the name is still needed for the message in the second catch.
TreeLoadResult TreeLoader::Parse(std::string_view text, std::string file) {
    TreeLoadResult result;
    auto doc = ParseOrderedJson(text, file, &result.error);
    if (doc) {
        try {
            result.tree = bt::TreeParser(file).run(*doc);
        } catch (const LoadError& e) {
            // tree is assigned only when run returns, so after a throw it is still null and the
            // result tests false.
            result.error = e.message;
        } catch (const std::exception& e) {
            // Covers whatever else is thrown, such as the JSON library's own exceptions, whose
            // text lacks the file name.
            result.error = file + ": " + PrintableText(e.what(), 160);
        }
    }
    // The one place where failures of parsing are logged. Load logs only a missing file itself, so
    // no failure appears twice.
    if (!result.tree) LogSystem::Logger::Error(result.error);
    return result;
}

TreeLoadResult TreeLoader::Load(std::string_view name) {
    const std::string file = "trees/" + std::string(name) + ".json";
    auto text = Resources::LoadText(file);
    if (!text) {
        TreeLoadResult result;
        result.error = file + ": no such tree";
        LogSystem::Logger::Error(result.error);
        return result;
    }
    return Parse(*text, file);
}

}  // namespace hl
