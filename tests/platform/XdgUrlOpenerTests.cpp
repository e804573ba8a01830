#include "platform/XdgUrlOpener.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Puts a stand-in `xdg-open` first on PATH that writes each argument it gets on a line.
class FakeXdgOpen {
public:
    FakeXdgOpen() {
        std::string pattern = "/tmp/qb-xdg-XXXXXX";
        m_dir = ::mkdtemp(pattern.data());
        m_log = m_dir / "args";
        auto script = m_dir / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                              << m_log.string() << ".tmp'\nmv '" << m_log.string() << ".tmp' '"
                              << m_log.string() << "'\n";
        ::chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        m_savedPath = path ? path : "";
        ::setenv("PATH", (m_dir.string() + ":" + m_savedPath).c_str(), 1);
    }
    ~FakeXdgOpen() {
        ::setenv("PATH", m_savedPath.c_str(), 1);
        std::filesystem::remove_all(m_dir);
    }
    std::optional<std::string> arguments() const {
        for (int i = 0; i < 500; ++i) {
            if (std::filesystem::exists(m_log)) {
                std::ifstream in(m_log);
                return std::string(std::istreambuf_iterator<char>(in), {});
            }
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }
    bool ran() const { return std::filesystem::exists(m_log); }

private:
    std::filesystem::path m_dir;
    std::filesystem::path m_log;
    std::string m_savedPath;
};

} // namespace

TEST(XdgUrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    FakeXdgOpen fake;
    std::string url = "https://example.com/auth?a=$(touch%20x)&b=`id`;c='d'|e\"f";
    EXPECT_TRUE(qb::XdgUrlOpener().open(url));
    EXPECT_EQ(fake.arguments(), url + "\n");
}

TEST(XdgUrlOpener, OpensOnlyWebAddresses) {
    FakeXdgOpen fake;
    for (const char* url :
         {"file:///etc/passwd", "--help", "quillbrook://auth-callback", "javascript:alert(1)", ""})
        EXPECT_FALSE(qb::XdgUrlOpener().open(url)) << url;
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(fake.ran());
}
