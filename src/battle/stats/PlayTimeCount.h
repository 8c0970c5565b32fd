#pragma once
// The campaign's time limit on the battle interface: the level's `time` in seconds counts down
// one second per second of game time (frozen by the pause), and the battle is lost when it
// shows "0 : 00". A level without a limit (time 0 or less, or none) only counts the time spent.
// The clock stops for good once the battle is decided, so a won battle never times out. The
// battle's statistics start over when the clock is made.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class Text;

class PlayTimeCount : public Component {
public:
    int maxTime = 0;
    int minute = 0;
    int second = 0;
    double m_time = 0;

    // "2 : 05".
    static std::string Format(int minute, int second);
    // The level's limit in seconds; 0 when it has none.
    static int LevelTime(int level);

    bool hasLimit() const { return m_limited; }
    bool stopped() const { return m_stopped; }
    // Whole seconds ticked since the battle began.
    int elapsed() const { return m_elapsed; }

    // "GameEnd": the time spent into the statistics.
    void sendCostTime();
    // The battle is decided: no more ticks.
    void Stop() { m_stopped = true; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void tick();
    void show();
    void hideText();

    Ref<Text> m_text;
    bool m_running = false;
    bool m_limited = false;
    bool m_stopped = false;
    int m_elapsed = 0;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
