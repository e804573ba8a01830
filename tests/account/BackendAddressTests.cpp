#include "account/AuthCallback.h"
#include "account/BackendAddress.h"

#include <gtest/gtest.h>

TEST(BackendAddress, CleanUrlTrimsDropsTrailingSlashesAndAddsHttps) {
    struct Case {
        std::string input;
        std::string expected;
    };
    std::vector<Case> cases = {
        {"  project.example.co//  \n", "https://project.example.co"},
        {"http://127.0.0.1:54321/", "http://127.0.0.1:54321"},
        {"https://x.example/base/", "https://x.example/base"},
        {"///", ""},
        {"", ""},
        {"\u00A0 \t", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qb::cleanUrl(c.input), c.expected) << c.input;
}

TEST(BackendAddress, OnlyHttpsOrLoopbackHttpCarriesASession) {
    for (const char* url : {"https://project.example.co", "http://127.0.0.1:8080",
                            "http://localhost:1/x", "http://[::1]:9999"})
        EXPECT_TRUE(qb::isPermittedBackendUrl(url)) << url;
    for (const char* url : {"http://project.example.co", "http://127.0.0.1.example.com",
                            "ftp://127.0.0.1", "ws://localhost", "not a url", ""})
        EXPECT_FALSE(qb::isPermittedBackendUrl(url)) << url;
}

TEST(AuthCallback, OnlyTheAuthCallbackHostOfTheSchemeIsACallback) {
    for (const char* url : {"quillbrook://auth-callback", "quillbrook://auth-callback?code=1",
                            "quillbrook://auth-callback#access_token=a"})
        EXPECT_TRUE(qb::isAuthCallbackUrl(url)) << url;
    for (const char* url :
         {"quillbrook://evil?code=1", "quillbrook://auth-callback.evil.example?code=1",
          "Quillbrook://auth-callback?code=1", "https://auth-callback/?code=1",
          "quillbrook:auth-callback?code=1", "quillbrook://user@auth-callback.example/"})
        EXPECT_FALSE(qb::isAuthCallbackUrl(url)) << url;
}

TEST(AuthCallback, ParamsComeFromTheQueryThenTheFragment) {
    using Params = std::map<std::string, std::string>;
    struct Case {
        std::string url;
        Params expected;
    };
    std::vector<Case> cases = {
        {"quillbrook://auth-callback?code=abc", {{"code", "abc"}}},
        {"quillbrook://auth-callback#code=frag", {{"code", "frag"}}},
        // The query wins over the fragment; within the fragment the first one wins.
        {"quillbrook://auth-callback?code=q#code=f&x=1&x=2", {{"code", "q"}, {"x", "1"}}},
        // A repeated query item keeps the last value; items without a value are ignored.
        {"quillbrook://auth-callback?a=1&a=2&flag&b=", {{"a", "2"}, {"b", ""}}},
        {"quillbrook://auth-callback?error=access_denied&error_description=User%20said%20no",
         {{"error", "access_denied"}, {"error_description", "User said no"}}},
        {"quillbrook://auth-callback?access_token=a.b.c&refresh_token=r%2Bs",
         {{"access_token", "a.b.c"}, {"refresh_token", "r+s"}}},
        {"not a url", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qb::extractAuthParams(c.url), c.expected) << c.url;
}
