/*
 * Turns counted events and deaths into the end of a level, with each object giving its result at
 * most once. A win is sent straight from the counting call. Both kinds of failure go through the
 * shared close-up, and its end listener sends GAMEFAIL_NODEAD, so a failure is announced only
 * after the look time has run out.
 */
#include "battle/flow/EndModes.h"

#include <algorithm>
#include <memory>
#include <string>

#include "arena/FlowLinks.h"
#include "arena/SceneLookup.h"
#include "battle/flow/FeatureUI.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace hl {

namespace {

// Adds a listener that removes itself when it fires.
void once(UIEvent<>& event, std::function<void()> fn) {
    // The listener must know its own id to remove itself, and that id exists only once AddListener
    // has returned, so both sides share it.
    auto id = std::make_shared<int>(0);
    *id = event.AddListener([&event, id, fn = std::move(fn)] {
        event.RemoveListener(*id);
        fn();
    });
}

// The close-up that ends a battle in failure; `killAtMiddle` kills the target halfway.
void failureCloseUp(GameObject* target, std::string_view text, bool killAtMiddle) {
    FeatureUI* view = FeatureUI::Instance();
    const Ref<GameObject> person(target);
    if (killAtMiddle) {
        once(view->onMiddle, [person] {
            if (GameObject* p = person.get()) p->Events().send<FlowLinks::CloseUpKill>();
        });
    }
    once(view->onEnd, [] { EventBus::Global().send<ev::GAMEFAIL_NODEAD>(); });
    view->SetTarget(target, FeatureUI::kLookTime, std::string(text));
}

}  // namespace

EndModeS1* EndModeS1::Instance() { return SceneLookup::Single<EndModeS1>("EndModeS1"); }

void EndModeS1::SetTotalCount(int total) { TotalCount = std::max(1, total); }

bool EndModeS1::SetModel(const std::function<void()>& onReached) {
    ++m_count;
    // With TotalCount 3 the first two calls return false, the third sends, and a fourth is stopped
    // by m_sent.
    if (m_sent || m_count < std::max(1, TotalCount)) return false;
    m_sent = true;
    if (onReached) onReached();
    EventBus::Global().send<ev::GAMESUCESS>();
    return true;
}

EndModeF1* EndModeF1::Instance() { return SceneLookup::Single<EndModeF1>("EndModeF1"); }

bool EndModeF1::SetModel(GameObject* person) {
    if (m_started) return false;
    m_started = true;
    failureCloseUp(person, kText, true);
    return true;
}

EndModeF2* EndModeF2::Instance() { return SceneLookup::Single<EndModeF2>("EndModeF2"); }

bool EndModeF2::SetModel(GameObject* target) {
    ++m_count;
    if (m_started || m_count < std::max(1, TotalCount)) return false;
    m_started = true;
    failureCloseUp(target, kText, false);
    return true;
}

}  // namespace hl
