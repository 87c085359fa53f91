#pragma once

namespace velnor {

// The cores this process may run on (its affinity mask, as taskset or a container's cpuset
// leave it), at least 1 and at most kMaxUsableCores; the machine's count where the mask cannot
// be read.
int usableCoreCount();

constexpr int kMaxUsableCores = 64;

} // namespace velnor
