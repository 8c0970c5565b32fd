/*
 * Draws a timed streak on a child object of the gun. Of finds or builds that child, Show sets both
 * ends and restarts the countdown, and Update hides the object when the time runs out.
 */
#include "combat/fire/TracerLine.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/RenderData.h"

namespace hl {

TracerLine& TracerLine::Of(GameObject& holder, const std::string& name) {
    Transform& t = holder.transform();
    // The name may hold a slash ("effect/BulletLine"), so children are matched by name, not path.
    GameObject* child = nullptr;
    for (int i = 0; i < t.childCount() && !child; ++i)
        if (t.GetChild(i)->gameObject().name() == name) child = &t.GetChild(i)->gameObject();
    if (!child) child = GameObject::Create(name, &holder);
    if (auto* tracer = child->GetComponent<TracerLine>()) return *tracer;
    auto* tracer = child->AddComponent<TracerLine>();
    // Creates the line renderer before the object is first hidden, so from() and to() have one to
    // read.
    tracer->line();
    child->SetActive(false);
    return *tracer;
}

LineRenderer& TracerLine::line() {
    auto* lr = GetComponent<LineRenderer>();
    if (!lr) lr = gameObject().AddComponent<LineRenderer>();
    // World positions keep a drawn streak in place while the gun that holds it moves or turns.
    lr->useWorldSpace = true;
    return *lr;
}

void TracerLine::Show(const Vector3& from, const Vector3& to) {
    line().SetPositions({from, to});
    // A new shot restarts the time instead of adding to it: with 0.04 s left it goes back to
    // showSeconds.
    m_left = showSeconds;
    gameObject().SetActive(true);
}

void TracerLine::Hide() {
    m_left = 0;
    gameObject().SetActive(false);
}

bool TracerLine::shown() const { return gameObject().activeSelf(); }

Vector3 TracerLine::from() const {
    const auto* lr = GetComponent<LineRenderer>();
    return lr ? lr->GetPosition(0) : Vector3{};
}

Vector3 TracerLine::to() const {
    const auto* lr = GetComponent<LineRenderer>();
    return lr ? lr->GetPosition(1) : Vector3{};
}

void TracerLine::Update() {
    m_left -= Time::deltaTime();
    if (m_left <= 0) Hide();
}

}  // namespace hl
