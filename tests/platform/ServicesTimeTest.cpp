/*
 * Checks the network time services, which answer a time request on a later Pump and say whether
 * the time came from a server or from the device clock. A manual clock stands in for the device,
 * so the fallback times are exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/ProcessState.h"
#include "platform/services/FakeNetworkTime.h"
#include "platform/services/LocalNetworkTime.h"

using namespace hl;

namespace {

class NetworkTimeTest : public ::testing::Test {
protected:
    // The clock is installed process-wide before each test, and the reset in TearDown removes it
    // again.
    void SetUp() override { Clock::Install(device); }
    void TearDown() override { resetProcessState(); }

    std::shared_ptr<ManualClock> device = std::make_shared<ManualClock>(DateTime{2026, 3, 9, 8, 0, 0, 0});
    std::vector<NetTimeAnswer> got;
    NetworkTimeService::Callback record() {
        return [this](const NetTimeAnswer& a) { got.push_back(a); };
    }
};

const DateTime kServer{2026, 3, 10, 12, 30, 0, 0};

}  // namespace

TEST_F(NetworkTimeTest, WithoutAServerTheDeviceClockAnswersAndSaysSo) {
    LocalNetworkTime time;
    time.RequestTime(record());
    EXPECT_TRUE(got.empty());
    // Moving the clock between request and pump tells the two moments apart: 8:00:00 plus 90
    // seconds must give 8:01:30.
    device->AdvanceSeconds(90);  // read when delivered, not when asked
    time.Pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].FromNetwork());
    EXPECT_EQ(got[0].time, (DateTime{2026, 3, 9, 8, 1, 30, 0, 1}));
}

TEST_F(NetworkTimeTest, ServerTimeWhenReachableDeviceClockWhenNot) {
    std::optional<DateTime> reply = kServer;
    // The lambda reads reply by reference, so resetting it later acts as a server that stopped
    // answering.
    LocalNetworkTime time([&] { return reply; });
    time.RequestTime(record());
    time.Pump();
    reply.reset();
    time.RequestTime(record());
    time.Pump();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].FromNetwork());
    EXPECT_EQ(got[0].time, kServer);
    EXPECT_FALSE(got[1].FromNetwork());
    EXPECT_EQ(got[1].time, device->Now());
}

TEST_F(NetworkTimeTest, FakeIsReachableOrFallsBackAndCanAnswerLate) {
    FakeNetworkTime time(kServer);
    // The first pump is skipped, which leaves time to change reachability before the answer is
    // made.
    time.SetSkipPumps(1);
    time.RequestTime(record());
    time.Pump();
    EXPECT_TRUE(got.empty());
    time.SetReachable(false);  // went offline while the request was out
    time.Pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].FromNetwork());
    EXPECT_EQ(got[0].time, device->Now());

    time.SetReachable(true);
    time.SetSkipPumps(0);
    time.RequestTime(record());
    time.Pump();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[1].FromNetwork());
    EXPECT_EQ(got[1].time, kServer);
    // Both requests count, including the one answered from the device clock.
    EXPECT_EQ(time.Requests(), 2);
}
