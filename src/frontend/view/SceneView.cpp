/*
 * Turns the active scene into draw lists for one camera. BuildSceneView picks the camera, walks
 * the objects outside widget canvases and sends each enabled component to its converter. Blended
 * meshes and effect markers gather in a separate list, which is sorted by distance and appended
 * after the solid items.
 */
#include "frontend/view/SceneView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderData.h"
#include "platform/ui/Widgets.h"

namespace hl::gfx {

namespace {

Color ToGfx(const hl::Color& c) { return {c.r, c.g, c.b, c.a}; }

bool Visible(const Color& c) { return c.a > 0; }

// The range check comes first because shifting by a negative count or by 32 and more is undefined.
bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

// An inactive object or an enabled canvas ends the walk for everything below it.
void Walk(GameObject& go, const std::function<void(GameObject&)>& visit) {
    if (!go.activeInHierarchy()) return;
    // A canvas's tree is widgets, drawn by the widget layers (its effects too).
    if (const auto* canvas = go.GetComponent<hl::Canvas>(); canvas && canvas->isActiveAndEnabled()) return;
    visit(go);
    for (Transform* child : go.transform().children()) Walk(child->gameObject(), visit);
}

Camera* ViewCamera() {
    if (Camera* main = Camera::main()) return main;
    const auto all = Camera::allCameras();
    return all.empty() ? nullptr : all.front();
}

// Evenly spread directions, turned by the effect's name so neighbouring effects differ.
Vector3 Spoke(int i, int count, float turn) {
    const float golden = 2.39996323f;
    // Steps down evenly from near the top to near the bottom; the half step keeps off the poles,
    // so 8 spokes run from y = 0.875 to -0.875.
    const float y = 1 - 2 * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    const float r = std::sqrt(std::max(0.0f, 1 - y * y));
    const float a = golden * static_cast<float>(i) + turn;
    return {r * std::cos(a), y, r * std::sin(a)};
}

}  // namespace

void AddMeshRenderer(const MeshRenderer& renderer, DrawList3D& out) {
    const Color color = ToGfx(renderer.color);
    if (!Visible(color)) return;
    const Matrix4x4& world = renderer.transform().localToWorldMatrix();
    const Vector3& s = renderer.size;
    const Vector3& c = renderer.center;
    auto add = [&](Shape shape, const Vector3& centre, const Vector3& size) {
        // Centre and size apply in the object's own space, before its world transform.
        out.Add(shape, world * Matrix4x4::TRS(centre, Quaternion::identity(), size), color);
    };
    switch (renderer.primitive) {
        case PrimitiveType::Box: add(Shape::Box, c, s); break;
        case PrimitiveType::Plane: add(Shape::Plane, c, s); break;
        case PrimitiveType::Cylinder: add(Shape::Cylinder, c, s); break;
        case PrimitiveType::Sphere: add(Shape::Sphere, c, s); break;
        case PrimitiveType::Capsule: {
            // The caps are as tall as the capsule is wide, never taller than the whole.
            const float cap = std::min(std::fabs(s.y), (std::fabs(s.x) + std::fabs(s.z)) * 0.5f);
            // A size of (1, 2, 1) gives caps 1 tall and a body of 1, with the cap centres at half
            // a unit above and below the middle. When the caps take up the whole height, the body
            // is 0 and both spheres coincide.
            const float body = std::fabs(s.y) - cap;
            if (body > 0) add(Shape::Cylinder, c, {s.x, body, s.z});
            for (float end : {-0.5f, 0.5f}) add(Shape::Sphere, {c.x, c.y + end * body, c.z}, {s.x, cap, s.z});
            break;
        }
    }
}

float EffectProgress(const ParticleEffect& effect) {
    // A looping or endless effect pulses once a second.
    const float period = effect.duration > 0 ? effect.duration : 1.0f;
    float t = effect.time() / period;
    // Keeps only the fraction of the run: a looping effect of 2 seconds at time 5 is at 0.5. A
    // single run skips this and stays at 1 once over.
    if (effect.loop || effect.duration <= 0) t -= std::floor(t);
    return std::clamp(t, 0.0f, 1.0f);
}

float EffectTurn(const ParticleEffect& effect) {
    // The remainder 0 to 627 becomes 0 to 6.27 radians, just under a full turn. The same name
    // gives the same turn throughout a run of the program.
    return static_cast<float>(std::hash<std::string_view>{}(effect.effect) % 628) / 100.0f;
}

bool IsExplosion(std::string_view effect) { return effect.find("baozha") != std::string_view::npos; }

void AddParticleMarker(const ParticleEffect& effect, DrawList3D& out) {
    if (!effect.isPlaying()) return;
    // The grenade's aiming line is drawn where it aims (BattleView), not as a burst.
    if (effect.effect == kAimLineEffect) return;
    const float t = EffectProgress(effect);

    const Vector3 origin = effect.transform().position();
    // The mean of the three axes, with a floor that keeps tiny effects visible.
    const float scale = std::max(0.05f, (effect.transform().lossyScale().x + effect.transform().lossyScale().y +
                                         effect.transform().lossyScale().z) / 3.0f);
    const float turn = EffectTurn(effect);
    Color color = ToGfx(effect.color);
    // The burst fades to a fifth of its alpha, not to nothing.
    color.a *= 1 - 0.8f * t;
    if (!Visible(color)) return;

    if (IsExplosion(effect.effect)) {
        // A fireball that swells, rises a little off the ground and dies away, a hot core
        // inside it (drawn first, so the translucent ball covers it without hiding it).
        const float ball = scale * kExplosionRadius * (0.35f + 0.65f * std::sqrt(t));
        const Vector3 centre = origin + Vector3::up() * (ball * 0.4f);
        // Starts from the effect's own alpha, not the faded one above, and reaches 0 at the end of
        // the run.
        const float alpha = ToGfx(effect.color).a * 0.55f * (1 - t);
        const float hot = ball * (1 - t) * 0.9f;
        if (hot > 0) out.Add(Shape::Sphere, Matrix4x4::TRS(centre, Quaternion::identity(), {hot, hot, hot}),
                             {1.0f, 0.92f, 0.6f, alpha});
        out.Add(Shape::Sphere, Matrix4x4::TRS(centre, Quaternion::identity(), {ball * 2, ball * 2, ball * 2}),
                {color.r, color.g, color.b, alpha});
    }
    constexpr int kSpokes = 8;
    // Over the run the spokes grow from 0.2 to 1 times the scale while the cubes shrink to half
    // their size.
    const float reach = scale * (0.2f + 0.8f * t);
    const float cube = scale * 0.18f * (1 - 0.5f * t);
    for (int i = 0; i < kSpokes; ++i) {
        const Vector3 dir = Spoke(i, kSpokes, turn);
        out.Box(origin + dir * reach, {cube, cube, cube}, color);
        out.Line(origin, origin + dir * reach, color);
    }
}

SceneView BuildSceneView(const Scene& scene) {
    SceneView view;
    Camera* cam = ViewCamera();
    // The view goes back with hasCamera false and no items, which the caller must check before
    // using the camera.
    if (!cam) return view;
    view.hasCamera = true;
    view.camera.position = cam->transform().position();
    view.camera.rotation = cam->transform().rotation();
    view.camera.fieldOfView = cam->fieldOfView();
    view.camera.nearClip = cam->nearClipPlane();
    view.camera.farClip = cam->farClipPlane();
    view.background = ToGfx(cam->backgroundColor());
    const int mask = cam->cullingMask();

    DrawList3D translucent;
    for (GameObject* root : scene.roots()) {
        Walk(*root, [&](GameObject& go) {
            // Skips only this object; its children are still visited and tested on their own
            // layers.
            if (!InMask(mask, go.layer())) return;
            for (const auto& c : go.components()) {
                if (!c->isActiveAndEnabled()) continue;
                if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get())) {
                    AddMeshRenderer(*mesh, mesh->color.a < 1 ? translucent : view.items);
                } else if (const auto* line = dynamic_cast<const LineRenderer*>(c.get())) {
                    const std::vector<Vector3> points = line->WorldPositions();
                    const std::size_t n = points.size();
                    // A loop adds a closing segment from the last point to the first, which the
                    // modulo below wraps to. Fewer than two points draw nothing.
                    const std::size_t segments = n < 2 ? 0 : (line->loop ? n : n - 1);
                    for (std::size_t i = 0; i < segments; ++i) {
                        // Each segment has one flat colour, taken at its middle: two segments
                        // sample at 0.25 and 0.75.
                        const float mid = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
                        const Color col = ToGfx(hl::Color::LerpUnclamped(line->startColor, line->endColor, mid));
                        if (Visible(col)) view.items.Line(points[i], points[(i + 1) % n], col);
                    }
                } else if (const auto* fx = dynamic_cast<const ParticleEffect*>(c.get())) {
                    AddParticleMarker(*fx, translucent);
                }
            }
        });
    }
    // Blended items over everything solid, the farthest first.
    const Vector3 eye = view.camera.position;
    // The sort must be stable: an explosion's core and ball share a centre, so equal distances
    // have to keep the core first.
    std::stable_sort(translucent.meshes.begin(), translucent.meshes.end(), [&](const MeshItem& a, const MeshItem& b) {
        return (a.transform.GetPosition() - eye).SqrMagnitude() > (b.transform.GetPosition() - eye).SqrMagnitude();
    });
    view.items.meshes.insert(view.items.meshes.end(), translucent.meshes.begin(), translucent.meshes.end());
    // Lines are appended in walk order; only the meshes are sorted by depth.
    view.items.lines.insert(view.items.lines.end(), translucent.lines.begin(), translucent.lines.end());
    return view;
}

}  // namespace hl::gfx
