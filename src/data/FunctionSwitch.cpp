/*
 * Loads the switches in one pass: Read() opens both tables, copies the cells into a fresh object,
 * and Instance() hands that step to LoadOnce as the factory for the shared copy.
 */
#include "data/FunctionSwitch.h"

#include <memory>

#include "data/CSVReader.h"
#include "data/tables/LoadOnce.h"

namespace hl {
namespace {

std::string optionalText(const data::CSVReader& table, std::string_view column) {
    return table.get(0, column).value_or(std::string());
}

}  // namespace

FunctionSwitch FunctionSwitch::Read() {
    const data::CSVReader build("BUILD_CONFIG");
    const data::CSVReader game("GAME_CONFIG");
    FunctionSwitch s;
    s.VERSION = optionalText(game, "gameversion");
    // A missing value counts as 0, so the switch is off; 1 or 2 turns it on, -1 does not.
    s.m_isGuide = build.getInt(0, "isGuide").value_or(0) > 0;
    s.SDK = build.getInt(0, "sdk").value_or(0);
    s.CRASH_APPID = optionalText(build, "CRASH_APPID");
    s.ANALYTICS_APPID = optionalText(build, "ANALYTICS_APPID");
    s.ANALYTICS_CHANNEL = optionalText(build, "ANALYTICS_CHANNEL");
    s.CHANNEL_ID = optionalText(build, "CHANNEL_ID");
    s.GAME_ID = optionalText(build, "GAME_ID");
    s.REPORT_APPID = optionalText(build, "REPORT_APPID");
    s.REPORT_SERVER = optionalText(build, "REPORT_SERVER");
    return s;
}

const FunctionSwitch& FunctionSwitch::Instance() {
    // Read() is private; the lambda may call it because it is written inside a member function.
    return data::LoadOnce<FunctionSwitch>::Get([] { return std::make_unique<FunctionSwitch>(Read()); });
}

}  // namespace hl
