#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/scene/FieldReader.h"

namespace hl {

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Scene::TreeChanged(owner_);
    if (owner_) owner_->syncComponent(*this);  // unattached: read at AddComponent
}

bool Component::IsDestroying() const { return destroyQueued_ || dying_ || (owner_ && owner_->IsDestroying()); }

// Takes no fields: a scene file that gives some has them reported as unknown.
void Component::Deserialize(const nlohmann::json& fields) { FieldUseScope::NoteNoFields(fields); }

}  // namespace hl
