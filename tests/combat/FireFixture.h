/*
 * Builds a battle from code and steps it by hand, so tests can set a number and read back its
 * result. SetUp has to run before anything is built, because it puts the layer and item tables
 * under the test's assets folder and gives the pool its bullet factory. MakeRig and MakeEnemy then
 * create the objects and hand back structs of plain pointers to their parts. Shots and blasts
 * reach an enemy through its DamageHandler, which works on the FakeEnemy beside it, and tests read
 * or change that model's fields directly between calls to Frames.
 */
#pragma once
// A small battle for the firing, camera and close-up tests: the shipped layer table, a player
// rig (Police object with PlayerData and its receiver, CameraRoot, Main Camera with the gun), a
// stand-in enemy model with head, body and limb colliders, pooled bullets made in code, and
// frames of 1/60 s. The player's weapon and hero are set field by field, so no weapon tables
// are needed.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arena/BodyPoints.h"
#include "combat/camera/CameraRootController.h"
#include "combat/camera/FPSCameraController.h"
#include "combat/fire/AttackSources.h"
#include "combat/fire/DamageHandler.h"
#include "combat/fire/HitScanBullet.h"
#include "combat/fire/Shoot.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "data/Layers.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderData.h"
#include "profile/ProfileFixture.h"
#include "weapons/WeaponData.h"

namespace hl::test {

// The enemy model as the damage rules see it.
class FakeEnemy final : public Component, public IEnemyModel {
public:
    float hp = 100, maxHp = 100;
    // With no defence by default, a test that cares about armour sets these itself.
    float defHead = 0, defBody = 0, defLimbs = 0;
    int type = 1;
    bool loaded = true;
    bool invincible = false;
    float atk = 10;
    // The shooter tests switch this to "1" to get shots aimed at the player's head; "-1" gives
    // ordinary ones.
    std::string guidFire = "-1";
    WeaponData weapon;
    int deaths = 0;
    // Stays -1 until Dead is called, so it also tells that no death was reported.
    int lastHitKind = -1;
    float lastDamage = 0;

