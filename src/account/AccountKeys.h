#pragma once

namespace qb::accountKeys {

// In the key-value store.
inline constexpr const char* supabaseUrl = "supabase_url";
inline constexpr const char* supabaseAnonKey = "supabase_anon_key";
inline constexpr const char* userId = "account_user_id";
inline constexpr const char* userDisplay = "account_user_display";
// The origin ("scheme://host:port") of the backend that issued the stored session; the
// session's tokens are sent nowhere else.
inline constexpr const char* sessionOrigin = "account_session_origin";

// In the protected credential store, never in the key-value store.
inline constexpr const char* accessToken = "account_access_token";
inline constexpr const char* refreshToken = "account_refresh_token";
inline constexpr const char* pkceVerifier = "account_pkce_verifier";

} // namespace qb::accountKeys
