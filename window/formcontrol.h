#pragma once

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

private:
    QString m_caption;
    QColor m_fontColor;
    QColor m_color;
    bool m_leftPressed = false;
};

} // namespace velnor
