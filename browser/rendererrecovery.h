#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

namespace velnor {

// What to do when the page's renderer process has died (killed, out of memory, crashed): reload
// the page, but not again within ReloadWindowMs of the last reload; then a message takes its place,
// so that a page that kills its renderer is not loaded again and again.
class RendererRecovery final {
public:
    enum class Step { Reload, Message };
    // A steady clock, in milliseconds.
    using Clock = std::function<qint64()>;

    static constexpr qint64 ReloadWindowMs = 10000;

    // clock: the steady clock of the system unless one is given.
    explicit RendererRecovery(Clock clock = {});

    // The renderer has just died: what to do now.
    Step rendererDied();

private:
    Clock m_clock;
    std::optional<qint64> m_lastReload;
};

} // namespace velnor
