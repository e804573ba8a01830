#include "app/OpenUrlCommand.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (auto status = qb::runOpenUrlCommand(argc, argv))
        return *status;
    std::puts("quillbrook: nothing to show yet");
    return 0;
}
