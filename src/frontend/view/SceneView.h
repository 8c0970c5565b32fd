#pragma once
// What the 3-D layer shows of the running scene: every MeshRenderer, LineRenderer and playing
// ParticleEffect enabled on an active object, seen by the main camera (the first enabled camera
// when none is tagged as main). Built fresh each frame from the scene itself, so any scene the game
// loads is drawn without the renderer knowing it.
#include <string_view>

#include "frontend/gl/DrawList3D.h"

namespace hl {
class Scene;
class MeshRenderer;
class ParticleEffect;
}  // namespace hl

namespace hl::gfx {

struct SceneView {
    bool hasCamera = false;
    Camera3D camera;
    Color background{0.19f, 0.3f, 0.47f, 1};  // the camera's clear colour
    DrawList3D items;                         // opaque meshes first, then translucent ones far to near
};

SceneView BuildSceneView(const Scene& scene);

// The unit primitives one renderer draws (a capsule is a cylinder with two spheres).
void AddMeshRenderer(const MeshRenderer& renderer, DrawList3D& out);
// A playing effect as a burst of small cubes and spokes that grows and fades over its run; an
// explosion ("..baozha..") also as a fireball of kExplosionRadius units at unit scale.
inline constexpr float kExplosionRadius = 2.0f;
// The pooled grenade aiming line: drawn along the lob it aims, not where it stands.
inline constexpr const char* kAimLineEffect = "line";
bool IsExplosion(std::string_view effect);
// How far a playing effect is through its run, 0..1 (a looping one pulses once a second).
float EffectProgress(const ParticleEffect& effect);
// An angle in radians picked by the effect's name, so neighbouring effects differ.
float EffectTurn(const ParticleEffect& effect);
void AddParticleMarker(const ParticleEffect& effect, DrawList3D& out);

}  // namespace hl::gfx
