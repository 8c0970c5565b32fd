/*
 * Loads the fields of drawable components from JSON and works out what a front end needs from
 * them: placement matrices, world-space points and how far an effect has played. A key that is
 * absent leaves its field as it was. A bad value throws midway, so fields read before it have
 * already changed. RegisterRenderComponents ties the component names to these types and to Camera.
 */
#include "platform/render/RenderData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldReader.h"

namespace hl {

namespace {

using nlohmann::json;

// A bad value throws with the key in the message and leaves the colour untouched.
void ReadColor(FieldReader& r, const char* key, Color& out) {
    if (const json* c = r.Take(key); c && !Color::FromJson(*c, out))
        throw FieldError(std::string("field \"") + key + "\" must be [r, g, b(, a)] or \"#RRGGBB(AA)\", not " +
                         c->dump());
}

}  // namespace

// ---------------------------------------------------------------- MeshRenderer

void MeshRenderer::Deserialize(const json& fields) {
    FieldReader r(fields);
    r.ReadEnum<PrimitiveType>("primitive", primitive,
                              {{"box", PrimitiveType::Box},
                               {"sphere", PrimitiveType::Sphere},
                               {"capsule", PrimitiveType::Capsule},
                               {"cylinder", PrimitiveType::Cylinder},
                               {"plane", PrimitiveType::Plane}});
    ReadColor(r, "color", color);
    r.Read("size", size);
    r.Read("center", center);
}

Matrix4x4 MeshRenderer::localToWorldMatrix() const {
    // Applied right to left: scale by size, shift by center, then the object's own transform. With
    // size (2, 1, 1) and center (0, 0.5, 0), the box corner (0.5, 0.5, 0.5) becomes (1, 1, 0.5) in
    // local units.
    return transform().localToWorldMatrix() * Matrix4x4::TRS(center, Quaternion::identity(), size);
}

// ---------------------------------------------------------------- LineRenderer

void LineRenderer::Deserialize(const json& fields) {
    FieldReader r(fields);
    if (const json* list = r.Take("positions")) {
        // Points gather in a separate list, so one bad entry throws without disturbing the current
        // line. An empty array is valid and clears it.
        std::vector<Vector3> points;
        bool ok = list->is_array();
        for (std::size_t i = 0; ok && i < list->size(); ++i) {
            const json& p = (*list)[i];
            ok = p.is_array() && p.size() == 3 && p[0].is_number() && p[1].is_number() && p[2].is_number();
            if (ok) points.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
        }
        if (!ok) throw FieldError("field \"positions\" must be a list of [x, y, z], not " + list->dump());
        positions_ = std::move(points);
    }
    r.Read("useWorldSpace", useWorldSpace);
    r.Read("loop", loop);
    float w = 0;
    // The shared width is applied before the separate ones so that they can override it: "width"
    // 0.2 with "endWidth" 0 tapers from 0.2 to 0.
    if (r.Read("width", w)) SetWidth(w);
    r.Read("startWidth", startWidth);
    r.Read("endWidth", endWidth);
    Color c;
    // Comes before "startColor" and "endColor" for the same reason. It is parsed into a temporary
    // because one value sets both ends.
    if (const json* both = r.Take("color")) {
        if (!Color::FromJson(*both, c))
            throw FieldError("field \"color\" must be [r, g, b(, a)] or \"#RRGGBB(AA)\", not " + both->dump());
        SetColor(c);
    }
    ReadColor(r, "startColor", startColor);
    ReadColor(r, "endColor", endColor);
}

// A negative count is raised to 0 first; cast directly to an unsigned size it would become
// enormous.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<std::size_t>(index)] : Vector3{};
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    // Local points follow the object, so they are converted anew on each call and the result goes
    // stale once the object moves.
    for (const Vector3& p : positions_) out.push_back(transform().TransformPoint(p));
    return out;
}

// ---------------------------------------------------------------- ParticleEffect

void ParticleEffect::Deserialize(const json& fields) {
    FieldReader r(fields);
    r.Read("effect", effect);
    r.Read("duration", duration);
    r.Read("loop", loop);
    r.Read("playOnAwake", playOnAwake);
    ReadColor(r, "color", color);
}

void ParticleEffect::Awake() {
    // The flag is looked at only here, so changing it after Awake starts nothing.
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    playing_ = true;
    time_ = 0;
}

// The time stays where it halted until the next Play sets it to 0.
void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime();
    // The time is not cut back to the duration: with duration 1 and steps of 0.4 the effect ends
    // at 1.2. When looping it keeps growing past the duration and does not wrap.
    if (!loop && duration > 0 && time_ >= duration) playing_ = false;
}

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<ParticleEffect>("ParticleEffect");
}

}  // namespace hl
