#pragma once
namespace hl {

// Every component type the engine and the game put in scene and prefab files, in one call, so the
// app and the tests load the same scenes the same way. Safe to call more than once.
void RegisterGameComponents();

}  // namespace hl
