#pragma once
// One held item: its id, its count and the inventory-screen slot that shows it.
#include <climits>
#include <memory>

namespace hl {

// The inventory screen's cell for one item; the screen owns it, the entry only watches it.
class ItemSlot {
public:
    virtual ~ItemSlot() = default;
    virtual void SetSelected(bool selected) = 0;
    virtual void ShowNum(int num) = 0;
};

class ItemMember {
public:
    ItemMember() = default;
    ItemMember(int id, int num) : m_ID(id), m_num(num) {}

    int getId() const { return m_ID; }
    int getNum() const { return m_num; }
    // Saturates instead of wrapping round, so a huge grant never turns a count negative.
    void addNum(int n) {
        const long long sum = static_cast<long long>(m_num) + n;
        m_num = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
    }
    // Empty once the screen that made the slot has gone.
    std::shared_ptr<ItemSlot> getConrtol() const { return m_objControl.lock(); }
    void setControl(std::weak_ptr<ItemSlot> control) { m_objControl = std::move(control); }

    int m_ID = 0;
    int m_num = 0;
    std::weak_ptr<ItemSlot> m_objControl;
};

}  // namespace hl
