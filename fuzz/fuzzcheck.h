#pragma once

#include <cstdio>
#include <cstdlib>

namespace velnor::fuzz {

// A broken property is a finding: libFuzzer keeps the input that broke it.
inline void check(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "velnor fuzz: broken: %s\n", property);
        std::abort();
    }
}

} // namespace velnor::fuzz
