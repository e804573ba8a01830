#include "app/OpenUrlCommand.h"

#include "platform/OpenUrlSocket.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace qb {

std::string linkFailureText(ForwardResult result, const std::filesystem::path& socketPath) {
    switch (result) {
    case ForwardResult::delivered:
        return {};
    case ForwardResult::noInstance:
        return "Quillbrook is not running; start it and sign in again";
    case ForwardResult::refused:
        return "the running Quillbrook refused the request";
    case ForwardResult::noAnswer:
        return "the running Quillbrook did not answer in time (it may be busy); try again";
    case ForwardResult::invalid:
        return "the link is empty";
    case ForwardResult::tooLong:
        return "the link is too long (more than " + std::to_string(OpenUrlListener::maxUrlBytes) +
               " bytes)";
    case ForwardResult::unsafeFolder:
        return "the folder " + socketPath.parent_path().string() +
               " is not yours alone (another owner, access for others, or a link); nothing "
               "was sent";
    case ForwardResult::otherUser:
        return "the socket " + socketPath.string() +
               " belongs to another user's program; nothing was sent";
    }
    return {};
}

std::optional<int> runOpenUrlCommand(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) != "--open-url")
        return std::nullopt;
    if (argc != 3) {
        std::fputs("usage: quillbrook --open-url URL\n", stderr);
        return 2;
    }
    // The URL may carry a sign-in code: it is never printed.
    auto const socketPath = openUrlSocketPath();
    auto const result = forwardOpenUrl(socketPath, argv[2]);
    if (result == ForwardResult::delivered)
        return 0;
    std::fprintf(stderr, "quillbrook: %s\n", linkFailureText(result, socketPath).c_str());
    return 1;
}

} // namespace qb
