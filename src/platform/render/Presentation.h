#pragma once
// Whether anything draws the frames: off until the front end's renderer is up, so tests, the
// simulator and the benchmarks run without it. Work whose only output is pixels (a laser's line
// and its ray, where a name plate hangs) is skipped while it is off; nothing the battle decides
// reads that work, so a battle plays the same either way.
namespace hl::Presentation {

bool Drawn();
void SetDrawn(bool on);

}  // namespace hl::Presentation
