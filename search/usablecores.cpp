/*
 * Asks for the affinity mask first, then the standard library, and clamps whichever count it gets.
 */
#include "search/usablecores.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace velnor {

int usableCoreCount() {
    int cores = 0;
#if defined(__linux__)
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
        cores = CPU_COUNT(&mask);
    }
#endif
    if (cores <= 0) {
        cores = static_cast<int>(std::thread::hardware_concurrency());
    }
    // hardware_concurrency may return 0 for an unknown count; the clamp makes that 1.
    return std::clamp(cores, 1, kMaxUsableCores);
}

} // namespace velnor
