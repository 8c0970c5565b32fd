/*
 * Loads the activities once per installed source and remembers whether a document was taken. The
 * text comes from the source or, without one, from the bundled template; UDActMgr then opens it or
 * falls back to its local data.
 */
#include "progression/ActivityService.h"

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Resources.h"
#include "progression/ActivityDocument.h"
#include "progression/UDActMgr.h"

namespace hl::ActivityService {

namespace {

struct State {
    Source source;
    bool loaded = false;
    bool taken = false;
};

State& state() { return ProcessSingleton<State>::Instance(); }

std::optional<std::string> FromTemplate() {
    const std::optional<std::string> text = Resources::LoadText(kTemplatePath);
    if (!text) return std::nullopt;
    std::string document;
    const ActDocumentResult r = BuildDocumentFromTemplate(*text, Clock::Current().Now(), &document);
    if (!r.activities) {
        LogSystem::Logger::Error(std::string("Activities: ") + kTemplatePath + ": " + r.error);
        return std::nullopt;
    }
    return document;
}

}  // namespace

// An installed source that returns nothing is not replaced by the template.
std::optional<std::string> Fetch() { return state().source ? state().source() : FromTemplate(); }

void Install(Source source) {
    state().source = std::move(source);
    // Makes the next LoadActivities fetch again; an empty source brings the template back.
    state().loaded = false;
}

bool LoadActivities() {
    State& s = state();
    if (s.loaded) return s.taken;
    // Set before fetching, so a failed load is not retried and later calls return the same result.
    s.loaded = true;
    UDActMgr& mgr = UDActMgr::Instance();
    const std::optional<std::string> doc = Fetch();
    s.taken = doc && mgr.RequestAct(*doc);
    if (s.taken) mgr.OpenAct();
    else mgr.ReadLocal();
    return s.taken;
}

}  // namespace hl::ActivityService
