#pragma once
// The screens before the menu: the splash, the title (which sets the game's data up) and the
// loading screen every later scene change goes through.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace hl {

class SceneLoadOperation;

// Shows for a second of real time, then the title.
class Splash : public Component {
public:
    static constexpr float kShowTime = 1.0f;
    static constexpr std::string_view kTitleScene = "TitleScene";

    void Update() override;

private:
    float m_elapsed = 0;
    bool m_done = false;
};

// Fields: "startButton" and "startPicture", paths below the object; "titleEffect" is shown.
class TitleMain : public Component {
public:
    static constexpr std::string_view kSceneName = "TitleScene";
    static constexpr float kFadeTime = 2.0f;
    static constexpr std::string_view kTitleEffect = "titleEffect";

    std::string startButton = "startButton";
    std::string startPicture = "startPicture";
    // Shown while the save could not be read or cannot be written, with the child that says why.
    std::string saveNotice = "saveNotice";

    // The profile, weapons, items, online rewards, energy and controls set up from the save.
    static void initGameData();
    // The start button: the click sound, then EnterGame.
    void StartGame();
    // Into the menu through the loading screen; a new calendar day clears today's counters.
    static void EnterGame();

    // The start picture's alpha after `t` seconds on the title: 1 -> 0 -> 1, 2 s each way.
    static float PictureAlpha(float t);

    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void showSaveNotice();
    float m_shownFor = 0;
};

// Fields: "bar" (Image whose fill follows the load), "marker" (moved right with it), "tip" (Text).
class Loading : public Component {
public:
    static constexpr float kMarkerTravel = 760.0f;
    static constexpr std::string_view kFallbackScene = "MenuScene";

    std::string bar = "Image_full";
    std::string marker = "Image_point";
    std::string tip = "TextTip";

    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The scene being loaded (empty before the first frame).
    const std::string& loadingScene() const { return m_scene; }

private:
    void begin();
    void showProgress(float progress);

    std::shared_ptr<SceneLoadOperation> m_op;
    std::string m_scene;
    Vector2 m_markerStart;
    bool m_begun = false;
};

}  // namespace hl
