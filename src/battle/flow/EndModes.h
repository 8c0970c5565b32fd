#pragma once
// The end-of-level objects of a battle, each the scene's single object named after its class,
// made on first use and gone with the scene.
//   EndModeS1: counts success events and sends "GameSucess" once the count reaches TotalCount.
//   EndModeF1: a hostage or guarded person died: close-up on it, the person dies halfway, and
//              at the end "GameFail_NoDead".
//   EndModeF2: counts escaped targets; at TotalCount the close-up on the target, then
//              "GameFail_NoDead".
#include <functional>
#include <string_view>

#include "platform/Component.h"

namespace hl {

class GameObject;

class EndModeS1 : public Component {
public:
    static EndModeS1* Instance();

    // At least 1: a level whose wave table has no target still ends on its first success.
    int TotalCount = 1;
    void SetTotalCount(int total);
    // Counts one success; true, with "GameSucess" sent, on the call that reaches the total.
    // `onReached` runs just before the send.
    bool SetModel(const std::function<void()>& onReached = {});
    int count() const { return m_count; }

private:
    int m_count = 0;
    bool m_sent = false;
};

class EndModeF1 : public Component {
public:
    static constexpr std::string_view kText = "Hostages die, game fails";
    static EndModeF1* Instance();

    // Starts the close-up on the person (which may be gone: the failure still follows). Only the
    // first call of a battle does anything; true when it started.
    bool SetModel(GameObject* person);

private:
    bool m_started = false;
};

class EndModeF2 : public Component {
public:
    static constexpr std::string_view kText = "Assassination target reaches the end, the game fails";
    static EndModeF2* Instance();

    int TotalCount = 1;
    // Counts one escape; true when this one reached the total and started the close-up.
    bool SetModel(GameObject* target);
    int count() const { return m_count; }

private:
    int m_count = 0;
    bool m_started = false;
};

}  // namespace hl
