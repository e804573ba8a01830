// A tap over a real socket: a raw WebSocket client, admitted to the test screen program as the
// page is (opening key, cookie, socket key, Origin), sends the tap message the page sends when
// "Add" is pressed and times each tap from the send to the receipt of the update that acknowledges
// it. In the same run the same client times the same exchange against a bare Boost.Beast WebSocket
// server that answers every message with the program's own update: the floor of a round trip
// on this machine. The two take turns in rounds, so a slow stretch falls on both. Reports p50,
// p95 and p99 of each and the ratios of the program to the floor.
#include "Percentiles.h"
#include "ProgramSession.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 10;
constexpr int kTapsPerRound = 200;

// The page's markup arrives inside a JSON string: quotes come escaped.
std::string unescapedQuotes(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"')
            continue;
        out += text[i];
    }
    return out;
}

// The event target of the button whose content shows `label`, as the page reads it from the
// button's data-t attribute; empty when the screen has none.
std::string targetOfButton(const std::string& markup, const std::string& label) {
    std::size_t const shown = markup.find(">" + label + "<");
    if (shown == std::string::npos)
        return {};
    std::size_t const button = markup.rfind("<button", shown);
    if (button == std::string::npos)
        return {};
    std::size_t const tagEnd = markup.find('>', button);
    std::size_t const attribute = markup.find("data-t=\"", button);
    if (attribute == std::string::npos || attribute > tagEnd)
        return {};
    std::size_t const valueStart = attribute + 8;
    return markup.substr(valueStart, markup.find('"', valueStart) - valueStart);
}

std::string tapMessage(const std::string& target, long sequence) {
    return R"({"t":"tap","id":")" + target + R"(","s":)" + std::to_string(sequence) + "}";
}

bool acknowledges(const std::string& update, long sequence) {
    return update.starts_with(R"({"t":"u","ack":)" + std::to_string(sequence) + ",");
}

std::string readText(qb::bench::WindowSocket& socket) {
    beast::flat_buffer buffer;
    socket.read(buffer);
    return beast::buffers_to_string(buffer.data());
}

// Sends `message` and reads until the update that acknowledges it; the time between.
Clock::duration timedTap(qb::bench::WindowSocket& socket, const std::string& message, long sequence,
                         std::string* update = nullptr) {
    auto const start = Clock::now();
    socket.write(net::buffer(message));
    for (;;) {
        std::string received = readText(socket);
        if (acknowledges(received, sequence)) {
            auto const took = Clock::now() - start;
            if (update)
                *update = std::move(received);
            return took;
        }
    }
}

// A WebSocket server with nothing behind it: every text message is answered with the same
// update, acknowledging the message's sequence number as the program does.
class BareEchoServer {
public:
    explicit BareEchoServer(std::string updateAfterAck)
        : m_updateAfterAck(std::move(updateAfterAck)),
          m_acceptor(m_io, {net::ip::make_address("127.0.0.1"), 0}) {
        m_thread = std::thread([this] { serve(); });
    }
    ~BareEchoServer() { m_thread.join(); }
    unsigned short port() const { return m_acceptor.local_endpoint().port(); }

private:
    void serve() {
        try {
            websocket::stream<tcp::socket> socket(m_acceptor.accept());
            socket.next_layer().set_option(tcp::no_delay(true));
            socket.accept();
            socket.text(true);
            beast::flat_buffer buffer;
            std::string reply;
            for (;;) {
                socket.read(buffer);
                std::string const message = beast::buffers_to_string(buffer.data());
                buffer.consume(buffer.size());
                std::size_t const at = message.find(R"("s":)");
                std::size_t const from = at == std::string::npos ? message.size() : at + 4;
                std::size_t const to = message.find_first_not_of("0123456789", from);
                reply.assign(R"({"t":"u","ack":)");
                reply.append(message, from, to - from);
                reply += ',';
                reply += m_updateAfterAck;
                socket.write(net::buffer(reply));
            }
        } catch (const std::exception&) {
            // The client closed: the run is over.
        }
    }

    std::string m_updateAfterAck;
    net::io_context m_io;
    tcp::acceptor m_acceptor;
    std::thread m_thread;
};

void TapOverSocket_ProgramAgainstBareEcho(benchmark::State& state) {
    qb::bench::ProgramProcess program;
    if (!program.spawn(QB_SCREEN_PROGRAM, std::filesystem::path(QB_SOURCE_DIR) / "resources") ||
        !program.readOpeningAddress()) {
        state.SkipWithError("the test screen program did not start");
        return;
    }
    net::io_context io;
    auto socket = qb::bench::openWindowSocket(io, program);
    if (!socket) {
        state.SkipWithError("the opening key was refused");
        return;
    }
    socket->text(true);
    std::string const screen = unescapedQuotes(readText(*socket));
    std::string const add = targetOfButton(screen, "Add");
    std::string const ticker = targetOfButton(screen, "Run the ticker");
    if (add.empty() || ticker.empty()) {
        state.SkipWithError("the screen has no Add button or ticker switch");
        return;
    }
    long sequence = 0;
    // The screen's ticker runs from the start; a tap on a page otherwise idle is what is timed.
    if (screen.find(R"(role="switch" aria-checked="true")") != std::string::npos) {
        ++sequence;
        timedTap(*socket, tapMessage(ticker, sequence), sequence);
    }
    ++sequence;
    std::string update;
    timedTap(*socket, tapMessage(add, sequence), sequence, &update);

    // The floor answers with the program's own update to a tap.
    BareEchoServer echo(update.substr(update.find(',') + 1));
    qb::bench::WindowSocket floor(io);
    beast::get_lowest_layer(floor).connect({net::ip::make_address("127.0.0.1"), echo.port()});
    beast::get_lowest_layer(floor).socket().set_option(tcp::no_delay(true));
    floor.handshake("127.0.0.1", "/");
    floor.text(true);

    qb::bench::OperationTimes programTimes, echoTimes;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (int i = 0; i < kTapsPerRound; ++i) {
                ++sequence;
                programTimes.add(timedTap(*socket, tapMessage(add, sequence), sequence));
            }
            for (int i = 0; i < kTapsPerRound; ++i) {
                ++sequence;
                echoTimes.add(timedTap(floor, tapMessage(add, sequence), sequence));
            }
        }
    }
    beast::error_code ignored;
    floor.close(websocket::close_code::normal, ignored);
    socket->close(websocket::close_code::normal, ignored);

    for (auto [name, share] : {std::pair{"p50", 0.50}, {"p95", 0.95}, {"p99", 0.99}}) {
        double const ofProgram = programTimes.percentile(share);
        double const ofEcho = echoTimes.percentile(share);
        state.counters[std::string("program_") + name + "_us"] = ofProgram;
        state.counters[std::string("echo_") + name + "_us"] = ofEcho;
        state.counters[std::string("ratio_") + name] = ofProgram / ofEcho;
    }
    state.counters["update_bytes"] = static_cast<double>(update.size());
}
BENCHMARK(TapOverSocket_ProgramAgainstBareEcho)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
