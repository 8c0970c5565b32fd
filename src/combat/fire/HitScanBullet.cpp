/*
 * Turns a CREATE_BULLET event into one immediate ray attack and, where wanted, an impact mark with
 * a sound. SetDmp picks the damage type and layer mask from the attacker, lets BattleUtil make the
 * attack, then stores the outcome and end point that Shooter reads for its streak. The mark comes
 * either straight from SetDmp, when the struck object has no damage receiver, or through
 * SHOW_BULLETEFFECT on this object's bus. Awake must have subscribed before a gun sends the first
 * event.
 */
#include "combat/fire/HitScanBullet.h"

#include <algorithm>

#include "arena/AudioMusicManager.h"
#include "arena/BodyPoints.h"
#include "arena/ColliderCache.h"
#include "combat/fire/AttackSources.h"
#include "combat/fire/BattleUtil.h"
#include "combat/fire/DecalManager.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "data/Layers.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/render/RenderData.h"

namespace hl {

namespace {
constexpr std::string_view kImpactSounds[] = {GameDefine::Bullet_Impact1, GameDefine::Bullet_Impact2,
                                              GameDefine::Bullet_Impact3, GameDefine::Bullet_Impact4,
                                              GameDefine::Bullet_Impact5, GameDefine::Bullet_Impact6};

// Where an aimed enemy shot goes: the player's head marker, else the player.
GameObject* playerHead() {
    PlayerData* player = EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr);
    if (!player) return nullptr;
    if (HitPoint* head = player->gameObject().GetComponentInChildren<HitPoint>(true)) return &head->gameObject();
    return &player->gameObject();
}
}  // namespace

void HitScanBullet::Awake() {
    // Both subscriptions sit on this object's own bus, so a shot reaches only the bullet it was
    // sent to.
    EventBus& bus = gameObject().Events();
    m_subs.push_back(bus.listen<ev::CREATE_BULLET>([this](GameObject* source, int count) { SetDmp(source, count); }));
    m_subs.push_back(bus.listen<ev::SHOW_BULLETEFFECT>([this](DamageInfo& d) { PlayEffect(d); }));
    m_Initialized = true;
}

void HitScanBullet::OnDestroy() { m_subs.clear(); }

void HitScanBullet::showRenderers(bool show) {
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(show);
    for (LineRenderer* r : gameObject().GetComponentsInChildren<LineRenderer>(true)) r->SetEnabled(show);
}

void HitScanBullet::SetDmp(GameObject* attackSource, int attackCount) {
    m_attackSource = Ref<GameObject>(attackSource);
    m_attackCount = attackCount;
    // A pooled bullet is used again, so the mark flag and the renderers hidden by an earlier hit
    // are reset for each shot.
    m_effectShown = false;
    showRenderers(true);

    const Layers& layers = Layers::Get();
    // PartnerBullet and the player's mask are the fallback for a source that is neither enemy nor
    // player, such as a cannon.
    DamageType type = DamageType::PartnerBullet;
    std::uint32_t mask = layers.PlayerBlockers;
    if (DamageInfo::IsEnemy(attackSource)) {
        type = DamageType::EnemyBullet;
        mask = layers.EnemyBlockers;
        IEnemyModel* enemy = attackSource->GetComponent<IEnemyModel>();
        // Any value but "-1" makes an aimed shot: the ray tests the Police layer alone, so objects
        // on other layers do not stop it, and the bullet turns to the player's head. This must
        // come before the end point and the ray, which both use the new forward.
        if (enemy->GuidFire() != "-1") {
            mask = Layers::Mask({layers.Police});
            if (GameObject* head = playerHead()) transform().LookAt(head->transform().position());
        }
    } else if (DamageInfo::IsPlayer(attackSource)) {
        type = DamageType::PlayerBullet;
    }

    // The attack runs the receiver's code, which may destroy this bullet. The ref then reads null,
    // and the struck branch returns before touching any member.
    const Ref<GameObject> self(&gameObject());
    DamageInfo damage(attackSource, type, &transform(), 0.0f);
    // Assumes a miss at first: a bullet at (0, 0, 0) facing +z with the default range ends at (0,
    // 0, 200). A hit replaces this with the struck point.
    m_endPoint = transform().position() + transform().forward() * m_range;
    if (!BattleUtil::Instance().AttackOnePoint(damage, m_range, mask)) {
        m_outcome = Outcome::Missed;
        if (self) gameObject().SetActive(false);
    } else if (!self) {
        return;
    } else {
        m_endPoint = damage.m_hit.hit_pos;
        // The spent bullet stays where it stopped, not at the muzzle (for the player, the eye).
        transform().SetPosition(m_endPoint);
        GameObject* struck = damage.m_hit.HitObject();
        const bool receiver = struck && ColliderCache::Instance().GetRootDamages(struck);
        m_outcome = receiver ? Outcome::Receiver : Outcome::NoReceiver;
        // With a receiver present the mark is left to SHOW_BULLETEFFECT, so the receiving side
        // decides whether one appears.
        if (!receiver) PlayEffect(damage);
        const int layer = struck ? struck->layer() : -1;
        if (layer == layers.Police || layer == layers.People || layer == layers.Enemy) showRenderers(false);
    }
    // Missed and inactive bullets are handed over too, so the manager can recycle them once newer
    // ones push them out.
    if (self) DecalManager::Instance().Add(&gameObject());
}

void HitScanBullet::PlayEffect(DamageInfo& damage) {
    if (m_effectShown) return;
    // Set before the checks below, so a call that ends at a missing object or an excluded layer
    // also uses up this shot's mark.
    m_effectShown = true;
    const GameObject* struck = damage.m_hit.HitObject();
    if (!struck) return;
    if (std::find(NoDecalOnTheseLayers.begin(), NoDecalOnTheseLayers.end(), struck->layer()) !=
        NoDecalOnTheseLayers.end())
        return;
    GameObject* mark = GameObject::Create(std::string(kImpactEffect));
    mark->transform().SetPosition(damage.m_hit.hit_pos);
    // A normal shorter than about 0.001 gives no usable direction, so the mark then keeps its
    // default rotation.
    if (damage.m_hit.hit_normal.SqrMagnitude() > 1e-6f) mark->transform().SetForward(damage.m_hit.hit_normal);
    auto* fx = mark->AddComponent<ParticleEffect>();
    fx->effect = std::string(kImpactEffect);
    fx->Play();
    DecalManager::Instance().AddEffect(mark);
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) {
        // The upper bound is the array length, six, so this relies on the integer Range leaving
        // that bound out; the valid indices are 0 to 5.
        const int pick = Random::Global().Range(0, static_cast<int>(std::size(kImpactSounds)));
        audio->PlayEffectByID(kImpactSounds[pick]);
    }
}

}  // namespace hl