    float GetEnemy_CurrentHp() const override { return hp; }
    // Stores the value unclamped, so hp can fall below zero or exceed maxHp.
    void SetEnemy_CurrentHp(float v) override { hp = v; }
    float GetEnemy_HP() const override { return maxHp; }
    float Enemy_def_head() override { return defHead; }
    float Enemy_def_body() override { return defBody; }
    float Enemy_def_limbs() override { return defLimbs; }
    int EnemyType() const override { return type; }
    bool Loaded() const override { return loaded; }
    bool IsInvincible() const override { return invincible; }
    WeaponData& GetWeaponData() override { return weapon; }
    float Enemy_atk() const override { return atk; }
    std::string_view GuidFire() const override { return guidFire; }
    // Only takes notes: the object and its parts stay in place, so a test can still inspect them
    // after the death. The damage is copied because the DamageInfo belongs to the caller.
    void Dead(int hitKind, DamageInfo& damage) override {
        ++deaths;
        lastHitKind = hitKind;
        lastDamage = damage.m_damageF;
    }
};

class FireFixture : public ProfileFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ProfileFixture::SetUp();
        std::ifstream shipped(std::string(HOLDLINE_ASSETS_DIR) + "/settings/layers.json", std::ios::binary);
        // An ofstream does not create folders; without this the copy below would fail to open and
        // write nothing, with no error raised.
        std::filesystem::create_directories(AssetsRoot() / "settings");
        std::ofstream(AssetsRoot() / "settings" / "layers.json", std::ios::binary) << shipped.rdbuf();
        // Values follow the column order: row 401 is a type 1 item with range 5 and damage 50 to
        // 80, and row 7 a type 5 item with fixed damage 100 and 40 in item_HP.
        WriteTable("item_use",
                   "ID,item_ID,item_type,item_name,item_range,item_damage_lower,item_damage_upper,item_cool,item_HP,"
                   "shot_gap,shot_time",
                   {"401,401,1,grenade,5,50,80,10,0,0,0", "402,402,2,rocket,5,80,120,10,0,0,0",
                    "403,403,3,kit,0,0,0,10,0,0,0", "7,7,5,barrel,4,100,100,0,40,0,0"});
        // Whatever path is asked for, the result has the same two components, so player and enemy
        // bullets differ only by name. A test that needs the shipped prefabs must clear this
        // factory first.
        PoolManager::Instance().Pool("MyGame").SetFactory([](const std::string& path) -> GameObject* {
            GameObject* bullet = GameObject::Create(path);
            bullet->AddComponent<MeshRenderer>();
            bullet->AddComponent<HitScanBullet>();
            return bullet;
        });
    }

    static const Layers& L() { return Layers::Get(); }

    // The step is fixed, so times can be counted in frames: 6 frames are 0.1 s.
    static void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Engine::Instance().Step(dt);
    }

    // A weapon whose derived stats are what the test says.
    static HeroWeaponData Weapon(float power, float crit = 0, float critDamage = 1, float head = 1) {
        // With the default arguments there is no critical chance and both multipliers are 1, so
        // neither luck nor a head hit scales the power passed in.
        HeroWeaponData w;
        w.wpn_ID = 1101;
        w.wpn_type = 1;
        w.SetWeapon_fire_power(power);
        w.SetWeapon_crit(crit);
        w.crit_damage = critDamage;
        w.headshot_damage = head;
        w.SetWeapon_fire_rate(10);
        w.SetWeapon_magazine_size(30);
        w.SetWeapon_reload_speed(2);
        w.SetWeapon_accuracy(0.5f);
        w.SetWeapon_recoil(1);
        w.aim_fov = 20;
        w.aim_angle = 40;
        return w;
    }

    struct Rig {
        GameObject* player = nullptr;
        PlayerData* data = nullptr;
        DamageHandler* receiver = nullptr;
        GameObject* root = nullptr;
        CameraRootController* cameraRoot = nullptr;
        GameObject* camera = nullptr;
        FPSCameraController* fps = nullptr;
        Shoot* gun = nullptr;
    };

    // The player at the origin looking along +z; the camera 1.6 up. Answers "GetPlayerData".
    Rig MakeRig(const HeroWeaponData& weapon, int hp = 1000) {
        Rig r;
        r.player = GameObject::Create("Police");
        r.player->SetLayer(L().Police);
        r.data = r.player->AddComponent<PlayerData>();
        HeroData hero;
        hero.hero_total_HP = hp;
        hero.hero_total_def = 1;
        // The same weapon fills all three slots, so the current one is the test's weapon whichever
        // slot is selected.
        r.data->Init(hero, {weapon, weapon, weapon});
        auto* body = r.player->AddComponent<CapsuleCollider>();
        body->SetCenter({0, 1, 0});
        r.receiver = r.player->AddComponent<DamageHandler>();
        // The listener holds a Ref, so once the player is destroyed it answers with nothing
        // instead of a dangling pointer. The subscription is kept in the fixture, since the rig
        // itself may be a local of the test.
        m_rigSubs.push_back(EventBus::Global().listen<ev::GETPLAYERDATA_Data>(
            [data = Ref<PlayerData>(r.data)]() -> std::optional<PlayerData*> {
                if (!data) return std::nullopt;
                return data.get();
            }));

        r.root = GameObject::Create("CameraRoot", r.player);
        r.root->transform().SetLocalPosition({0, 1.6f, 0});
        r.camera = GameObject::Create("Main Camera", r.root);
        r.camera->SetTag(Camera::kMainCameraTag);
        r.camera->AddComponent<Camera>();
        r.gun = r.camera->AddComponent<Shoot>();
        r.fps = r.camera->AddComponent<FPSCameraController>();
        r.cameraRoot = r.root->AddComponent<CameraRootController>();
        return r;
    }

    struct Enemy {
        GameObject* root = nullptr;
        FakeEnemy* model = nullptr;
        DamageHandler* receiver = nullptr;
        GameObject* head = nullptr;
        GameObject* body = nullptr;
        GameObject* limb = nullptr;
    };

    // A standing figure at `at`: head sphere at 1.7, torso box at 1.1, a leg box at 0.4.
    Enemy MakeEnemy(const Vector3& at, int layer = -1) {
        Enemy e;
        e.root = GameObject::Create("enemy");
        // A negative layer stands for the enemy layer. Passing People instead makes a hostage of
        // the same build, as the explosion tests do.
        const int l = layer < 0 ? L().Enemy : layer;
        e.root->SetLayer(l);
        e.root->transform().SetPosition(at);
        e.model = e.root->AddComponent<FakeEnemy>();
        e.head = part(e.root, "head", {0, 1.7f, 0}, l);
        e.head->AddComponent<SphereCollider>()->SetRadius(0.15f);
        e.head->AddComponent<HitPoint>();
        e.body = part(e.root, "body", {0, 1.1f, 0}, l);
        // The torso spans heights 0.75 to 1.45, the leg 0.05 to 0.75 and the head 1.55 to 1.85. A
        // level shot from the camera at 1.6 therefore meets the head, and one aimed at 1.1 the
        // torso.
        e.body->AddComponent<BoxCollider>()->SetSize({0.5f, 0.7f, 0.3f});
        e.body->AddComponent<BodyPoint>();
        e.limb = part(e.root, "leg", {0, 0.4f, 0}, l);
        e.limb->AddComponent<BoxCollider>()->SetSize({0.3f, 0.7f, 0.3f});
        e.receiver = e.root->AddComponent<DamageHandler>();
        return e;
    }

    // Turns the camera to look at a point (the crosshair is the view's centre).
    static void AimAt(const Rig& r, const Vector3& point) {
        // The point must not be the camera's own position, as a zero vector gives no direction.
        r.camera->transform().SetForward(point - r.camera->transform().position());
    }

private:
    static GameObject* part(GameObject* root, const char* name, const Vector3& local, int layer) {
        GameObject* go = GameObject::Create(name, root);
        go->SetLayer(layer);
        go->transform().SetLocalPosition(local);
        return go;
    }

    std::vector<Subscription> m_rigSubs;
};

}  // namespace hl::test
