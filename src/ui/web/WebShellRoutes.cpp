#include "platform/PercentEncoding.h"
#include "platform/audio/MediaStore.h"
#include "ui/PageLanguage.h"
#include "ui/Window.h"
#include "ui/web/MediaResponse.h"
#include "ui/web/PageHtml.h"
#include "ui/web/ReopenPage.h"
#include "ui/web/SessionSecret.h"
#include "ui/web/ShellSecurity.h"
#include "ui/web/WebShellImpl.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The shell's answers to HTTP requests: what each address serves and who may have it.

namespace qb::ui {

namespace {

// The encoded UTF-8 name a download offers (filename*), well within any header limit.
constexpr size_t maxEncodedFileName = 600;

// Keeps a file name to characters that are safe inside a quoted header value.
std::string asciiFileName(const std::string& name) {
    std::string out;
    for (char c : name) {
        bool const safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_' || c == ' ';
        out += safe ? c : '_';
    }
    if (out.empty() || out.front() == '.')
        out.insert(out.begin(), 'f');
    return out.substr(0, 120);
}

} // namespace

Response WebShell::Impl::respond(const Request& request, http::status status, std::string body,
                                 const char* type) const {
    Response response(status, request.version());
    response.set(http::field::server, "quillbrook");
    response.set(http::field::content_type, type);
    response.set(http::field::cache_control, "no-store");
    response.set("Content-Security-Policy", contentSecurityPolicy());
    response.set("X-Content-Type-Options", "nosniff");
    response.set("X-Frame-Options", "DENY");
    response.set("Referrer-Policy", "no-referrer");
    response.set("Cross-Origin-Opener-Policy", "same-origin");
    response.set("Cross-Origin-Resource-Policy", "same-origin");
    response.keep_alive(request.keep_alive());
    if (request.method() == http::verb::head) {
        response.content_length(body.size());
    } else {
        response.body() = std::move(body);
        response.prepare_payload();
    }
    return response;
}

bool WebShell::Impl::hasSessionCookie(const Request& request) const {
    auto const header = request[http::field::cookie];
    auto const value =
        cookieValue(std::string_view(header.data(), header.size()), cookieName(port));
    return value && secretsEqual(*value, secret);
}

bool WebShell::Impl::allowsSocket(const Request& request) const {
    auto const host = request[http::field::host];
    auto const origin = request[http::field::origin];
    std::string_view const hostText(host.data(), host.size());
    auto const protocols = request[http::field::sec_websocket_protocol];
    return request.target() == "/ws" && isAllowedHost(hostText, address, port) &&
           isAllowedOrigin(std::string_view(origin.data(), origin.size()), hostText) &&
           hasSessionCookie(request) &&
           offersSocketKey(std::string_view(protocols.data(), protocols.size()), socketKey);
}

Response WebShell::Impl::handle(const Request& request) {
    constexpr const char* plain = "text/plain; charset=utf-8";
    auto const host = request[http::field::host];
    if (!isAllowedHost(std::string_view(host.data(), host.size()), address, port))
        return respond(request, http::status::forbidden, "Forbidden\n", plain);
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
        auto response =
            respond(request, http::status::method_not_allowed, "Method not allowed\n", plain);
        response.set(http::field::allow, "GET, HEAD");
        return response;
    }
    std::string_view const target(request.target().data(), request.target().size());
    constexpr const char* html = "text/html; charset=utf-8";
    if (auto key = openingKey(target)) {
        // A HEAD request only looks (a link checker, a preview): it gets the headers without
        // the cookie and leaves the key to the browser's GET.
        if (request.method() == http::verb::head) {
            if (!openingKeys->wouldRedeem(*key))
                return respond(request, http::status::forbidden, reopenPageHtml(pageLanguage()),
                               html);
            // The page without what only the browser's GET gets (the socket key, the screen).
            return respond(request, http::status::ok, pageHtml({.language = pageLanguage()}), html);
        }
        // Used, expired or never issued: the learner learns how to open the window again.
        if (!openingKeys->redeem(*key))
            return respond(request, http::status::forbidden, reopenPageHtml(pageLanguage()), html);
        // The secret moves into the cookie; the window's page comes in the same answer, with
        // the socket key, which the page takes into the tab's storage before it takes the
        // spent key out of the address bar, and with the window's screen as it stands, which
        // the browser paints before the page's script has run. No second load: the page's own
        // requests are of this site and carry the SameSite=Strict cookie, even when the browser
        // was started on a page file (from another site), whose navigation here carries none.
        // Only this answer, given once per key, holds the socket key and a screen; the page at
        // "/" never does.
        std::string const screen = window.snapshot().html;
        auto response = respond(
            request, http::status::ok,
            pageHtml({.language = pageLanguage(), .socketKey = socketKey, .firstScreen = screen}),
            html);
        response.set(http::field::set_cookie, sessionCookie(port, secret));
        return response;
    }
    // Where a tab without the socket key goes; it says nothing a stranger may not know.
    if (target == "/reopen")
        return respond(request, http::status::ok, reopenPageHtml(pageLanguage()), html);
    if (!hasSessionCookie(request))
        return respond(request, http::status::forbidden, "Forbidden\n", plain);
    std::string_view path = target.substr(0, target.find('?'));
    if (path == "/")
        return respond(request, http::status::ok, pageHtml({.language = pageLanguage()}), html);
    constexpr std::string_view downloadPrefix = "/dl/";
    if (path.substr(0, downloadPrefix.size()) == downloadPrefix) {
        auto it = downloads.find(std::string(path.substr(downloadPrefix.size())));
        if (it == downloads.end() || it->second.expires < std::chrono::steady_clock::now())
            return respond(request, http::status::not_found, "Not found\n", plain);
        PendingDownload file = std::move(it->second);
        downloads.erase(it);
        auto response =
            respond(request, http::status::ok, std::move(file.bytes), file.mimeType.c_str());
        response.set(http::field::content_disposition,
                     "attachment; filename=\"" + asciiFileName(file.fileName) +
                         "\"; filename*=UTF-8''" +
                         percentEncode(file.fileName, maxEncodedFileName));
        return response;
    }
    if (path.substr(0, MediaStore::pathPrefix.size()) == MediaStore::pathPrefix)
        return media(request, path);
    if (auto asset = assets.find(path))
        return respond(request, http::status::ok, std::move(asset->body), asset->contentType);
    return respond(request, http::status::not_found, "Not found\n", plain);
}

// Media stays while the page may fetch it again: an audio element asks for ranges as it
// plays and seeks.
Response WebShell::Impl::media(const Request& request, std::string_view path) const {
    auto const rangeField = request.find(http::field::range);
    std::optional<std::string_view> range;
    if (rangeField != request.end())
        range = std::string_view(rangeField->value().data(), rangeField->value().size());
    bool const head = request.method() == http::verb::head;
    auto reply = answerMedia(*window.media(), path, range, head);
    constexpr const char* plain = "text/plain; charset=utf-8";
    if (reply.status == 404)
        return respond(request, http::status::not_found, "Not found\n", plain);
    if (reply.status == 416) {
        auto response = respond(request, http::status::range_not_satisfiable, {}, plain);
        response.set(http::field::content_range, reply.contentRange);
        return response;
    }
    auto response = respond(request, static_cast<http::status>(reply.status), std::move(reply.body),
                            reply.contentType.c_str());
    response.set(http::field::accept_ranges, "bytes");
    if (!reply.contentRange.empty())
        response.set(http::field::content_range, reply.contentRange);
    if (head)
        response.content_length(reply.length);
    return response;
}

} // namespace qb::ui
