#pragma once
// The count-down shown above a person: a kidnapper's threat over his hostage, a planted bomb's
// fuse. One shared controller keeps a record per owner; the view above the head shows the record's
// fill and whole seconds left, ticks its warning (faster from 5 s left), and calls its owner back
// when it runs out. A closed count-down hides without calling back.
//
// Records are keyed by the owner object's handle, never its name: pooled clones share names, and
// one clone's count-down must not replace another's.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl {

class AudioSource;
class GameObject;
class Image;
class Text;

struct CountDownData {
    float m_curTime = 0;
    float m_maxTime = 0;
    float m_minTime = 0;
    float m_timePercent = 1;
    bool m_timeOver = false;
    bool m_timeStop = false;

    // One frame: unless stopped or over, the time runs down; reaching the end marks it over.
    void Update(float dt);
    // Over because it ran out, not because it was closed.
    bool RanOut() const { return m_timeOver && m_curTime <= m_minTime; }
};

class CountDownView final : public Component {
public:
    static constexpr std::string_view kResource = "actor/common/CountDownView";
    static constexpr std::string_view kWarnClips[2] = {"countdown_tick", "countdown_tick_fast"};
    static constexpr float kFastFrom = 5.0f;

    using Callbacks = std::vector<std::function<void()>>;
    Callbacks m_onTimeStart, m_onTimeUpdate, m_onTimeover, m_onClose;

    void Init(std::shared_ptr<CountDownData> data);
    const std::shared_ptr<CountDownData>& data() const { return m_data; }
    // The text the view shows: the smallest whole number not below the time left.
    static std::string SecondsText(float curTime);
    const std::string& shownText() const { return m_shownText; }
    float shownFill() const { return m_shownFill; }
    // The warning sound looping now ("" before the view showed).
    std::string_view warnClip() const { return m_warnClip; }
    bool singFast() const { return m_singFast; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    void playWarn(int which);
    void faceAwayFromCamera();
    static void call(const Callbacks& list);

    std::shared_ptr<CountDownData> m_data;
    AudioSource* m_audio = nullptr;
    Image* m_fill = nullptr;
    Text* m_text = nullptr;
    std::string m_shownText;
    float m_shownFill = 1;
    std::string_view m_warnClip;
    bool m_singFast = false;
    bool m_hiding = false;
};

class CountDownCtrl {
public:
    static CountDownCtrl& Instance();

    // A new count-down of `seconds` for `owner`, shown 0.2 above `position`; null without an owner.
    // An owner that still has one gets the old one closed first.
    CountDownView* Create(float seconds, const Vector3& position, GameObject* owner);
    void Stop(GameObject* owner);
    void StopAll();
    // Marks it over and forgets it: the view hides without the run-out call.
    void Close(GameObject* owner);
    void CloseAll();

    // Forgets a record that ran out (its view hid).
    void Release(const CountDownData* data);
    // The owner's record, null when it has none.
    CountDownData* Find(const GameObject* owner) const;
    std::size_t size() const { return m_dataDict.size(); }

private:
    std::map<std::int64_t, std::shared_ptr<CountDownData>> m_dataDict;
};

void RegisterCountDownComponents();

}  // namespace hl
