#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace velnor {

// What a control painted as the form's class library paints a panel shows: a coloured rectangle
// with an outer and an inner 1-px bevel and its caption centred in it. Panels and the buttons
// painted as panels share it, so that both paint the same pixels from the same properties.
class PanelLook {
public:
    enum class Bevel { None, Raised, Lowered };

    virtual ~PanelLook() = default;

    // The colour of the frame that marks the focus on a control that takes keys.
    static QColor focusMarkColor();

    virtual QString caption() const = 0;
    virtual QColor fontColor() const = 0;
    // The background colour.
    virtual QColor color() const = 0;
    virtual QFont font() const = 0;

    Bevel bevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(Bevel bevel);
    Bevel bevelInner() const { return m_bevelInner; }
    void setBevelInner(Bevel bevel);

protected:
    PanelLook() = default;
    PanelLook(const PanelLook&) = delete;
    PanelLook& operator=(const PanelLook&) = delete;

    // After a property of the look changed: the control repaints.
    virtual void lookChanged() = 0;
    // The whole look into rect, the focus mark inside the bevels when asked for.
    void paintLook(QPainter& painter, const QRect& rect, bool focusMarked) const;

private:
    Bevel m_bevelOuter = Bevel::Raised;
    Bevel m_bevelInner = Bevel::None;
};

} // namespace velnor
