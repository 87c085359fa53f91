#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace velnor {

// The text interface of the program's text fields (the search box, the find box, a page's prompt
// box, a dialog's fields) on the accessibility bus, a field that hides what is typed excepted. Qt's line edit reports
// its text attributes as an empty run at every offset; Orca (43) joins those runs into one that ends a letter before
// the text does and speaks the field one letter short ("print" for "printf"). This one reports the field's text as one
// run of no attributes, the rest as Qt's does.
class FieldAccessible final : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(QLineEdit* edit);

    // The interface for object when it is a text field that shows what is typed; nullptr otherwise.
    static QAccessibleInterface* forObject(QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text which) const override;
    void setText(QAccessible::Text which, const QString& text) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* edit() const;
};

} // namespace velnor
