#pragma once
// Where the activity document comes from. The desktop has no activity server: its offline
// service builds the document from the shipped template (settings/activities.json), placing
// each window relative to today, so a fresh install always has its events running. Tests install
// their own source.
#include <functional>
#include <optional>
#include <string>

namespace hl::ActivityService {

inline constexpr const char* kTemplatePath = "settings/activities.json";

using Source = std::function<std::optional<std::string>()>;

// The document as the service delivers it; nullopt when nothing arrived.
std::optional<std::string> Fetch();
// Replaces the source (an empty one goes back to the offline template).
void Install(Source source);

// Start-up: the delivered document, or the stored activities when it cannot be read. Once per
// run; true when the document was taken.
bool LoadActivities();

}  // namespace hl::ActivityService
