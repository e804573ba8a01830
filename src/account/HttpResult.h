#pragma once

#include <string>

namespace qb {

// A backend answer: any status, 2xx or not, with its body (empty when it had none).
struct HttpResult {
    int code = 0;
    std::string body;
};

} // namespace qb
