#include "app/OpenUrlCommand.h"

#include "platform/OpenUrlSocket.h"

#include <cstdio>
#include <string_view>

namespace qb {

std::optional<int> runOpenUrlCommand(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) != "--open-url")
        return std::nullopt;
    if (argc != 3) {
        std::fputs("usage: quillbrook --open-url URL\n", stderr);
        return 2;
    }
    // The URL may carry a sign-in code: it is never printed.
    switch (forwardOpenUrl(openUrlSocketPath(), argv[2])) {
    case ForwardResult::delivered:
        return 0;
    case ForwardResult::noInstance:
        std::fputs("quillbrook: Quillbrook is not running; start it and sign in again\n", stderr);
        return 1;
    case ForwardResult::failed:
        break;
    }
    std::fputs("quillbrook: the running Quillbrook did not take the link\n", stderr);
    return 1;
}

} // namespace qb
