#pragma once
// Lucky bags collected (drop id 1234). Filled at the end of a level; nothing spends them.
namespace hl {

class LuckBagManager {
public:
    static void AddNumber(int n);
    static void setNumber(int n);
    static int getNumber();
};

}  // namespace hl
