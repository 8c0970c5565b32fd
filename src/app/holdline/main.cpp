#include <cstdio>

int main() {
    std::puts("holdline: the game is being assembled; run `make test`.");
    return 0;
}
