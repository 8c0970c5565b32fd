/*
 * Runs timed records and draws each in the scene. Create makes a record held jointly by the
 * controller's map and a view. The view's Update lowers the time, so a record stands still while
 * its view is not updated. Control goes the other way through flags: the controller sets
 * m_timeStop or m_timeOver, and the view reads them on its next Update. A view does nothing in
 * Update until Init has given it a record.
 */
#include "enemies/roles/CountDown.h"

#include <cmath>

#include "arena/AudioMusicManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ProcessState.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/scene/PrefabCache.h"
#include "platform/ui/Widgets.h"

namespace hl {

void CountDownData::Update(float dt) {
    if (m_timeOver || m_timeStop) return;
    m_curTime -= dt;
    // The last step can overshoot: 0.01 s left of 10 with a dt of 0.03 gives -0.02 and a share of
    // -0.002. A maximum of zero gives 0 instead of a division by zero.
    m_timePercent = m_maxTime > 0 ? m_curTime / m_maxTime : 0.0f;
    if (m_curTime <= m_minTime) m_timeOver = true;
}

// ---------------------------------------------------------------------------- view

std::string CountDownView::SecondsText(float curTime) {
    const float up = std::ceil(curTime);
    return std::to_string(static_cast<int>(up > 0 ? up : 0));
}

void CountDownView::Awake() {
    m_audio = gameObject().GetComponent<AudioSource>();
    if (!m_audio) m_audio = gameObject().AddComponent<AudioSource>();
    if (Transform* time = transform().Find("Time")) {
        if (Transform* fill = time->Find("SliderImage")) m_fill = fill->gameObject().GetComponent<Image>();
        if (Transform* text = time->Find("NumText")) m_text = text->gameObject().GetComponent<Text>();
    }
}

void CountDownView::Init(std::shared_ptr<CountDownData> data) {
    m_data = std::move(data);
    m_hiding = false;
    if (const Camera* cam = Camera::main()) {
        const Vector3 eye = cam->transform().position();
        transform().LookAt(eye);
        transform().Rotate({0, 180, 0});
        const float d = Vector3::Distance(transform().position(), eye);
        // The scale grows with distance, so the view looks equally large from near and far: 24
        // units give 0.01, the scale Create sets. It is worked out once here and does not follow
        // later camera moves.
        transform().SetLocalScale({d / 2400.0f, d / 2400.0f, 1.0f});
    }
    if (m_data) {
        m_shownText = SecondsText(m_data->m_curTime);
        m_shownFill = m_data->m_timePercent;
    }
}

void CountDownView::OnEnable() {
    m_singFast = false;
    playWarn(0);
}

void CountDownView::Start() { call(m_onTimeStart); }

// Hiding runs m_onClose after either ending; after a run-out, m_onTimeover has come first.
void CountDownView::OnDisable() {
    if (m_audio) m_audio->Stop();
    m_warnClip = {};
    call(m_onClose);
}

void CountDownView::playWarn(int which) {
    m_warnClip = kWarnClips[which];
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->PlayEffectByID(m_warnClip, m_audio, 0.0f, true);
}

void CountDownView::call(const Callbacks& list) {
    // A callback may close or clear the view's lists: run a copy.
    const Callbacks copy = list;
    for (const auto& f : copy)
        if (f) f();
}

void CountDownView::Update() {
    if (!m_data || m_hiding) return;
    // The flag makes the switch happen once per showing; a count-down made with 5 s or less
    // switches on its first Update.
    if (!m_singFast && m_data->m_curTime <= kFastFrom) {
        m_singFast = true;
        if (m_audio) m_audio->Stop();
        playWarn(1);
    }
    // Tested before the time is lowered, so the frame that reaches the end still draws 0 and
    // m_onTimeover runs one Update later.
    if (m_data->m_timeOver) {
        m_hiding = true;
        // Callbacks may destroy this view or give it a new record, so the ending works through a
        // handle and a local share of the old record.
        const Ref<GameObject> self(&gameObject());
        const std::shared_ptr<CountDownData> data = m_data;
        if (data->RanOut()) call(m_onTimeover);
        // Finds nothing if Close already dropped the record. Matching by record also spares a new
        // count-down that the callback made for the same owner.
        CountDownCtrl::Instance().Release(data.get());
        if (self) gameObject().SetActive(false);
        return;
    }
    call(m_onTimeUpdate);
    m_data->Update(Time::deltaTime());
    m_shownFill = m_data->m_timePercent;
    m_shownText = SecondsText(m_data->m_curTime);
    if (m_fill) m_fill->SetFillAmount(m_shownFill);
    if (m_text) m_text->text = m_shownText;
    faceAwayFromCamera();
}

void CountDownView::faceAwayFromCamera() {
    const Camera* cam = Camera::main();
    if (!cam) return;
    const Vector3 away = transform().position() - cam->transform().position();
    if (away.SqrMagnitude() > 0) transform().SetRotation(Quaternion::LookRotation(away, Vector3::up()));
}

// ---------------------------------------------------------------------------- controller

CountDownCtrl& CountDownCtrl::Instance() { return ProcessSingleton<CountDownCtrl>::Instance(); }

CountDownView* CountDownCtrl::Create(float seconds, const Vector3& position, GameObject* owner) {
    if (!owner) return nullptr;
    // The old view holds its own share of the record, so it can still read the over mark after the
    // map lets go.
    Close(owner);
    GameObject* obj = PrefabCache::Instance().Fetch(CountDownView::kResource)
                          ? PrefabCache::Instantiate(CountDownView::kResource)
                          : GameObject::Create("CountDownView");
    if (!obj) return nullptr;
    obj->transform().SetPosition(position + Vector3{0, 0.2f, 0});
    obj->transform().SetLocalRotation(Quaternion::identity());
    obj->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* view = obj->GetComponent<CountDownView>();
    if (!view) view = obj->AddComponent<CountDownView>();
    auto data = std::make_shared<CountDownData>();
    data->m_curTime = data->m_maxTime = seconds;
    m_dataDict[owner->GetInstanceID()] = data;
    view->Init(std::move(data));
    return view;
}

CountDownData* CountDownCtrl::Find(const GameObject* owner) const {
    if (!owner) return nullptr;
    const auto it = m_dataDict.find(owner->GetInstanceID());
    return it == m_dataDict.end() ? nullptr : it->second.get();
}

// Freezes the time but nothing else: the record stays in the map and the view stays up, still
// running m_onTimeUpdate.
void CountDownCtrl::Stop(GameObject* owner) {
    if (CountDownData* d = Find(owner)) d->m_timeStop = true;
}

void CountDownCtrl::Release(const CountDownData* data) {
    for (auto it = m_dataDict.begin(); it != m_dataDict.end(); ++it)
        if (it->second.get() == data) {
            m_dataDict.erase(it);
            return;
        }
}

void CountDownCtrl::StopAll() {
    for (auto& [key, d] : m_dataDict) d->m_timeStop = true;
}

void CountDownCtrl::Close(GameObject* owner) {
    if (!owner) return;
    const auto it = m_dataDict.find(owner->GetInstanceID());
    if (it == m_dataDict.end()) return;
    // Marked before erasing, because the iterator, and the record if no view shares it, are gone
    // afterwards.
    it->second->m_timeOver = true;
    m_dataDict.erase(it);
}

void CountDownCtrl::CloseAll() {
    for (auto& [key, d] : m_dataDict) d->m_timeOver = true;
    m_dataDict.clear();
}

void RegisterCountDownComponents() { ComponentRegistry::Register<CountDownView>("CountDownView"); }

}  // namespace hl
