/*
 * Gives each object a slot in the shared Ref table and recycles slots through a free list. Raising
 * a slot's life invalidates earlier Refs, even after another object takes the slot.
 */
#include "platform/Object.h"

namespace hl {
namespace {
std::vector<std::uint32_t>& freeSlots() {
    static auto* v = new std::vector<std::uint32_t>;
    return *v;
}
std::int64_t g_nextInstanceId = 1;
}  // namespace

namespace detail {
std::vector<RefSlot>& RefSlots() {
    // Slot 0 is the empty Ref's and never holds an object.
    static auto* v = new std::vector<RefSlot>(1);
    return *v;
}
}  // namespace detail

Object::Object() : instanceId_(g_nextInstanceId++) {
    auto& slots = detail::RefSlots();
    auto& free = freeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[slot_].object = this;
}

Object::~Object() { ReleaseRefSlot(); }

void Object::BumpRefLife() {
    // Slot 0 means already released; its life must stay put for empty Refs.
    if (slot_ != 0) ++detail::RefSlots()[slot_].life;
}

void Object::ReleaseRefSlot() {
    if (slot_ == 0) return;
    auto& s = detail::RefSlots()[slot_];
    s.object = nullptr;
    ++s.life;
    freeSlots().push_back(slot_);
    // Makes a second release, such as the destructor's, do nothing.
    slot_ = 0;
}

}  // namespace hl
