#pragma once

#include "core/exception.h"

namespace velnor {

// The silent abort: it ends a handler quietly and is never shown.
class EAbort final : public Exception {
public:
    EAbort();
};

} // namespace velnor
