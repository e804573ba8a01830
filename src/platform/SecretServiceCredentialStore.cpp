#include "platform/SecretServiceCredentialStore.h"

#include <libsecret/secret.h>

namespace qb {

namespace {

const SecretSchema* schema() {
    static const SecretSchema value = {
        "org.quillbrook.Credential",
        SECRET_SCHEMA_NONE,
        {
            {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &value;
}

bool hasNul(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

} // namespace

std::unique_ptr<SecretServiceCredentialStore> SecretServiceCredentialStore::connect() {
    GError* error = nullptr;
    // Opening a session is a real round trip, so a bus without a Secret Service fails here.
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (error) {
        g_error_free(error);
        if (service)
            g_object_unref(service);
        return nullptr;
    }
    if (!service)
        return nullptr;
    g_object_unref(service);
    return std::unique_ptr<SecretServiceCredentialStore>(new SecretServiceCredentialStore());
}

std::optional<std::string> SecretServiceCredentialStore::read(const std::string& key) {
    if (hasNul(key))
        return std::nullopt;
    GError* error = nullptr;
    gchar* secret =
        secret_password_lookup_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
    if (error) {
        g_error_free(error);
        if (secret)
            secret_password_free(secret);
        return std::nullopt;
    }
    if (!secret)
        return std::nullopt;
    std::string value(secret);
    secret_password_free(secret);
    return value;
}

bool SecretServiceCredentialStore::write(const std::string& key, const std::string& value) {
    if (hasNul(key) || hasNul(value))
        return false;
    GError* error = nullptr;
    std::string label = "Quillbrook " + key;
    gboolean stored =
        secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   value.c_str(), nullptr, &error, "key", key.c_str(), nullptr);
    if (error) {
        g_error_free(error);
        return false;
    }
    return stored;
}

bool SecretServiceCredentialStore::remove(const std::string& key) {
    if (hasNul(key))
        return false;
    GError* error = nullptr;
    // False without an error only means there was nothing to remove.
    secret_password_clear_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
    if (error) {
        g_error_free(error);
        return false;
    }
    return true;
}

} // namespace qb
