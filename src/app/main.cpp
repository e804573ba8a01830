#include <cstdio>

int main() {
    std::puts("quillbrook: nothing to show yet");
    return 0;
}
