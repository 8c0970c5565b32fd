#include "profile/items/LuckBagManager.h"

#include <climits>

#include "platform/ProcessState.h"

namespace hl {

namespace {
// Held per process so a restart (or a test) starts from the stored value again.
struct LuckBagCount {
    int m_number = 0;
};
int& number() { return ProcessSingleton<LuckBagCount>::Instance().m_number; }
}  // namespace

void LuckBagManager::AddNumber(int n) {
    const long long sum = static_cast<long long>(number()) + n;
    number() = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

void LuckBagManager::setNumber(int n) { number() = n; }

int LuckBagManager::getNumber() { return number(); }

}  // namespace hl
