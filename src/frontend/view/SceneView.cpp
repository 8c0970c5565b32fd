#include "frontend/view/SceneView.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "data/Layers.h"
#include "arena/EnemyTypes.h"
#include "enemies/model/EnemyModel.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Model.h"
#include "platform/anim/Pose.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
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

// A drawn figure: its model posed as its animator plays, placed at the animator's object.
struct FigureContext {
    const Model* model = nullptr;
    std::shared_ptr<const Model> weapon;  // drawn for what the hand holds, if any
    Matrix4x4 world, worldInverse;
    std::vector<Matrix4x4> nodes;  // model space, posed
};

// What a walked object's meshes are drawn with: hidden inside a figure, or re-seated from the
// prefab's hand (or any object named as a bone) to that bone as posed.
struct Placement {
    const FigureContext* figure = nullptr;
    int depth = 0;  // below the figure's object
    bool seated = false;
    Matrix4x4 correction;
    // The figure's own primitives (on its object and the objects right below it) give way to the
    // model; what hangs deeper under other objects (the player's gun and bullets) stays.
    bool hidden() const { return figure && !seated && depth <= 1; }
};

using Visit = std::function<void(GameObject&, const Placement&)>;
using FigureAt = std::function<bool(GameObject&, FigureContext&)>;

void Walk(GameObject& go, const Placement& placed, const FigureAt& figureAt, const Visit& visit) {
    if (!go.activeInHierarchy()) return;
    // A canvas's tree is widgets, drawn by the widget layers (its effects too).
    if (const auto* canvas = go.GetComponent<hl::Canvas>(); canvas && canvas->isActiveAndEnabled()) return;
    Placement here = placed;
    FigureContext figure;
    if (!placed.figure && figureAt(go, figure)) {
        here.figure = &figure;
        here.depth = 0;
    } else if (placed.figure && !placed.seated) {
        ++here.depth;
        const int node = placed.figure->model->FindNode(go.name());
        if (node >= 0) {
            // Where the prefab holds the object relative to the figure, moved onto the bone.
            const Matrix4x4 held = placed.figure->worldInverse * go.transform().localToWorldMatrix();
            here.seated = true;
            here.correction = placed.figure->world * placed.figure->nodes[static_cast<std::size_t>(node)] *
                              held.InverseAffine() * placed.figure->worldInverse;
        }
    }
    visit(go, here);
    for (Transform* child : go.transform().children()) Walk(child->gameObject(), here, figureAt, visit);
}

// The model a figure is drawn with (Model::FigureName), looked up once per name.
std::shared_ptr<const Model> FigureModel(const std::string& base, int type, int level = 0) {
    static std::map<std::string, std::shared_ptr<const Model>, std::less<>> found;
    const std::string key = base + "#" + std::to_string(type) + "#" + std::to_string(level >= Model::kEliteLevel);
    if (auto it = found.find(key); it != found.end()) return it->second;
    const std::string name = Model::FigureName(base, type, level, Resources::Root() / "models");
    std::shared_ptr<const Model> m = name.empty() ? nullptr : Model::Get(name);
    found.emplace(key, m);
    return m;
}

// The weapon model an enemy type holds: snipers their rifle, gunners the machine gun, rocket
// men the launcher, everyone else a rifle.
std::shared_ptr<const Model> WeaponOf(int enemyType) {
    const char* name = "wpn_rifle";
    switch (static_cast<E_ENEMY_TYPE>(enemyType)) {
        case E_ENEMY_TYPE::SNIPE: name = "wpn_sniper"; break;
        case E_ENEMY_TYPE::MACHI:
        case E_ENEMY_TYPE::BOSSSHOOTER: name = "wpn_mg"; break;
        case E_ENEMY_TYPE::RPG: name = "wpn_rpg"; break;
        default: break;
    }
    return FigureModel(name, -1);
}

// When each shown figure's animator stopped (its death): the figure then plays its "Die" clip
// by game time, and lies where it fell until it is shown alive again.
std::map<std::int64_t, double>& DeathTimes() {
    static std::map<std::int64_t, double> times;
    return times;
}

// The main camera, unless an enabled camera of a higher depth (a scripted shot, a close-up rig)
// takes the view for a while.
Camera* ViewCamera() {
    Camera* view = Camera::main();
    for (Camera* c : Camera::allCameras())
        if (!view || c->depth() > view->depth()) view = c;
    return view;
}

}  // namespace

