#include "platform/XdgUrlOpener.h"

#include "platform/Url.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace qb {

namespace {

// Starts xdg-open on one argument and reaps it in the background.
bool startXdgOpen(const std::string& argument) {
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(argument.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    try {
        std::thread([child] {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // The child is then reaped by nobody until we exit; the hand-off itself started.
    }
    return true;
}

} // namespace

bool XdgUrlOpener::open(const std::string& url) {
    auto parts = parseUrl(url);
    // The address goes to xdg-open as one argument; refusing everything but web addresses also
    // keeps it from being read as an option or a local file.
    if (!parts || (parts->scheme != "https" && parts->scheme != "http"))
        return false;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        return false;
    return startXdgOpen(url);
}

bool XdgUrlOpener::openFile(const std::filesystem::path& file) {
    // An absolute path starts with "/", so it is never read as an option.
    std::error_code error;
    if (!file.is_absolute() || !std::filesystem::is_regular_file(file, error))
        return false;
    return startXdgOpen(file.string());
}

} // namespace qb
