#include "core/eabort.h"

namespace velnor {

EAbort::EAbort() : Exception(QString()) {}

} // namespace velnor
