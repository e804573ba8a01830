/*
 * Holds the steps the account operations share: choosing the backend, describing the account,
 * keeping the session and talking HTTP. `resolvedConfig` yields the address and key that the other
 * steps take as `cfg`. A session is stored together with the origin that issued it, and `session`
 * hands it out only for that origin, so tokens read through it do not reach another backend.
 * `request` turns transport outcomes into results or a `SyncError`, and `refreshSession` combines
 * the two to renew the tokens.
 */
#include "account/AccountSyncCore.h"

#include "account/AccountKeys.h"
#include "account/BackendAddress.h"
#include "core/content/Content.h"
#include "core/content/Trim.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"

#include <algorithm>
#include <cctype>

namespace qb {

namespace keys = accountKeys;
using backendJson::Json;

namespace {

std::string trimmed(std::string_view text) {
    return std::string(trimWhitespace(text));
}

// Sizes are compared first so that `std::equal` cannot read past the end of `b`. The casts are
// needed because `std::tolower` is undefined for negative `char` values.
bool sameHeaderName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A later header of the same name replaces the earlier one, in the earlier one's place.
void setHeader(HeaderList& headers, const std::string& name, const std::string& value) {
    for (auto& header : headers) {
        if (sameHeaderName(header.first, name)) {
            header.second = value;
            return;
        }
    }
    headers.emplace_back(name, value);
}

} // namespace

// `store` is declared before `services` and so is initialised first: it copies the two store
// pointers before `givenServices` is moved from. Swapping the members would hand it null pointers.
AccountSync::Core::Core(const Content& content, AccountServices givenServices)
    : builtInUrl(content.supabaseUrl), builtInAnonKey(content.supabaseAnonKey),
      store(givenServices.defaults, givenServices.credentials), services(std::move(givenServices)) {
}

// The first non-empty candidate wins, in the order stored override, environment, built-in. Address
// and key are chosen separately: with only a key stored and both environment variables set, the
// address comes from the environment and the key from the store.
BackendConfig AccountSync::Core::resolvedConfig() const {
    auto environment = [&](std::string_view name) {
        return services.environment ? services.environment(name).value_or(std::string())
                                    : std::string();
    };
    BackendConfig cfg;
    for (const std::string& candidate :
         {cleanUrl(store.text(keys::supabaseUrl)), cleanUrl(environment("SUPABASE_URL")),
          cleanUrl(builtInUrl)}) {
        if (!candidate.empty()) {
            cfg.url = candidate;
            break;
        }
    }
    for (const std::string& candidate :
         {trimmed(store.text(keys::supabaseAnonKey)), trimmed(environment("SUPABASE_ANON_KEY")),
          trimmed(builtInAnonKey)}) {
        if (!candidate.empty()) {
            cfg.anonKey = candidate;
            break;
        }
    }
    return cfg;
}

// Unlike `resolvedConfig`, this wants both values from one source: an environment address with
// only a built-in key gives false. Stored overrides do not count.
bool AccountSync::Core::hasBuiltInConfig() const {
    auto environment = [&](std::string_view name) {
        return services.environment ? trimmed(services.environment(name).value_or(std::string()))
                                    : std::string();
    };
    if (!environment("SUPABASE_URL").empty() && !environment("SUPABASE_ANON_KEY").empty())
        return true;
    return !builtInUrl.empty() && !builtInAnonKey.empty();
}

// An absent override leaves the stored entry alone. A blank one is stored only when there is no
// built-in configuration; otherwise the earlier entry stays as it was.
void AccountSync::Core::saveOverrides(const std::optional<std::string>& urlOverride,
                                      const std::optional<std::string>& keyOverride) {
    if (urlOverride) {
        std::string cleaned = cleanUrl(*urlOverride);
        if (!cleaned.empty() || !hasBuiltInConfig())
            store.setText(keys::supabaseUrl, cleaned);
    }
    if (keyOverride) {
        std::string key = trimmed(*keyOverride);
        if (!key.empty() || !hasBuiltInConfig())
            store.setText(keys::supabaseAnonKey, key);
    }
}

AccountState AccountSync::Core::makeState(const std::string& status,
                                          std::optional<std::string> messageKey,
                                          std::optional<std::int64_t> messageCount) const {
    AccountState state = describe(status, std::move(messageKey), messageCount);
    // The user id first: without one (a fresh install) no secret is read, and the credential
    // store need not reach the Secret Service.
    state.isSignedIn = !store.text(keys::userId).empty() && !store.text(keys::accessToken).empty();
    return state;
}

AccountState AccountSync::Core::describe(const std::string& status,
                                         std::optional<std::string> messageKey,
                                         std::optional<std::int64_t> messageCount) const {
    AccountState state;
    state.status = status;
    state.userDisplay = store.text(keys::userDisplay);
    state.hasBuiltInConfig = hasBuiltInConfig();
    BackendConfig cfg = resolvedConfig();
    // An entry stored as empty text still counts as stored and shows as empty; only an absent one
    // falls back to the resolved value.
    state.customUrl = store.storedText(keys::supabaseUrl).value_or(cfg.url);
    state.customAnonKey = store.storedText(keys::supabaseAnonKey).value_or(cfg.anonKey);
    state.messageKey = std::move(messageKey);
    state.messageCount = messageCount;
    return state;
}

// The address and key overrides are not touched, so the next sign-in can use the same backend.
void AccountSync::Core::clearSession() {
    for (const char* key : {keys::accessToken, keys::refreshToken, keys::userId, keys::userDisplay,
                            keys::sessionOrigin})
        store.remove(key);
}

Session AccountSync::Core::session(const BackendConfig& cfg) {
    Session stored{store.text(keys::accessToken), store.text(keys::refreshToken),
                   store.text(keys::userId)};
    // An address that is not permitted gives an empty origin, which can neither claim a session
    // nor receive one.
    std::string origin =
        isPermittedBackendUrl(cfg.url) ? originOf(cfg.url).value_or(std::string()) : std::string();
    std::string issuedBy = store.text(keys::sessionOrigin);
    // A session kept before its origin was recorded belongs to the backend it is first used with.
    if (issuedBy.empty() && !origin.empty() &&
        (!stored.accessToken.empty() || !stored.refreshToken.empty())) {
        // Recorded at once, which ties the session to this backend: if A is used first, a later
        // call for B gets an empty session.
        store.setText(keys::sessionOrigin, origin);
        issuedBy = origin;
    }
    // The empty test is needed besides the comparison: with no usable address and no recorded
    // origin, two empty texts would compare equal and release the tokens.
    if (origin.empty() || issuedBy != origin)
        return {};
    return stored;
}

// All five entries are overwritten, even with empty text, so nothing of an earlier account stays
// mixed in. An empty refresh token makes a later `refreshSession` return `unauthorized`.
void AccountSync::Core::storeSession(const std::string& accessToken,
                                     const std::string& refreshToken, const std::string& userId,
                                     const std::string& display, const BackendConfig& cfg) {
    store.setText(keys::accessToken, accessToken);
    store.setText(keys::refreshToken, refreshToken);
    store.setText(keys::userId, userId);
    store.setText(keys::userDisplay, display);
    store.setText(keys::sessionOrigin, originOf(cfg.url).value_or(std::string()));
}

// Accepts the tokens and user either at the top level or inside a "session" object. For example,
// {"session": {"access_token": "t", "user": {"id": "7"}}} stores token "t" and user id "7".
std::optional<SyncError> AccountSync::Core::saveAuthSessionObject(const Json& answer,
                                                                  const BackendConfig& cfg) {
    const Json* sessionObject = nullptr;
    if (answer.is_object()) {
        auto found = answer.find("session");
        if (found != answer.end() && found->is_object())
            sessionObject = &*found;
    }
    auto fromEither = [&](const char* key) {
        if (auto value = backendJson::text(answer, key))
            return *value;
        if (sessionObject) {
            if (auto value = backendJson::text(*sessionObject, key))
                return *value;
        }
        return std::string();
    };
    std::string accessToken = fromEither("access_token");
    std::string refreshToken = fromEither("refresh_token");

    // Without a "user" object in either place, the answer itself is read as the user.
    const Json* user = &answer;
    if (auto found = answer.find("user");
        answer.is_object() && found != answer.end() && found->is_object())
        user = &*found;
    else if (sessionObject) {
        if (auto nested = sessionObject->find("user");
            nested != sessionObject->end() && nested->is_object())
            user = &*nested;
    }
    std::string userId = backendJson::text(*user, "id").value_or(std::string());

    // Checked before anything is written, so an unusable answer leaves the earlier session intact.
    // A missing refresh token is accepted.
    if (accessToken.empty() || userId.empty())
        return SyncError::auth;
    storeSession(accessToken, refreshToken, userId,
                 backendJson::extractDisplayName(*user, AccountSync::fallbackProviderLabel), cfg);
    return std::nullopt;
}

SyncResult<HttpResult> AccountSync::Core::request(const std::string& method, const std::string& url,
                                                  const std::string& anonKey,
                                                  const std::optional<std::string>& bearer,
                                                  const HeaderList& extraHeaders,
                                                  const std::optional<Json>& jsonBody,
                                                  std::stop_token stop) const {
    // Comes before the headers are built, so neither the key nor the bearer token goes to a
    // refused address.
    if (!originOf(url) || !isPermittedBackendUrl(url))
        return SyncError::config;

    HeaderList headers;
    setHeader(headers, "apikey", anonKey);
    if (bearer && !bearer->empty())
        setHeader(headers, "Authorization", "Bearer " + *bearer);
    setHeader(headers, "Accept", "application/json");
    // Applied after the defaults, so a caller can replace one, such as "Accept", without sending
    // it twice.
    for (const auto& [name, value] : extraHeaders)
        setHeader(headers, name, value);

    HttpRequest httpRequest;
    httpRequest.method = method;
    httpRequest.url = url;
    if (jsonBody) {
        // Set after the extra headers, so a JSON body is labelled as JSON whatever the caller
        // passed.
        setHeader(headers, "Content-Type", "application/json");
        auto encoded = backendJson::encode(*jsonBody);
        if (!encoded)
            return SyncError::network;
        httpRequest.body = std::move(*encoded);
    }
    httpRequest.headers = std::move(headers);

    auto outcome = services.http->perform(httpRequest, stop);
    // An HTTP error status is still an answer: a 401 or 500 comes back as an `HttpResult` for the
    // caller to judge.
    if (auto* response = std::get_if<HttpResponse>(&outcome))
        return HttpResult{response->status, std::move(response->body)};
    switch (std::get<HttpFailure>(outcome)) {
    case HttpFailure::invalidUrl:
    case HttpFailure::invalidRequest:
        return SyncError::config;
    case HttpFailure::transport:
    case HttpFailure::timedOut:
        break;
    }
    return SyncError::network;
}

std::optional<SyncError> AccountSync::Core::refreshSession(const BackendConfig& cfg,
                                                           std::stop_token stop) {
    // Read through `session`, so a refresh token issued by another backend comes back empty and
    // counts as `unauthorized` without a request.
    std::string refreshToken = session(cfg).refreshToken;
    if (refreshToken.empty())
        return SyncError::unauthorized;

    auto outcome = request("POST", cfg.url + "/auth/v1/token?grant_type=refresh_token", cfg.anonKey,
                           std::nullopt, {}, Json{{"refresh_token", refreshToken}}, stop);
    if (auto* error = std::get_if<SyncError>(&outcome))
        return *error;
    const auto& result = std::get<HttpResult>(outcome);
    // Only 400 to 403 mean that the token was refused. Other failures, such as 429 or 503, become
    // `network`, so callers can tell a dead session from a passing fault.
    if (result.code >= 400 && result.code <= 403)
        return SyncError::unauthorized;
    if (!isSuccess(result.code))
        return SyncError::network;

    auto answer = backendJson::parse(result.body);
    std::optional<std::string> accessToken =
        answer ? backendJson::text(*answer, "access_token") : std::nullopt;
    if (!accessToken || accessToken->empty())
        return SyncError::network;

    store.setText(keys::accessToken, *accessToken);
    // `answer` holds a value here, since a failed parse has already returned. A backend that sends
    // no new refresh token leaves the stored one in use.
    if (auto newRefresh = backendJson::text(*answer, "refresh_token");
        newRefresh && !newRefresh->empty())
        store.setText(keys::refreshToken, *newRefresh);
    // The user id changes only when the answer brings a non-empty one; the display name and
    // recorded origin stay.
    if (auto user = answer->find("user"); user != answer->end() && user->is_object()) {
        if (auto id = backendJson::text(*user, "id"); id && !id->empty())
            store.setText(keys::userId, *id);
    }
    return std::nullopt;
}

// `task` runs later, possibly after the client is gone, so it has to own what it uses.
// `services.mainQueue` starts out null and must be set before the first post.
void AccountSync::Core::onMain(std::function<void()> task) const {
    services.mainQueue->post(std::move(task));
}

} // namespace qb
