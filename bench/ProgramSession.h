#pragma once

// The real program as a browser meets it, for benchmarks: spawned with its own saved state and
// runtime folder, its opening address read from its output, the one-time key redeemed for the
// session cookie and the window's WebSocket opened with that cookie and the page's own Origin.
#include <boost/asio/io_context.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace qb::bench {

// A running program; ended (SIGTERM) and its folders removed when this goes.
class ProgramProcess {
public:
    ProgramProcess() = default;
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;
    ~ProgramProcess();

    // Starts `binary --no-browser --port 0` with QUILLBROOK_RESOURCES set to `resources`.
    bool spawn(const std::string& binary, const std::filesystem::path& resources);
    // Reads the program's output until it prints its opening address.
    bool readOpeningAddress();

    std::string output; // what the program printed up to its opening address
    std::string host;   // address and port, as the Host header carries them
    std::string address;
    std::string port;
    std::string key;

private:
    pid_t m_pid = -1;
    int m_output = -1;
    std::filesystem::path m_dataDir;
    std::filesystem::path m_runtimeDir;
};

using WindowSocket = boost::beast::websocket::stream<boost::beast::tcp_stream>;

// Redeems the program's opening key and opens the window's socket on `io`, as the page does.
// Throws on a network error; nothing when the key was refused.
std::optional<WindowSocket> openWindowSocket(boost::asio::io_context& io,
                                             const ProgramProcess& program);

} // namespace qb::bench
