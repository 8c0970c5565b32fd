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

// The unit primitives one renderer draws (a capsule is a cylinder with two spheres), their
// colour's alpha times `opacity`.
// `placement` goes before the renderer's own world matrix (a held object moved onto a bone).
void AddMeshRenderer(const MeshRenderer& renderer, DrawList3D& out, float opacity = 1.0f,
                     const Matrix4x4& placement = Matrix4x4::identity());
// Whether the renderer's box, seen through the camera, spreads over the middle of the canvas
// (the aim point). The player's figure (layer "Police") that does is drawn see-through, its
// alpha times kSeeThroughOpacity.
bool CoversAimPoint(const MeshRenderer& renderer, const Camera3D& camera);
inline constexpr float kSeeThroughOpacity = 0.3f;
// The player's figure drawn from its model is see-through too while the eye is this near it.
inline constexpr float kSeeThroughNear = 3.0f;
// A soft dark disc on the ground under each enemy and person, the top object of its layer.
inline constexpr float kShadowRadius = 0.55f;
inline constexpr Color kShadowColor{0, 0, 0, 0.4f};
// A playing effect as small sprites facing the camera, a core and a few sparks, that fade over
// its run, sized by the kind of effect and never more than kEffectViewShare of the view's height
// across; an explosion ("..baozha..") as a fireball of kExplosionRadius units at unit scale, at
// most kExplosionViewShare of the view's height across. Nearer the eye than kNearestEffect along
// the view, an effect is not drawn.
inline constexpr float kExplosionRadius = 2.0f;
inline constexpr float kEffectViewShare = 0.05f;
inline constexpr float kExplosionViewShare = 0.3f;
inline constexpr float kNearestEffect = 0.3f;
// An effect's size across in world units at unit scale, and the colour its own is tinted by.
struct EffectLook {
    float size = 0.3f;
    Color tint{1, 1, 1, 1};
};
EffectLook LookOfEffect(std::string_view effect);
// The pooled grenade aiming line: drawn along the lob it aims, not where it stands.
inline constexpr const char* kAimLineEffect = "line";
bool IsExplosion(std::string_view effect);
// How far a playing effect is through its run, 0..1 (a looping one pulses once a second).
float EffectProgress(const ParticleEffect& effect);
// An angle in radians picked by the effect's name, so neighbouring effects differ.
float EffectTurn(const ParticleEffect& effect);
void AddParticleMarker(const ParticleEffect& effect, const Camera3D& camera, DrawList3D& out);

}  // namespace hl::gfx
