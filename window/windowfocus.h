#pragma once

#include "window/formwidgets.h"

#include <QObject>

namespace velnor {

class BrowserPane;
class FindController;
class FocusRegions;
class PageDialogs;
class ReadingView;
class RunController;
class SectionMenu;
class StudentPlace;

// Where the keyboard goes in the window: the tab stops in the layout's tab order (the browser's
// through the widget it shows its pages in, once it has one) and F6's regions.
class WindowFocus final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowFocus)

public:
    struct Parts {
        QWidget* window;
        FormWidgets controls;
        SectionMenu* menu;
        BrowserPane* browser;
        RunController* run;
        FindController* find;
        PageDialogs* pageDialogs;
        ReadingView* readingView;
    };
    explicit WindowFocus(Parts parts);
    // The program's notice (the student's place) among F6's regions with the find bar's.
    void setPlace(StudentPlace* place) { m_place = place; }
    // F6's regions, which say which one the keyboard reached.
    FocusRegions* regions() const { return m_regions; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // F6 and Shift+F6 between the menu, the content shown and the find bar or notice.
    void bindRegions();
    void orderTabStops();

    Parts m_parts;
    FocusRegions* m_regions = nullptr;
    StudentPlace* m_place = nullptr;
};

} // namespace velnor
