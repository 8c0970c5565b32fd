#pragma once
// Analytics event points: a name and key/value texts. Fire and forget.
#include <string>
#include <utility>
#include <vector>

namespace hl {

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void Event(const std::string& name, const AnalyticsParams& params = {}) = 0;
};

}  // namespace hl
