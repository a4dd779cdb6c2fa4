/*
 * Prints the broken invariant to standard error, then aborts without running destructors or exit
 * handlers.
 */
#include "primitives/invariant.h"

#include <cstdio>
#include <cstdlib>

namespace daxie {

void invariantBroken(const char* what) {
    std::fprintf(stderr, "daxie: internal error: %s\n", what);
    std::abort();
}

}  // namespace daxie
