#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace velnor {

// A slim find bar that floats over the top-right corner of another widget (the browser or the
// viewer) without taking any room from it: an edit, the count, previous and next, the case check
// box and a close button. It only asks; what is searched and how is its owner's business.
class FindBar final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindBar)

public:
    // The bar is a child of parent, over parent's other children.
    explicit FindBar(QWidget* parent);

    // Shows the bar over the top-right corner of over (a widget inside the bar's parent) and
    // keeps it there as over moves or changes size.
    void showOver(QWidget* over);
    QWidget* over() const { return m_over; }

    // Puts a word and the case setting in, as the user would, without asking for a find.
    void setWord(const QString& word, bool caseSensitive);
    QString word() const;
    bool caseSensitive() const;
    // The case setting the user chose last (off until the user ticks it), whatever setWord put in.
    bool chosenCaseSensitive() const { return m_chosenCase; }
    void setCountText(const QString& text);
    // The focus in the edit with its text selected.
    void focusWord();
    // Where F6 puts the focus in the bar: its edit.
    QWidget* focusTarget() const;

    // The bar's colours: its background, the glyphs and texts on it, a button under the pointer and
    // the frame of the focused button.
    struct Colors {
        QColor background;
        QColor text;
        QColor hover;
        QColor focus;
    };
    static Colors colors();
    // What a screen reader names the count: the count, or what it is while empty.
    static QString countName(const QString& text);

signals:
    // The word or the case setting was changed by the user.
    void findChanged();
    void nextRequested();
    void previousRequested();
    void closeRequested();
    // The count shown has changed to text ("3 din 4"; empty while there is no word).
    void countShown(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QLineEdit* m_edit;
    QLabel* m_count;
    QToolButton* m_previous;
    QToolButton* m_next;
    QCheckBox* m_case;
    QToolButton* m_close;
    QPointer<QWidget> m_over;
    bool m_chosenCase = false;
};

} // namespace velnor
