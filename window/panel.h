#pragma once

#include "window/formcontrol.h"
#include "window/panellook.h"

namespace velnor {

// A panel as the form's class library draws it: a coloured rectangle with an outer and an inner
// 1-px bevel and its caption centred in it.
class Panel final : public FormControl, public PanelLook {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Panel)

public:
    explicit Panel(QWidget* parent);

    QString caption() const override { return FormControl::caption(); }
    QColor fontColor() const override { return FormControl::fontColor(); }
    QColor color() const override { return FormControl::color(); }
    QFont font() const override { return QWidget::font(); }

protected:
    void lookChanged() override { update(); }
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velnor
