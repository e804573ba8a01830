#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace qb::test {

// A program run by a test as a process of its own, its output (standard output and error
// together) read through a pipe. The test may add to its environment and give it a lower
// limit of open files than its own.
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> arguments;                           // the program's path first
        std::vector<std::pair<std::string, std::string>> environment; // set or replaced
        std::vector<std::string> unset;                               // removed
        std::optional<unsigned long> openFileLimit;                   // soft and hard
    };

    struct Exit {
        bool exited = false; // false: ended by a signal (or never ran)
        int status = -1;     // the exit status, when exited
        int signal = 0;      // the signal, when not
    };

    explicit ChildProcess(Options options);
    ~ChildProcess(); // a child still running is killed
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    // Reads output until it holds `text` or the child closes its output; false when the
    // text did not come. `limit` only guards against a child that hangs.
    bool waitForOutput(std::string_view text,
                       std::chrono::milliseconds limit = std::chrono::seconds(60));
    // The first word of the output that starts with `prefix` (an address the child printed).
    std::optional<std::string> wordStartingWith(std::string_view prefix) const;

    void signal(int number);
    // Reads the rest of the output and reaps the child.
    Exit wait();

    const std::string& output() const { return m_output; }

private:
    bool readSome(std::chrono::milliseconds limit);

    pid_t m_pid = -1;
    int m_outputFd = -1;
    std::string m_output;
    std::optional<Exit> m_exit;
};

// Runs a program to its end; its exit and its output.
std::pair<ChildProcess::Exit, std::string> runToEnd(ChildProcess::Options options);

} // namespace qb::test
