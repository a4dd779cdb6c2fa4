#pragma once

// A broken invariant is a fault of the program, never of its input: it stops
// the program at once, saying what broke, rather than let a wrong answer out.
// Checked in every build, since no check here lies on a hot path.

namespace daxie {

[[noreturn]] void invariantBroken(const char* what);

inline void expectInvariant(bool holds, const char* what) {
    if (!holds) [[unlikely]]
        invariantBroken(what);
}

}  // namespace daxie
