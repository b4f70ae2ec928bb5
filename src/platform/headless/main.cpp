#include <cstdio>

int main() {
    std::puts("slotdrift");
    return 0;
}
