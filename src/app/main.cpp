#include <cstdio>

int main() {
    std::puts("cidadela");
    return 0;
}
