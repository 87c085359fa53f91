#pragma once

#include <QAccessible>
#include <QColor>
#include <QString>
#include <QWidget>

namespace velnor {

// What the form's painted controls share, as its class library draws them: a caption in a font
// colour on a background colour. Such a control takes every mouse event over it for itself, so
// that a mouse movement reaches the innermost control under the pointer and never its parents.
class FormControl : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormControl)

public:
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor& color);

    // The background colour. Repaints only when the colour changes.
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    // What the control is to a screen reader: a pane until told otherwise. Its name is its
    // accessible name when set, its caption otherwise.
    QAccessible::Role accessibleRole() const { return m_role; }
    void setAccessibleRole(QAccessible::Role role) { m_role = role; }

    // A control that takes keys though not in the tab order (an item of a roving focus): a screen
    // reader is told it can be focused.
    bool isKeyboardItem() const { return m_keyboardItem; }
    void setKeyboardItem(bool item) { m_keyboardItem = item; }

    // Whether the focus is marked on the control when it has it; off until the keyboard is used, so
    // that the window looks as ever to the mouse.
    bool showsFocus() const { return m_showFocus; }
    void setShowsFocus(bool show);

    // Does what a click does, as a key or a screen reader's action asks.
    void click() { emit clicked(); }

signals:
    // A click is a left-button press and release over the control; mouse-down and mouse-up come
    // for any button. The second press of a double click is a mouse-down, its release no click.
    void clicked();
    void mouseDown();
    void mouseUp();
    void mouseMoved();

protected:
    explicit FormControl(QWidget* parent);
    ~FormControl() override = default;

    // After the caption has changed.
    virtual void captionChanged() {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Whether a focus mark is to be drawn now.
    bool focusMarked() const { return m_showFocus && hasFocus(); }

private:
    QString m_caption;
    QColor m_fontColor;
    QColor m_color;
    bool m_leftPressed = false;
    QAccessible::Role m_role = QAccessible::Pane;
    bool m_keyboardItem = false;
    bool m_showFocus = false;
};

} // namespace velnor
