#include "app/OpenUrlCommand.h"
#include "app/StartupSummary.h"
#include "core/content/Resources.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (auto status = qb::runOpenUrlCommand(argc, argv))
        return *status;
    auto summary = qb::summarizeStartup(qb::resourceDirectory() / "content.json");
    std::fputs((summary.line + "\n").c_str(), summary.ok ? stdout : stderr);
    return summary.ok ? 0 : 1;
}
