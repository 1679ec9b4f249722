#include <cstdio>

int main() {
    std::puts("Gravelmoor");
    return 0;
}
