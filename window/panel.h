#pragma once

#include "window/formcontrol.h"

namespace velnor {

// A panel as the form's class library draws it: a coloured rectangle with an outer and an inner
// 1-px bevel and its caption centred in it.
class Panel final : public FormControl {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Panel)

public:
    enum class Bevel { None, Raised, Lowered };

    explicit Panel(QWidget* parent);

    // The colour of the frame that marks the focus on a panel that takes keys.
    static QColor focusMarkColor();

    Bevel bevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(Bevel bevel);
    Bevel bevelInner() const { return m_bevelInner; }
    void setBevelInner(Bevel bevel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel m_bevelOuter = Bevel::Raised;
    Bevel m_bevelInner = Bevel::None;
};

} // namespace velnor
