#include "app/StartupSummary.h"
#include "core/content/Resources.h"

#include <cstdio>

int main() {
    auto summary = qb::summarizeStartup(qb::resourceDirectory() / "content.json");
    std::fputs((summary.line + "\n").c_str(), summary.ok ? stdout : stderr);
    return summary.ok ? 0 : 1;
}
