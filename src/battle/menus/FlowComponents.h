#pragma once
namespace hl {

// Registers the level flow's and its screens' component types (and the engine's own) for scene
// and prefab files; safe to call often.
void RegisterFlowComponents();

}  // namespace hl
