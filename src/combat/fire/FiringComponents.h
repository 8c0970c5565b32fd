#pragma once
namespace hl {

// Names the firing, damage, aim-camera and close-up components for scene and prefab files
// ("DamageHandler", "FPSCameraController", ...). Safe to call more than once.
void RegisterFiringComponents();

}  // namespace hl
