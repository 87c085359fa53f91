#pragma once

#include "window/panellook.h"

#include <QAbstractButton>

namespace velnor {

// A button that paints exactly as a Panel with the same properties does (the form's buttons that
// its class library made of panels: "Deschide fisierul selectat" and the viewer's "Inchide"). What
// makes it a button is Qt's: Space presses it, a screen reader reads a push button with its press
// action. It takes no focus of its own (the form's tab order leaves it out); brought there by
// the keyboard it marks the focus, and Enter presses it too. A press and a release of any mouse
// button are told apart from the click, which is the left button's, as the panel tells them.
class PanelButton final : public QAbstractButton, public PanelLook {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PanelButton)

public:
    explicit PanelButton(QWidget* parent);

    // The caption is the button's text.
    QString caption() const override { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QColor fontColor() const override { return m_fontColor; }
    void setFontColor(const QColor& color);
    QColor color() const override { return m_color; }
    void setColor(const QColor& color);
    QFont font() const override { return QWidget::font(); }

    // Whether the focus is marked when the button has it: from the first time the keyboard brought
    // it there, so that the window looks as ever to the mouse.
    bool showsFocus() const { return m_showFocus; }

signals:
    // Any mouse button pressed or released over the button. The second press of a double click is
    // a mouse-down, its release no click.
    void mouseDown();
    void mouseUp();

protected:
    void lookChanged() override { update(); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QColor m_fontColor;
    QColor m_color;
    bool m_showFocus = false;
};

} // namespace velnor
