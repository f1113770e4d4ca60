#include <cstdio>

int main() {
    std::puts("corvana: the application is being assembled");
    return 0;
}
