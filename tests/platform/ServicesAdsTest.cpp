/*
 * Checks two ad services against one rule: a video request is answered through its callback during
 * a Pump, not inside the request itself. LocalAds shows one video at a time and waits for
 * FinishVideo to supply the outcome, while FakeAds takes outcome and delay from a script set
 * before the request.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/services/FakeAds.h"
#include "platform/services/LocalAds.h"

using namespace hl;

TEST(LocalAds, VideoIsAnsweredOnThePumpAfterItIsFinished) {
    LocalAds ads;
    std::vector<AdOutcome> got;
    ads.RequestRewardedVideo("energy", [&](AdOutcome o) { got.push_back(o); });
    ASSERT_TRUE(ads.ShowingVideo().has_value());
    EXPECT_EQ(*ads.ShowingVideo(), "energy");
    // Pumping alone does not end a video; without FinishVideo there is no outcome to deliver.
    ads.Pump();
    EXPECT_TRUE(got.empty());

    EXPECT_TRUE(ads.FinishVideo(AdOutcome::Completed));
    // Finishing frees the slot at once, but the callback still waits for the next pump.
    EXPECT_FALSE(ads.ShowingVideo().has_value());
    EXPECT_TRUE(got.empty());
    ads.Pump();
    EXPECT_EQ(got, std::vector<AdOutcome>{AdOutcome::Completed});

    EXPECT_FALSE(ads.FinishVideo(AdOutcome::Completed)) << "no second reward for one video";
    ads.Pump();
    EXPECT_EQ(got.size(), 1u);
}

TEST(LocalAds, AskingWhileAVideoShowsFailsTheNewRequestOnly) {
    LocalAds ads;
    std::vector<AdOutcome> first, second;
    ads.RequestRewardedVideo("gold", [&](AdOutcome o) { first.push_back(o); });
    // The refusal also arrives through a pump, and the slot stays with "gold".
    ads.RequestRewardedVideo("diamonds", [&](AdOutcome o) { second.push_back(o); });
    ads.Pump();
    EXPECT_EQ(second, std::vector<AdOutcome>{AdOutcome::Failed});
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(*ads.ShowingVideo(), "gold");

    ads.FinishVideo(AdOutcome::Skipped);
    ads.Pump();
    EXPECT_EQ(first, std::vector<AdOutcome>{AdOutcome::Skipped});
}

TEST(LocalAds, InterstitialsAreCounted) {
    LocalAds ads;
    ads.ShowInterstitial("level_end");
    ads.ShowInterstitial("pause");
    EXPECT_EQ(ads.InterstitialCount(), 2);
    EXPECT_EQ(ads.LastInterstitial(), "pause");
    EXPECT_FALSE(ads.ShowingVideo().has_value());
}

TEST(FakeAds, AnswersAsScripted) {
    struct Case {
        const char* name;
        FakeAdScript script;
        std::vector<std::vector<AdOutcome>> perPump;  // answers delivered by pumps 1, 2, ...
    };
    using O = AdOutcome;
    // Completes(3) lets three pumps pass, so its answer comes on the fourth. The trailing empty
    // lists check that no extra answer follows.
    const Case cases[] = {
        {"completes", FakeAdScript::Completes(), {{O::Completed}, {}}},
        {"skipped", FakeAdScript::Skipped(), {{O::Skipped}, {}}},
        {"fails", FakeAdScript::Fails(), {{O::Failed}, {}}},
        {"late", FakeAdScript::Completes(3), {{}, {}, {}, {O::Completed}, {}}},
        {"twice", FakeAdScript::Twice(), {{O::Completed}, {O::Completed}, {}}},
        {"never", FakeAdScript::Never(), {{}, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAds ads;
        ads.Script(c.script);
        std::vector<AdOutcome> got;
        ads.RequestRewardedVideo("revive", [&](AdOutcome o) { got.push_back(o); });
        EXPECT_TRUE(got.empty());
        for (std::size_t p = 0; p < c.perPump.size(); ++p) {
            // Emptied before each pump so that the comparison sees only what this pump delivered.
            got.clear();
            ads.Pump();
            EXPECT_EQ(got, c.perPump[p]) << "pump " << p + 1;
        }
        // The request is recorded whatever the script does, even when no answer ever comes.
        EXPECT_EQ(ads.VideoRequests(), std::vector<std::string>{"revive"});
    }
}
