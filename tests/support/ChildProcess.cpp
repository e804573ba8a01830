/*
 * Starts a program with fork and exec, its output and errors sharing one pipe, and collects what
 * it prints. The pipe is read only inside `waitForOutput` and `wait`, both through `readSome`, so
 * a child that prints a lot may block until one of them runs. A failed start leaves `m_pid` at -1,
 * which the other methods check. Once `wait` has stored `m_exit` the pid is never used again, as
 * the system may have given it to another process.
 */
#include "support/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qb::test {

namespace {

// "LANG=cs" gives "LANG"; an entry without '=' is returned whole.
std::string nameOf(std::string_view entry) {
    return std::string(entry.substr(0, entry.find('=')));
}

// Inherited entries that are unset or replaced are dropped before the new ones are added, so no
// replaced name appears twice. A name both unset and given a value ends up set.
std::vector<std::string> childEnvironment(const ChildProcess::Options& options) {
    std::vector<std::string> replaced = options.unset;
    for (const auto& [name, value] : options.environment)
        replaced.push_back(name);
    std::vector<std::string> entries;
    for (char** at = environ; *at; ++at) {
        if (std::find(replaced.begin(), replaced.end(), nameOf(*at)) == replaced.end())
            entries.emplace_back(*at);
    }
    for (const auto& [name, value] : options.environment)
        entries.push_back(name + "=" + value);
    return entries;
}

// The result points into `texts`, which must outlive it unchanged. The closing null is how
// `execve` finds the end.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& text : texts)
        out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

} // namespace

ChildProcess::ChildProcess(Options options) {
    if (options.arguments.empty())
        return;
    // Everything that allocates is built before the fork, since the child may not allocate between
    // fork and exec.
    std::vector<std::string> environment = childEnvironment(options);
    std::vector<char*> envp = pointers(environment);
    std::vector<char*> argv = pointers(options.arguments);
    int fds[2];
    // Close-on-exec keeps these ends out of other programs the test starts; the copies made by
    // `dup2` don't carry the flag and survive exec.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return;
    std::optional<rlimit> limit;
    if (options.openFileLimit)
        limit = rlimit{*options.openFileLimit, *options.openFileLimit};
    pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls until exec.
        ::dup2(fds[1], STDOUT_FILENO);
        ::dup2(fds[1], STDERR_FILENO);
        int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0)
            ::dup2(devNull, STDIN_FILENO);
        ::close_range(3, ~0U, 0);
        // The program starts as it would from a terminal, whatever the test runner ignores
        // (a background job's SIGINT, nohup's SIGHUP).
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        for (int quit : {SIGHUP, SIGINT, SIGTERM})
            ::sigaction(quit, &standard, nullptr);
        // Lowered last, so the setup above isn't bound by it. Status 126 marks a failure here, 127
        // a failed exec.
        if (limit && ::setrlimit(RLIMIT_NOFILE, &*limit) != 0)
            ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent's write end is closed by now in either case; while it stayed open, reading would
    // never reach the end of the output.
    if (pid < 0) {
        ::close(fds[0]);
        return;
    }
    // Means only that the fork worked; a program that can't be run shows up later as exit status
    // 127.
    m_pid = pid;
    m_outputFd = fds[0];
}

ChildProcess::~ChildProcess() {
    if (m_pid > 0 && !m_exit) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    if (m_outputFd >= 0)
        ::close(m_outputFd);
}

bool ChildProcess::readSome(std::chrono::milliseconds limit) {
    if (m_outputFd < 0)
        return false;
    pollfd fd{m_outputFd, POLLIN, 0};
    int ready = ::poll(&fd, 1, static_cast<int>(limit.count()));
    // An interrupted call counts as progress with nothing added, so the caller's loop simply tries
    // again.
    if (ready < 0 && errno == EINTR)
        return true;
    if (ready <= 0)
        return false;
    char buffer[4096];
    ssize_t n = ::read(m_outputFd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
        return true;
    if (n <= 0) {
        ::close(m_outputFd);
        // Marks the end of the output, so later reads return false at once.
        m_outputFd = -1;
        return false;
    }
    m_output.append(buffer, static_cast<size_t>(n));
    return true;
}

bool ChildProcess::waitForOutput(std::string_view text, std::chrono::milliseconds limit) {
    // One deadline for the whole wait: a child printing steadily without the text can't extend it.
    auto const deadline = std::chrono::steady_clock::now() + limit;
    while (m_output.find(text) == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !readSome(left))
            return m_output.find(text) != std::string::npos;
    }
    return true;
}

// Searches the output read so far and takes everything up to the next blank, or to the end. Wait
// for text that follows the word first, or it may be cut short.
std::optional<std::string> ChildProcess::wordStartingWith(std::string_view prefix) const {
    size_t at = m_output.find(prefix);
    if (at == std::string::npos)
        return std::nullopt;
    size_t end = m_output.find_first_of(" \t\r\n", at);
    return m_output.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

void ChildProcess::signal(int number) {
    // Without this check a child that never started would mean `kill(-1)`, which signals every
    // process the test may reach.
    if (m_pid > 0 && !m_exit)
        ::kill(m_pid, number);
}

ChildProcess::Exit ChildProcess::wait() {
    if (m_exit)
        return *m_exit;
    // Drains the pipe before waiting, because a child blocked on a full pipe would never exit.
    while (readSome(std::chrono::hours(1))) {
    }
    Exit exit;
    int status = 0;
    if (m_pid > 0 && ::waitpid(m_pid, &status, 0) == m_pid) {
        exit.exited = WIFEXITED(status);
        // Exit code 3 gives {true, 3, 0}; death by SIGTERM gives {false, -1, SIGTERM}.
        exit.status = exit.exited ? WEXITSTATUS(status) : -1;
        exit.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    m_exit = exit;
    return exit;
}

std::pair<ChildProcess::Exit, std::string> runToEnd(ChildProcess::Options options) {
    ChildProcess child(std::move(options));
    auto exit = child.wait();
    return {exit, child.output()};
}

} // namespace qb::test
