#pragma once
// The progression tests' world: the shipped tables copied into a throwaway assets root (so a
// test may replace one), the store in a temporary folder, a manual clock, a scripted network
// time, and the profile started as the title starts it.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/services/FakeNetworkTime.h"
#include "platform/services/Services.h"
#include "profile/EnergyMgr.h"
#include "profile/PlayerDataManager.h"
#include "profile/ProfileFixture.h"
#include "profile/SaveManager.h"
#include "profile/items/ItemManager.h"
#include "weapons/WeaponDataManager.h"

namespace hl::test {

class ProgressionFixture : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        const std::filesystem::path shipped = std::filesystem::path(HOLDLINE_ASSETS_DIR);
        for (const char* folder : {"tables", "settings"}) {
            std::filesystem::create_directories(AssetsRoot() / folder);
            for (const auto& f : std::filesystem::directory_iterator(shipped / folder))
                if (f.is_regular_file())
                    std::filesystem::copy_file(f.path(), AssetsRoot() / folder / f.path().filename(),
                                               std::filesystem::copy_options::overwrite_existing);
        }
        InstallNet();
    }

    // Replaces a table; lines are whole rows.
    void WriteRows(std::string_view name, std::string_view header, const std::vector<std::string>& rows) {
        const auto path = AssetsRoot() / "tables" / (std::string(name) + ".csv");
        std::filesystem::remove(path);
        std::ofstream out(path, std::ios::binary);
        out << "test table " << name << "\n" << header << "\n";
        for (const std::string& row : rows) out << row << "\n";
    }

    // What the title does before the menu.
    void StartProfile() {
        WeaponDataManager::Instance().weaponDataInitLocal();
        ItemManager::Instance().initItems();
        PlayerDataManager& profile = PlayerDataManager::GetInstance();
        GlobalData::Instance().m_isNewPlayer = profile.LoadOrCreate();
        profile.Init();
        profile.SavePlayerData();
        EnergyMgr::Instance().Init();
        SaveManager::Instance().checkTodayDayOfYear();
    }

    void RestartGame() {
        Restart();
        InstallNet();
        StartProfile();
    }

    void InstallNet() {
        net = std::make_shared<FakeNetworkTime>(clock().Now());
        Services::Install(net);
    }

    static int Gold() { return PlayerDataManager::GetInstance().GoldMoney(); }
    static int Diamonds() { return PlayerDataManager::GetInstance().Diamonds(); }

    std::shared_ptr<FakeNetworkTime> net;
};

}  // namespace hl::test
