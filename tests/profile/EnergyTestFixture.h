#pragma once
// The energy tests' world: small energy tables, a scripted network clock and advertising
// service, frames driven by hand and the events the energy sends counted.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "data/EventName.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/services/FakeAds.h"
#include "platform/services/FakeNetworkTime.h"
#include "platform/services/Services.h"
#include "profile/EnergyMgr.h"

namespace hl::test {

class EnergyFixture : public ProfileFixture {
protected:
    static constexpr float kPeriod = 60.0f;  // renew_time
    static constexpr int kRenewMax = 30;
    static constexpr int kStoreMax = 999;
    // Purchase row k costs k diamonds and gives 10 * k energy.
    static int RowCost(int row) { return row; }
    static int RowEnergy(int row) { return 10 * row; }

    void SetUp() override {
        ProfileFixture::SetUp();
        InstallServices();
    }

    // Energy tables: renew row 0 and price rows 1..priceRows. Written before the first use.
    void WriteEnergyTables(float period = kPeriod, int renewMax = kRenewMax, int storeMax = kStoreMax,
                           int priceRows = 10) {
        WriteTable("physical_strength_renew", "ID,renew_time,renew_max,store_max",
                   {"1," + std::to_string(period) + "," + std::to_string(renewMax) + "," + std::to_string(storeMax)});
        std::vector<std::string> rows;
        for (int k = 1; k <= priceRows; ++k)
            rows.push_back(std::to_string(k) + "," + std::to_string(RowEnergy(k)) + "," + std::to_string(RowCost(k)));
        WriteRows("physical_strength", "ID,buy_strength,cost_diamond", rows);
    }

    EnergyMgr& StartEnergy() {
        EnergyMgr::Instance().Init();
        return EnergyMgr::Instance();
    }

    // Quits and starts the game again over the same store; the fakes are set up anew.
    EnergyMgr& RestartGame() {
        Restart();
        InstallServices();
        return StartEnergy();
    }

    static void Frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) Engine::Instance().Step(dt);
    }
    // Game time in quarter-second frames (exact in float arithmetic).
    static void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 4.0 + 0.5)); }

    // The network time is asked for (as on gaining focus) and answers with `t`.
    void NetworkAnswers(const DateTime& t) {
        net->SetReachable(true);
        net->SetTime(t);
        EventBus::Global().send<ev::ENERGYNETTIME>(true);
        Services::Pump();
    }
    void NetworkUnreachable() {
        net->SetReachable(false);
        EventBus::Global().send<ev::ENERGYNETTIME>(true);
        Services::Pump();
    }

    // Brings the energy to `n` by spending or granting.
    static void SetEnergy(int n) {
        EnergyMgr& e = EnergyMgr::Instance();
        if (n < e.CurEnergy())
            e.UseEnergy(e.CurEnergy() - n);
        else
            e.AddEnergy(n - e.CurEnergy());
    }

    static DateTime At(int hour, int minute, int second = 0, int day = 10) {
        return DateTime::FromMillis(DateTime{2026, 3, day, hour, minute, second, 0}.ToMillis());
    }
    static DateTime Plus(const DateTime& t, double seconds) {
        return DateTime::FromMillis(t.ToMillis() + static_cast<int64_t>(seconds * 1000.0));
    }

    std::shared_ptr<FakeNetworkTime> net;
    std::shared_ptr<FakeAds> ads;

private:
    void InstallServices() {
        net = std::make_shared<FakeNetworkTime>(clock().Now());
        ads = std::make_shared<FakeAds>();
        Services::Install(net);
        Services::Install(ads);
    }
    void WriteRows(std::string_view name, std::string_view header, const std::vector<std::string>& rows) {
        std::ofstream out(AssetsRoot() / "tables" / (std::string(name) + ".csv"), std::ios::binary);
        out << "test table " << name << "\n" << header << "\n";
        for (const std::string& row : rows) out << row << "\n";
    }
};

// Counts the sends of one channel on the global bus.
template <class E>
struct Counter {
    int count = 0;
    Subscription sub = EventBus::Global().listen<E>([this](auto&&...) { ++count; });
};

}  // namespace hl::test