void AddMeshRenderer(const MeshRenderer& renderer, DrawList3D& out, float opacity, const Matrix4x4& placement) {
    Color color = ToGfx(renderer.color);
    color.a *= opacity;
    if (!Visible(color)) return;
    const Matrix4x4 world = placement * renderer.transform().localToWorldMatrix();
    const Vector3& s = renderer.size;
    const Vector3& c = renderer.center;
    auto add = [&](Shape shape, const Vector3& centre, const Vector3& size) {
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

EffectLook LookOfEffect(std::string_view effect) {
    const auto has = [effect](std::string_view part) { return effect.find(part) != std::string_view::npos; };
    // A flash at a muzzle: small and hot.
    if (has("MuzzleFlash") || has("gongji") || has("qiangkou") || has("nz_fire") || has("gunfire"))
        return {0.22f, {1.0f, 0.86f, 0.45f, 1}};
    if (has("tail")) return {0.14f, {1.0f, 0.7f, 0.35f, 1}};
    // A bullet in a body bleeds; on metal or stone it sparks.
    if (has("diren_hongse") || has("blood") || has("xue")) return {0.24f, {0.75f, 0.04f, 0.03f, 1}};
    if (has("impact") || has("shouji") || has("jizhong")) return {0.18f, {1.0f, 0.85f, 0.5f, 1}};
    // Cover chips flying off a wall.
    if (has("posui")) return {0.45f};
    if (has("yujing")) return {0.6f};
    return {0.3f};
}

float SpriteCap(const Camera3D& camera, const Vector3& at, float share) {
    const float depth = Vector3::Dot(at - camera.position, camera.Forward());
    const float viewHeight = 2.0f * std::max(depth, 0.0f) * std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    return viewHeight * share;
}

void AddSprite(const Camera3D& camera, const Vector3& centre, float size, Color color, DrawList3D& out) {
    if (!(size > 0) || !Visible(color)) return;
    // The plane's face toward the eye, flat along its normal so it is lit the same from every side.
    const Vector3 up = camera.rotation * Vector3::up();
    const Quaternion facing = Quaternion::LookRotation(up, -camera.Forward());
    out.Add(Shape::Plane, Matrix4x4::TRS(centre, facing, {size, 0.0f, size}), color);
}

void AddParticleMarker(const ParticleEffect& effect, const Camera3D& camera, DrawList3D& out) {
    if (!effect.isPlaying()) return;
    // The grenade's aiming line is drawn where it aims (BattleView), not as a burst.
    if (effect.effect == kAimLineEffect) return;
    const float t = EffectProgress(effect);

    const Vector3 origin = effect.transform().position();
    // At the eye or behind it an effect would fill the view or be nowhere: it is not drawn.
    const float depth = Vector3::Dot(origin - camera.position, camera.Forward());
    if (depth < std::max(camera.nearClip * 2.0f, kNearestEffect)) return;
    const Vector3 s = effect.transform().lossyScale();
    const float scale = std::max(0.05f, (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f);
    const float turn = EffectTurn(effect);
    const EffectLook look = LookOfEffect(effect.effect);
    Color color = ToGfx(effect.color);
    color = {color.r * look.tint.r, color.g * look.tint.g, color.b * look.tint.b, color.a};
    color.a *= 1 - 0.8f * t;
    if (!Visible(color)) return;

    if (IsExplosion(effect.effect)) {
        // A fireball that swells, rises a little off the ground and dies away, a hot core
        // inside it (drawn first, so the translucent ball covers it without hiding it); never
        // more than a share of the view, however near it goes off.
        float ball = scale * kExplosionRadius * (0.35f + 0.65f * std::sqrt(t));
        ball = std::min(ball, 0.5f * SpriteCap(camera, origin, kExplosionViewShare));
        const Vector3 centre = origin + Vector3::up() * (ball * 0.4f);
        const float alpha = ToGfx(effect.color).a * 0.55f * (1 - t);
        const float hot = ball * (1 - t) * 0.9f;
        if (hot > 0) out.Add(Shape::Sphere, Matrix4x4::TRS(centre, Quaternion::identity(), {hot, hot, hot}),
                             {1.0f, 0.92f, 0.6f, alpha});
        out.Add(Shape::Sphere, Matrix4x4::TRS(centre, Quaternion::identity(), {ball * 2, ball * 2, ball * 2}),
                {color.r, color.g, color.b, alpha});
        return;
    }
    // A bright core that shrinks and a few sparks flying out across the view.
    const float size = std::min(scale * look.size, SpriteCap(camera, origin, kEffectViewShare));
    AddSprite(camera, origin, size * (1 - 0.5f * t), color, out);
    const Vector3 right = camera.rotation * Vector3::right();
    const Vector3 up = camera.rotation * Vector3::up();
    constexpr int kSparks = 4;
    const float reach = size * (0.3f + 0.7f * t);
    for (int i = 0; i < kSparks; ++i) {
        const float a = turn + 6.2831853f * static_cast<float>(i) / kSparks;
        const Vector3 dir = right * std::cos(a) + up * std::sin(a);
        AddSprite(camera, origin + dir * reach, size * 0.3f * (1 - 0.5f * t), color, out);
    }
}

bool CoversAimPoint(const MeshRenderer& renderer, const Camera3D& camera) {
    const Matrix4x4 box = renderer.transform().localToWorldMatrix() *
                          Matrix4x4::TRS(renderer.center, Quaternion::identity(), renderer.size);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        const auto at = camera.WorldToCanvas(box.MultiplyPoint3x4(corner));
        // A corner round the eye: the shape may wrap the view, so count it as in the way.
        if (!at) return true;
        x0 = std::min(x0, at->x);
        y0 = std::min(y0, at->y);
        x1 = std::max(x1, at->x);
        y1 = std::max(y1, at->y);
    }
    const float cx = kCanvasWidth * 0.5f, cy = kCanvasHeight * 0.5f;
    return x0 <= cx && cx <= x1 && y0 <= cy && cy <= y1;
}

SceneView BuildSceneView(const Scene& scene) {
    SceneView view;
    Camera* cam = ViewCamera();
    if (!cam) return view;
    view.hasCamera = true;
    view.camera.position = cam->transform().position();
    view.camera.rotation = cam->transform().rotation();
    view.camera.fieldOfView = cam->fieldOfView();
    view.camera.nearClip = cam->nearClipPlane();
    view.camera.farClip = cam->farClipPlane();
    view.background = ToGfx(cam->backgroundColor());
    const int mask = cam->cullingMask();
    const int player = Layers::Get().Police;
    const int enemy = Layers::Get().Enemy, people = Layers::Get().People;
    const int enemy_layer = enemy;
    const auto figureRoot = [&](const GameObject& go) {
        if (go.layer() != enemy && go.layer() != people) return false;
        // Parts of a figure may sit under objects of other layers; only the topmost counts.
        for (const Transform* up = go.transform().parent(); up; up = up->parent())
            if (up->gameObject().layer() == go.layer()) return false;
        return true;
    };

    DrawList3D translucent;
    const double now = Time::time();
    std::map<std::int64_t, double> deaths;
    const FigureAt figureAt = [&](GameObject& go, FigureContext& out) {
        const auto* animator = go.GetComponent<Animator>();
        if (!animator || !animator->controller()) return false;
        const EnemyModel* enemy = nullptr;
        for (Transform* up = &go.transform(); up && !enemy; up = up->parent()) enemy = up->gameObject().GetComponent<EnemyModel>();
        std::shared_ptr<const Model> model;
        float alpha = 1;
        if (enemy) {
            if (!InMask(mask, enemy_layer)) return false;
            model = FigureModel("enemy" + enemy->enemy_model, enemy->enemy_type, std::atoi(enemy->enemy_LV.c_str()));
            if (model) out.weapon = WeaponOf(enemy->enemy_type);
        } else if (go.layer() == player && InMask(mask, player)) {
            std::string name = go.name();
            if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
            model = FigureModel(name, -1);
            // The player's own figure never hides what he aims at, nor fills the view from
            // beside the eye; seen from afar (a close-up shot) it is solid.
            const Vector3 chest = go.transform().position() + Vector3::up() * 1.2f;
            if ((chest - view.camera.position).Magnitude() < kSeeThroughNear) alpha = kSeeThroughOpacity;
            for (Transform* child : go.transform().children())
                if (const auto* mesh = child->gameObject().GetComponent<MeshRenderer>();
                    mesh && mesh->isActiveAndEnabled() && CoversAimPoint(*mesh, view.camera))
                    alpha = kSeeThroughOpacity;
        }
        if (!model) return false;
        out.model = model.get();
        out.world = go.transform().localToWorldMatrix();
        out.worldInverse = out.world.InverseAffine();
        Pose pose;
        if (animator->isActiveAndEnabled()) {
            pose = AnimatorPose(*model, *animator);
        } else {
            const auto& before = DeathTimes();
            const auto it = before.find(go.GetInstanceID());
            const double since = it != before.end() ? it->second : now;
            deaths[go.GetInstanceID()] = since;
            pose = RestPose(*model);
            if (const ModelClip* die = model->FindClip("Die"))
                SampleClip(*die, static_cast<float>(now - since), pose);
        }
        out.nodes = NodeMatrices(*model, pose);
        view.items.figures.push_back({model, out.world, JointMatrices(*model, out.nodes), {1, 1, 1, alpha}});
        return true;
    };
    for (GameObject* root : scene.roots()) {
        Walk(*root, {}, figureAt, [&](GameObject& go, const Placement& placed) {
            if (!InMask(mask, go.layer())) return;
            if (figureRoot(go)) {
                // Just above the ground it stands on, so the floor never hides it.
                const Vector3 feet = go.transform().position() + Vector3::up() * 0.02f;
                translucent.Add(Shape::Cylinder,
                                Matrix4x4::TRS(feet, Quaternion::identity(),
                                               {2 * kShadowRadius, 0.01f, 2 * kShadowRadius}),
                                kShadowColor);
            }
            for (const auto& c : go.components()) {
                if (!c->isActiveAndEnabled()) continue;
                if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get())) {
                    // A figure's own primitives give way to its model; what it holds moves to the bone.
                    if (placed.hidden()) continue;
                    // The held gun's box gives way to the weapon model, laid along the box.
                    if (placed.seated && placed.figure->weapon) {
                        view.items.figures.push_back({placed.figure->weapon,
                                                      placed.correction * go.transform().localToWorldMatrix(), {},
                                                      {1, 1, 1, 1}});
                        continue;
                    }
                    const Matrix4x4 at = placed.seated ? placed.correction : Matrix4x4::identity();
                    // The player's own figure never hides what he aims at.
                    if (go.layer() == player && CoversAimPoint(*mesh, view.camera))
                        AddMeshRenderer(*mesh, translucent, kSeeThroughOpacity, at);
                    else
                        AddMeshRenderer(*mesh, mesh->color.a < 1 ? translucent : view.items, 1.0f, at);
                } else if (const auto* line = dynamic_cast<const LineRenderer*>(c.get())) {
                    const std::vector<Vector3> points = line->WorldPositions();
                    const std::size_t n = points.size();
                    const std::size_t segments = n < 2 ? 0 : (line->loop ? n : n - 1);
                    for (std::size_t i = 0; i < segments; ++i) {
                        const float mid = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
                        const Color col = ToGfx(hl::Color::LerpUnclamped(line->startColor, line->endColor, mid));
                        if (Visible(col)) view.items.Line(points[i], points[(i + 1) % n], col);
                    }
                } else if (const auto* fx = dynamic_cast<const ParticleEffect*>(c.get())) {
                    AddParticleMarker(*fx, view.camera, translucent);
                }
            }
        });
    }
    // Figures seen dead this frame keep their time of death; the rest are forgotten.
    DeathTimes() = std::move(deaths);
    // Blended items over everything solid, the farthest first.
    const Vector3 eye = view.camera.position;
    std::stable_sort(translucent.meshes.begin(), translucent.meshes.end(), [&](const MeshItem& a, const MeshItem& b) {
        return (a.transform.GetPosition() - eye).SqrMagnitude() > (b.transform.GetPosition() - eye).SqrMagnitude();
    });
    view.items.meshes.insert(view.items.meshes.end(), translucent.meshes.begin(), translucent.meshes.end());
    view.items.lines.insert(view.items.lines.end(), translucent.lines.begin(), translucent.lines.end());
    return view;
}

}  // namespace hl::gfx
