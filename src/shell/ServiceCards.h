#pragma once
// The cards the desktop's offline services need a player for: the rewarded "advert" (a short
// countdown that then pays out, or is skipped) and the payment sandbox's confirmation of a
// purchase. They are a widget tree over every screen, so a touch, a key, the headless road or a
// test presses them like any other button. Cards show only while the offline services are the
// installed ones.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace hl {
class GameObject;
class Image;
class Text;
}  // namespace hl

namespace hl::app {

class ServiceCards final : public Component {
public:
    static constexpr const char* kObjectName = "ServiceCards";
    // How long the advert plays before it pays out, in frame time (it plays while the game is paused).
    static constexpr float kAdvertSeconds = 5.0f;

    // The persistent object carrying the cards; made once.
    static ServiceCards* Create();
    // Every text the cards can show, for the font atlas.
    static std::vector<std::string> Texts();

    void Awake() override;
    void Update() override;

    bool AdvertShowing() const;
    bool PurchaseShowing() const;
    // The card buttons, by object name.
    static constexpr const char* kAdvertSkip = "advertSkip";
    static constexpr const char* kPurchaseConfirm = "purchaseConfirm";
    static constexpr const char* kPurchaseCancel = "purchaseCancel";
    static std::vector<std::string> ButtonNames() { return {kAdvertSkip, kPurchaseConfirm, kPurchaseCancel}; }

private:
    void Build();
    GameObject* advert_ = nullptr;
    GameObject* purchase_ = nullptr;
    Image* progress_ = nullptr;
    Text* advertText_ = nullptr;
    Text* purchaseText_ = nullptr;
    std::string purchaseId_;
    float elapsed_ = 0;
    bool built_ = false;
};

}  // namespace hl::app
