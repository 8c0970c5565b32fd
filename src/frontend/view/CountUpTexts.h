#pragma once
// The labels marked to count up (Text::countUp: a result board's rewards) count up to what they
// hold instead of standing there at once: from 0 when a number first shows, from the old value
// when it changes (the doubled reward). Display only: the labels keep their own text.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace hl {
class Text;
}

namespace hl::gfx {

class CountUpTexts {
public:
    static constexpr float kSeconds = 0.8f;

    // A whole number in a label marked to count up.
    static bool Counts(const Text& label);

    // Moves every count on by `seconds` of frame time and forgets labels not drawn since the
    // last call.
    void Advance(float seconds);
    // What `label` shows this frame while it counts; null once it shows its own text.
    const std::string* Shown(const Text& label);

private:
    struct Count {
        long long from = 0, to = 0;
        float elapsed = 0;
        bool seen = true;
        std::string shown;
    };
    std::unordered_map<std::int64_t, Count> counts_;
};

}  // namespace hl::gfx
