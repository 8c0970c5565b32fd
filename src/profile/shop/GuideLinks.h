#pragma once
// What the purchase rules need from the tutorial and the control locks, asked over the event
// bus so the shop does not depend on those screens: with nobody answering there is no guided
// step and nothing is locked.
#include <string_view>

#include "platform/EventBus.h"

namespace hl::GuideLinks {

// Answered by the tutorial while one of its steps is current: the step, a row id of `guide`.
using CurrentStep = Query<"GuideCurrentStep", int()>;
// Answered by the control locks: whether the interface with that number is locked.
using ControlLocked = Query<"ControlLocked", bool(int)>;

// Answered by the tutorial: what its hint asks of the player now (the bot reads it and taps).
enum class Hint { None, Reading, TakesTap };
using HintState = Query<"GuideHintState", Hint()>;

// The settings board's "play the tutorial again": the tutorial starts over from its first step.
using ReplayTutorial = Event<"ReplayTutorial", void()>;

// The BUFF cell of the current step's `guide` row; -1 without a current step.
int CurrentBuff();
bool IsControlLocked(int number);

// The tutorial's mode flags (1 "weaponUpgrade", 2 "equipUpgrade", 3 "shopBuy"): stores 1 while
// the flag is still 0, the preference the tutorial's group skips read.
void SetGuideModeStatus(int kind);
bool GetGuideModeStatus(int kind);

}  // namespace hl::GuideLinks
