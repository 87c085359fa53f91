#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

namespace velnor {

// A panel as the form's class library draws it: a coloured rectangle with an outer and an inner
// 1-px bevel and a caption centred in it. It takes every mouse event over it for itself, so that
// a mouse movement reaches the innermost control under the pointer and never its parents.
class Panel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Panel)

public:
    enum class Bevel { None, Raised, Lowered };

    explicit Panel(QWidget* parent);

    QColor color() const { return m_color; }
    // Repaints only when the colour changes.
    void setColor(const QColor& color);

    Bevel bevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(Bevel bevel);
    Bevel bevelInner() const { return m_bevelInner; }
    void setBevelInner(Bevel bevel);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor& color);

    // The panel's events; a handler left empty does nothing. A click is a left-button press
    // and release over the panel; mouse-down and mouse-up come for any button.
    std::function<void()> onClick;
    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;
    std::function<void()> onMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QColor m_color;
    QColor m_fontColor;
    Bevel m_bevelOuter = Bevel::Raised;
    Bevel m_bevelInner = Bevel::None;
    QString m_caption;
    bool m_leftPressed = false;
};

} // namespace velnor
