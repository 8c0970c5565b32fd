#pragma once
// Small calls the flow's buttons share: the interstitial requests (nothing waits for them) and
// the button click sound.
#include <string_view>

namespace hl::FlowServices {

inline constexpr std::string_view kInterstitial = "RequestNativeInterstitialAd";
inline constexpr std::string_view kResultInterstitial = "RequestNativeInterstitialAd2";

void RequestNativeInterstitialAd();
// The result boards' request.
void RequestNativeInterstitialAd2();
// "UI_button" on the sound manager, when there is one.
void PlayButtonSound();

}  // namespace hl::FlowServices
