#pragma once

#include "window/formcontrol.h"

namespace velnor {

// A label as the form's class library draws it: its caption from the top-left corner, on its own
// background colour or, when transparent, over whatever lies below. An auto-sized label takes the
// size of its caption; otherwise it keeps the bounds it is given.
class Label final : public FormControl {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Label)

public:
    explicit Label(QWidget* parent);

    // An opaque label paints its background colour; a transparent one leaves what lies below.
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void captionChanged() override { fitToCaption(); }

private:
    void fitToCaption();

    bool m_transparent = false;
    bool m_autoSize = true;
};

} // namespace velnor
