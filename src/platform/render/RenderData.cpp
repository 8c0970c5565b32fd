#include "platform/render/RenderData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"

namespace hl {

namespace {

using nlohmann::json;

void FieldError(const char* component, const char* field, const char* expected) {
    LogSystem::Logger::Error(std::string(component) + ": the field " + field + " must be " + expected);
}

bool ReadVector(const json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

// Reads fields[key] when present; a wrong type is logged and leaves the value alone.
template <class T>
void Read(const json& fields, const char* component, const char* key, T& out) {
    auto it = fields.find(key);
    if (it == fields.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) return void(out = it->get<bool>());
        FieldError(component, key, "true or false");
    } else if constexpr (std::is_same_v<T, float>) {
        if (it->is_number()) return void(out = it->get<float>());
        FieldError(component, key, "a number");
    } else if constexpr (std::is_same_v<T, Vector3>) {
        if (ReadVector(*it, out)) return;
        FieldError(component, key, "[x, y, z]");
    } else if constexpr (std::is_same_v<T, Color>) {
        if (Color::FromJson(*it, out)) return;
        FieldError(component, key, "[r, g, b(, a)] or \"#RRGGBB(AA)\"");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) return void(out = it->get<std::string>());
        FieldError(component, key, "a string");
    }
}

}  // namespace

bool PrimitiveFromName(std::string_view name, PrimitiveType& out) {
    static constexpr std::pair<std::string_view, PrimitiveType> kNames[] = {
        {"box", PrimitiveType::Box},           {"sphere", PrimitiveType::Sphere}, {"capsule", PrimitiveType::Capsule},
        {"cylinder", PrimitiveType::Cylinder}, {"plane", PrimitiveType::Plane}};
    for (const auto& [n, p] : kNames)
        if (n == name) {
            out = p;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- MeshRenderer

void MeshRenderer::Deserialize(const json& f) {
    if (!f.is_object()) return;
    if (auto it = f.find("primitive"); it != f.end())
        if (!it->is_string() || !PrimitiveFromName(it->get<std::string>(), primitive))
            FieldError("MeshRenderer", "primitive", "box, sphere, capsule, cylinder or plane");
    Read(f, "MeshRenderer", "color", color);
    Read(f, "MeshRenderer", "size", size);
    Read(f, "MeshRenderer", "center", center);
}

Matrix4x4 MeshRenderer::localToWorldMatrix() const {
    return transform().localToWorldMatrix() * Matrix4x4::TRS(center, Quaternion::identity(), size);
}

// ---------------------------------------------------------------- LineRenderer

void LineRenderer::Deserialize(const json& f) {
    if (!f.is_object()) return;
    if (auto it = f.find("positions"); it != f.end()) {
        std::vector<Vector3> points;
        bool ok = it->is_array();
        for (std::size_t i = 0; ok && i < it->size(); ++i) {
            Vector3 p;
            ok = ReadVector((*it)[i], p);
            points.push_back(p);
        }
        if (ok)
            positions_ = std::move(points);
        else
            FieldError("LineRenderer", "positions", "a list of [x, y, z]");
    }
    Read(f, "LineRenderer", "useWorldSpace", useWorldSpace);
    Read(f, "LineRenderer", "loop", loop);
    float w = startWidth;
    Read(f, "LineRenderer", "width", w);
    startWidth = endWidth = w;
    Read(f, "LineRenderer", "startWidth", startWidth);
    Read(f, "LineRenderer", "endWidth", endWidth);
    Color c = startColor;
    Read(f, "LineRenderer", "color", c);
    startColor = endColor = c;
    Read(f, "LineRenderer", "startColor", startColor);
    Read(f, "LineRenderer", "endColor", endColor);
}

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
    for (const Vector3& p : positions_) out.push_back(transform().TransformPoint(p));
    return out;
}

// ---------------------------------------------------------------- ParticleEffect

void ParticleEffect::Deserialize(const json& f) {
    if (!f.is_object()) return;
    Read(f, "ParticleEffect", "effect", effect);
    Read(f, "ParticleEffect", "duration", duration);
    Read(f, "ParticleEffect", "loop", loop);
    Read(f, "ParticleEffect", "playOnAwake", playOnAwake);
    Read(f, "ParticleEffect", "color", color);
}

void ParticleEffect::Awake() {
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    playing_ = true;
    time_ = 0;
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime();
    if (!loop && duration > 0 && time_ >= duration) playing_ = false;
}

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<ParticleEffect>("ParticleEffect");
}

}  // namespace hl
