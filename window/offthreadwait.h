#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QEvent;

namespace velnor {

// Runs a long piece of work on a thread of its own while the window's thread waits for it in an
// event loop of its own, so that the window keeps painting. The user's input to the program's
// windows meanwhile waits, as it would behind a busy handler, and goes on to them in its order
// once the work is over; only Esc is taken at once, to ask the work to stop.
class OffThreadWait final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OffThreadWait)

public:
    // onEscape runs on the window's thread when Esc is pressed; it should make work end soon.
    explicit OffThreadWait(std::function<void()> onEscape);
    ~OffThreadWait() override;

    // Runs work and returns when it has returned, with what it threw thrown again here. True when
    // Esc was pressed meanwhile.
    bool run(const std::function<void()>& work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_onEscape;
    bool m_escaped = false;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_held; // in arrival order
};

} // namespace velnor
