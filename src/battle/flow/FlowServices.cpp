/*
 * Passes the flow's interstitial requests and button click on to the ad service and the sound
 * manager; without a sound manager the click is silently dropped.
 */
#include "battle/flow/FlowServices.h"

#include <string>

#include "arena/AudioMusicManager.h"
#include "data/GameDefine.h"
#include "platform/services/Services.h"

namespace hl::FlowServices {

void RequestNativeInterstitialAd() { Services::Ads().ShowInterstitial(std::string(kInterstitial)); }

void RequestNativeInterstitialAd2() { Services::Ads().ShowInterstitial(std::string(kResultInterstitial)); }

void PlayButtonSound() {
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->PlayEffectByID(GameDefine::UI_button);
}

}  // namespace hl::FlowServices
