#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

namespace velnor {

// What the find bar finds in: the page shown, the viewer's text, or the program's message in a
// page's place. The bar talks to whichever is shown through this alone.
class FindTarget : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindTarget)

public:
    // The answer so far: the current occurrence counted from 1 (0 with none) and how many there
    // are; the total is -1 until it is known.
    struct Count {
        int current = 0;
        int total = -1;
    };

    ~FindTarget() override = default;

    // The widget the text is read in, which takes the focus back when the bar closes.
    virtual QWidget* reader() const = 0;
    // The widget whose top-right corner the bar lies over.
    virtual QWidget* barArea() const = 0;

    // Marks every occurrence of word; the first at or after where the student reads becomes
    // current. An empty word marks none.
    virtual void find(const QString& word, bool caseSensitive) = 0;
    // The next or the previous occurrence becomes current, wrapping around at the ends.
    virtual void next() = 0;
    virtual void previous() = 0;
    // Removes every mark, and stops a find under way.
    virtual void clear() = 0;
    virtual Count count() const = 0;
    // Moves the current occurrence out from under the bar (in barArea()'s coordinates) and keeps
    // it so until clear(). The page and the message scroll theirs into view themselves.
    virtual void keepClearOf(const QRect& bar) { Q_UNUSED(bar) }

signals:
    // The count changed or another occurrence became current.
    void counted();

protected:
    explicit FindTarget(QObject* parent) : QObject(parent) {}
};

} // namespace velnor
