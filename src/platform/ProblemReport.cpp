#include "platform/ProblemReport.h"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace qb {

void reportProblem(std::string_view text) {
    std::string line = "quillbrook: ";
    line.append(text);
    line.push_back('\n');
    // One write call per line, so lines from several threads do not interleave.
    std::string_view rest = line;
    while (!rest.empty()) {
        ssize_t const wrote = ::write(STDERR_FILENO, rest.data(), rest.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return;
        rest.remove_prefix(static_cast<size_t>(wrote));
    }
}

} // namespace qb
