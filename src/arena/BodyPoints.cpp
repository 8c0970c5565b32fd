/*
 * Sorts a struck object by its marker component; HitPoint is tested first, so an object with both
 * markers is head.
 */
#include "arena/BodyPoints.h"

#include "platform/GameObject.h"

namespace hl {

BodyZone ZoneOf(const GameObject* colliderObject) {
    if (!colliderObject) return BodyZone::Limb;
    if (colliderObject->GetComponent<HitPoint>()) return BodyZone::Head;
    if (colliderObject->GetComponent<BodyPoint>()) return BodyZone::Body;
    return BodyZone::Limb;
}

}  // namespace hl
