#pragma once

namespace qb {

// Raises the soft limit of open files to the hard limit, so a burst of connections to the
// window does not run the program out of descriptors at the usual 1,024. Leaves the limit as
// it was when the system refuses.
void raiseOpenFileLimit();

} // namespace qb
