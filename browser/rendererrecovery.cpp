#include "browser/rendererrecovery.h"

#include <chrono>
#include <utility>

namespace velnor {

namespace {

qint64 steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

RendererRecovery::RendererRecovery(Clock clock) : m_clock(clock ? std::move(clock) : Clock(steadyMilliseconds)) {}

RendererRecovery::Step RendererRecovery::rendererDied() {
    const qint64 now = m_clock();
    if (m_lastReload.has_value() && now - *m_lastReload < ReloadWindowMs) {
        return Step::Message;
    }
    m_lastReload = now;
    return Step::Reload;
}

} // namespace velnor
