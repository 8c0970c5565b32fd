#include "data/GlobalData.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "platform/ProcessState.h"

namespace hl {

namespace {

// The shortest decimal that reads back as f, as a double: 1.15f -> 1.15.
double AsWritten(float f) {
    if (!std::isfinite(f)) return f;
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = f;
    std::from_chars(buf, end, d);
    return d;
}

double FloorTolerant(double v) {
    if (!std::isfinite(v)) return v;
    // What is left once the factors are taken as written is double rounding, far below this.
    return std::floor(v + 1e-9 * std::max(1.0, std::abs(v)));
}

}  // namespace

double FloorOfProduct(float a, float b) { return FloorTolerant(AsWritten(a) * AsWritten(b)); }

double FloorOfProduct(float a, int b) { return FloorTolerant(AsWritten(a) * b); }

GlobalData& GlobalData::Instance() { return ProcessSingleton<GlobalData>::Instance(); }

int GlobalData::GetDropCount(int count) const {
    const double v = FloorOfProduct(m_dropRatio, count);
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

float GlobalData::GetExpCount(float exp) const { return static_cast<float>(FloorOfProduct(exp, m_expRatio)); }

}  // namespace hl
