#pragma once
// The battle's pause panel. Fields (paths below the object): "panel" (shown while paused),
// "pauseButton", "resumeButton", "returnButton" (back to the level screen), "restartButton"
// (the retry road).
#include <string>

#include "platform/Component.h"

namespace hl {

class PauseBoard : public Component {
public:
    static constexpr int kOpenGuide = 45;
    static constexpr int kCloseGuide = 46;

    std::string panel = "pausePanel";
    std::string pauseButton = "pauseButton";
    std::string resumeButton = "resumeGame";
    std::string returnButton = "returnButton";
    std::string restartButton = "restartButton";

    // Pauses the game and its sounds; a second Open while open does nothing.
    void Open();
    void Close();
    bool isOpen() const { return m_open; }

    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;

private:
    void showPanel(bool shown);

    bool m_open = false;
};

}  // namespace hl
