#pragma once
// Base of everything a Ref can point at (GameObject and Component). Each object owns a slot in a
// process-wide table; the slot's life counter moves on when the object is destroyed or recycled,
// so a Ref taken before that resolves to nothing afterwards.
#include <cstdint>
#include <vector>

namespace hl {

class Object;

namespace detail {
struct RefSlot {
    Object* object = nullptr;
    std::uint32_t life = 0;
};
// Never shrinks and is never freed: a Ref held by a static outliving every object stays safe.
std::vector<RefSlot>& RefSlots();

inline Object* ResolveRef(std::uint32_t slot, std::uint32_t life) {
    const auto& slots = RefSlots();
    if (slot >= slots.size()) return nullptr;
    const RefSlot& s = slots[slot];
    return s.life == life ? s.object : nullptr;
}
}  // namespace detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the run, never reused.
    std::int64_t GetInstanceID() const { return instanceId_; }
    std::uint32_t refSlot() const { return slot_; }
    std::uint32_t refLife() const { return detail::RefSlots()[slot_].life; }

protected:
    Object();
    virtual ~Object();

    // Every Ref taken so far goes empty; the object itself stays.
    void BumpRefLife();
    // Every Ref goes empty now and no new one can be taken (the object is being freed).
    void ReleaseRefSlot();

private:
    std::int64_t instanceId_;
    std::uint32_t slot_;
};

}  // namespace hl
