/*
 * Presents a QLineEdit to assistive technology as editable text. forObject picks the fields that
 * get it, and interface_cast hands out the text and editing interfaces of the same object. Each
 * answer is read from the field at the time of the call, so no copy can go stale. Ranges run from
 * a start offset up to, not including, an end offset, and the only selection has index 0.
 */
#include "window/fieldaccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace velnor {

FieldAccessible::FieldAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

QAccessibleInterface* FieldAccessible::forObject(QObject* object) {
    // A field that hides what is typed keeps Qt's interface, which hides it from the bus too.
    auto* edit = qobject_cast<QLineEdit*>(object);
    if (edit == nullptr || edit->echoMode() != QLineEdit::Normal) {
        return nullptr;
    }
    return new FieldAccessible(edit);
}

QLineEdit* FieldAccessible::edit() const {
    return static_cast<QLineEdit*>(widget());
}

// Each interface is a separate base of this object, so the cast must come before the conversion to
// void*: the caller turns the pointer straight back into that interface.
void* FieldAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State FieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !edit()->isReadOnly();
    state.readOnly = edit()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString FieldAccessible::text(QAccessible::Text which) const {
    if (which == QAccessible::Value) {
        return edit()->text();
    }
    return QAccessibleWidget::text(which);
}

void FieldAccessible::setText(QAccessible::Text which, const QString& text) {
    if (which == QAccessible::Value) {
        edit()->setText(text);
        return;
    }
    QAccessibleWidget::setText(which, text);
}

// With nothing selected, or an index other than 0, both offsets stay 0. With "ll" selected in
// "hello" they are 2 and 4.
void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && edit()->hasSelectedText()) {
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + int(edit()->selectedText().size());
    }
}

int FieldAccessible::selectionCount() const {
    return edit()->hasSelectedText() ? 1 : 0;
}

// A line edit holds one selection, so adding one replaces what was selected.
void FieldAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        edit()->deselect();
    }
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        // QLineEdit takes a start and a length: offsets 2 and 5 select 3 characters.
        edit()->setSelection(startOffset, endOffset - startOffset);
    }
}

int FieldAccessible::cursorPosition() const {
    return edit()->cursorPosition();
}

void FieldAccessible::setCursorPosition(int position) {
    edit()->setCursorPosition(position);
}

QString FieldAccessible::text(int startOffset, int endOffset) const {
    // Reversed offsets must stop here: mid takes a length of -1 as the whole rest of the text.
    if (startOffset > endOffset) {
        return QString();
    }
    return edit()->displayText().mid(startOffset, endOffset - startOffset);
}

int FieldAccessible::characterCount() const {
    return int(edit()->displayText().size());
}

QRect FieldAccessible::characterRect(int offset) const {
    // From the field's text area and the font's advances; the text's scroll within a field too
    // narrow for it is not known outside Qt.
    QStyleOptionFrame option;
    option.initFrom(edit());
    const QRect area = edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit());
    const QString shown = edit()->displayText();
    if (offset < 0 || offset >= shown.size()) {
        return QRect();
    }
    const QFontMetrics metrics = edit()->fontMetrics();
    // With the area at 4, a left margin of 2 and 13 pixels of text before the offset, the
    // character starts at 19, still in the field's coordinates; the return maps it to the screen.
    const int left = area.left() + edit()->textMargins().left() + metrics.horizontalAdvance(shown.left(offset));
    const QRect rect(left, area.top(), metrics.horizontalAdvance(shown.at(offset)), area.height());
    return QRect(edit()->mapToGlobal(rect.topLeft()), rect.size());
}

int FieldAccessible::offsetAtPoint(const QPoint& point) const {
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

// Moving the cursor makes the field scroll to it. The start comes last, so it is in view even when
// the substring is wider than the field.
void FieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
    edit()->setCursorPosition(endIndex);
    edit()->setCursorPosition(startIndex);
}

QString FieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // The whole text is one run, without attributes of its own.
    const int count = characterCount();
    // An offset equal to the count, just after the last character, is accepted here, though
    // characterRect gives it an empty rectangle.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    *startOffset = 0;
    *endOffset = count;
    return QString();
}

void FieldAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void FieldAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

// Deleting is a replacement by nothing, inserting one of an empty range. Replacing 1 to 3 of
// "hello" with "a" gives "halo". Since setText sets the whole value, the cursor ends up after the
// last character.
void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    QString value = edit()->text();
    value.replace(startOffset, endOffset - startOffset, text);
    edit()->setText(value);
}

} // namespace velnor
