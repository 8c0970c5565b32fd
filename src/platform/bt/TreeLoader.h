#pragma once
// Reads behaviour-tree files (assets/trees/<name>.json):
//
//   {
//     "variables": { "m_aiState": {"type": "int", "default": 0}, "m_allTarget": "pointList" },
//     "globals":   { "m_allNextTarget": "pointList" },
//     "start": "main",
//     "states": {
//       "main": { "type": "Selector", "children": [
//         { "type": "Sequence", "children": [
//           { "type": "IsAiState", "fields": { "m_status": 1 } },
//           { "type": "SetAiTimeBegin", "fields": { "m_aiTime": 2.5 } } ] },
//         { "type": "Repeater", "count": 3, "child": { "type": "AcAttackOther" } } ] }
//     }
//   }
//
// Node types: Sequence, Selector, RandomSelector and Parallel ("success"/"failure": "one" or
// "all") with "children"; Inverter, Repeater ("count" n or "forever": true, "endOnFailure"),
// UntilSuccess, UntilFailure and ForceSuccess with one "child"; any registered task with its
// "fields". Every node may carry a "name". A field written "$name" refers to a variable ("$$"
// starts a literal text with "$"). Maps keep the order the file lists them in.
//
// The loader refuses the whole file on the first unknown node type, task, key or field, on a
// field of the wrong type, and on a variable a field or task needs that the file does not declare
// (as a tree or a shared variable). The message names the file and the node.
#include <memory>
#include <string>
#include <string_view>

#include "platform/bt/TreeAsset.h"

namespace hl {

struct TreeLoadResult {
    std::shared_ptr<const TreeAsset> tree;
    std::string error;  // "<file>: <node path> (<type>): <what>" when tree is null
    explicit operator bool() const { return tree != nullptr; }
};

class TreeLoader {
public:
    // "N_NormalAi" -> assets/trees/N_NormalAi.json. A failure is also written to the log.
    static TreeLoadResult Load(std::string_view name);
    // Parses text as the file `file` would be.
    static TreeLoadResult Parse(std::string_view text, std::string file);
};

}  // namespace hl
