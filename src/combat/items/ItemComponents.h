#pragma once
// Scene and prefab names of the battle items' components.
namespace hl {

void RegisterItemComponents();

}  // namespace hl
