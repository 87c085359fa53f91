#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace velnor {

// A label as the form's class library draws it: its caption from the top-left corner, on its own
// background colour or, when transparent, over whatever lies below. An auto-sized label takes the
// size of its caption; otherwise it keeps the bounds it is given. Like a panel, it takes every mouse
// event over it for itself, so none reaches the controls that contain it.
class Label final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Label)

public:
    explicit Label(QWidget* parent);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor& color);

    // The background of an opaque label.
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void fitToCaption();

    QString m_caption;
    QColor m_fontColor;
    QColor m_color;
    bool m_transparent = false;
    bool m_autoSize = true;
};

} // namespace velnor
