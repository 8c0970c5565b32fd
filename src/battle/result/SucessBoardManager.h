#pragma once
// The campaign success board ("resultSucess/resultSucessImage"). When it opens the win is
// decided and paid at once: stars saved, levels unlocked, coins, diamonds, loot and experience
// granted. What follows only shows it: the title, the stars one by one, the experience bar
// level by level, and after 4.5 s the buttons. Leaving early, or a process killed meanwhile,
// loses nothing. The doubled reward (a rewarded video) can be had once per board.
#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "profile/items/DropItem.h"

namespace hl {

class AudioSource;
class Button;
class Image;
class Text;

class SucessBoardManager : public Component {
public:
    static constexpr std::string_view kResourcePath = "actor/common/resultSucess";
    static constexpr std::string_view kBoardName = "resultSucessImage";
    static constexpr int kMaxPlayerLevel = 40;
    static constexpr float kTitleDelay = 0.5f;
    static constexpr float kLevelEndDelay = 4.5f;
    static constexpr float kStarDelay = 0.5f;      // after the title
    static constexpr float kParticleDelay = 1.0f;  // after the title
    static constexpr float kStarGap = 0.35f;
    static constexpr float kBarDelay = 0.7f;
    static constexpr float kSegmentTime = 0.8f;
    static constexpr int kExitGuide = 14;
    static constexpr std::string_view kVideoPlacement = "sucessDouble";
    static constexpr std::string_view kDropCell = "common/SucDropItem";
    static constexpr float kCellWidth = 100.0f;

    static constexpr std::string_view kExitButton = "exitButtonFirst";
    static constexpr std::string_view kNextButton = "nextLevel";
    static constexpr std::string_view kDoubleButton = "rewNext";
    static constexpr std::string_view kExpBar = "prgressUnderboard/currentProgress";
    static constexpr std::string_view kLevelText = "lvBG/lvNumber";
    static constexpr std::string_view kExpText = "expImg/expCount";
    static constexpr std::string_view kCoinText = "passImg/goldImg/coin_value";
    static constexpr std::string_view kDiamondText = "passImg/diamondImg/diamond_value";
    static constexpr std::string_view kExpVip = "expImg/expPercent/vipValue";
    static constexpr std::string_view kGoldVip = "passImg/goldImg/goldPercent/vipValue";
    static constexpr std::string_view kDiamondVip = "passImg/diamondImg/dimondPercent/vipValue";
    static constexpr std::string_view kDropList = "sucess_ScrollP/sucess_ScrollZ";
    static constexpr std::string_view kTitleEffect = "Amin";

    // What a win of a level pays, and what the board shows of it.
    struct Reward {
        int coinsShown = 0;
        int diamondsShown = 0;
        int coins = 0;
        int diamonds = 0;
        std::map<int, DropItem> loot;
    };
    static Reward ComputeReward(int level);
    // Coins, diamonds and loot; lucky bags to their own counter, unscaled.
    static void Grant(const Reward& reward);

    // One stretch of the experience bar, as fills of the level's need.
    struct ExpSegment {
        float start = 0;
        float target = 0;
        float extraAfter = 0;  // experience still to come once this stretch began
    };
    // Adds a win's experience to the profile now, level by level (at 39 the player reaches 40
    // and the rest is dropped), and returns the stretches the bar shows for it.
    static std::vector<ExpSegment> GrantExperience(float gain);
    // GetExpCount(reward_exp x (1 + VIP experience bonus)).
    static float ExperienceOf(int level);

    // The board's data.
    std::array<int, 3> m_awardType{};
    std::array<float, 3> m_awardValue{};
    std::vector<int> m_missionArray;
    int m_finishMissionCount = 0;
    int m_missionCount = 1;
    int m_missionEffectCount = 1;
    bool m_isStartLv = false;
    float m_lvPercentTime = 0;
    float m_curExpPercent = 0;
    float m_wiiExpPercent = 0;
    float m_extraExp = 0;
    int m_playerLevel = 0;
    bool m_levelUp = false;

    const Reward& reward() const { return m_reward; }
    bool doubled() const { return m_doubled; }

    // Grants the reward of the win (coins, diamonds, loot).
    void LevelEndRew();
    // 4.5 s after opening: the buttons can be pressed.
    void LevelEnd();
    // "rewNext": asks for the rewarded video that doubles coins, diamonds and loot.
    void nextLevelButton();
    // "exitButtonFirst": the tutorial step of leaving the board.
    void ExitButton();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void showMission(int level);
    void showMoney(int level);
    void ShowDropItem();
    void showTitleEffect();
    void showMissionEffect();
    void showMissionParticleEffect();
    void showProgressEffect();
    void beginSegment();
    void onDoubled(bool completed);
    void setText(std::string_view path, const std::string& text);
    void setActive(std::string_view path, bool active);
    Button* button(std::string_view path) const;

    Reward m_reward;
    std::vector<ExpSegment> m_segments;
    std::size_t m_segment = 0;
    int m_cells = 0;
    bool m_doubled = false;
    bool m_videoPending = false;
    Ref<Image> m_bar;
    Ref<AudioSource> m_audio;
};

}  // namespace hl
