#pragma once
// Build and game switches, read once from the BUILD_CONFIG and GAME_CONFIG tables (row 0).
#include <string>
#include <string_view>

namespace hl {

class FunctionSwitch {
public:
    // Fixed when the program is built.
#ifdef NDEBUG
    static constexpr bool m_isDebug = false;
#else
    static constexpr bool m_isDebug = true;
#endif
    static constexpr bool DATAREPORTCLOSE = false;
    static constexpr bool TEVODATA = false;
    static constexpr bool FALLBULLETSHELL = false;
    static constexpr bool PHONE_EVENT = false;

    // The running platform's name. The desktop build answers "Android": the data tables and
    // the service settings are keyed by it, and the desktop plays the phone build's data.
    static std::string_view PLATFORM() { return "Android"; }

    // The switches read from the tables, set on first use; resetProcessState() drops them.
    static const FunctionSwitch& Instance();

    std::string VERSION;    // GAME_CONFIG gameversion
    bool m_isGuide = false; // BUILD_CONFIG isGuide > 0: tutorial and guided unlocking on
    int SDK = 0;            // BUILD_CONFIG sdk: which platform-service set the build talks to

    // Identifiers handed to the platform services. They are build settings, never kept in the
    // code: each comes from the BUILD_CONFIG column of the same name and stays empty without it.
    std::string CRASH_APPID;
    std::string ANALYTICS_APPID;
    std::string ANALYTICS_CHANNEL;
    std::string CHANNEL_ID;
    std::string GAME_ID;
    std::string REPORT_APPID;
    std::string REPORT_SERVER;

private:
    static FunctionSwitch Read();
};

}  // namespace hl
