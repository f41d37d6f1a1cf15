#include <cstdio>

int main() {
    std::puts("dashline " DASHLINE_VERSION);
    return 0;
}
