#pragma once

#include "core/course.h"
#include "window/backtohits.h"
#include "window/formwidgets.h"

#include <memory>

namespace velnor {

class BrowserPane;
class FileNameLabel;
class FileViewer;
class FindController;
class HitOpener;
class PageDialogs;
class ReadingView;
class RunController;
class SearchOptions;
class SearchPanel;
class SectionMenu;
class ShownActions;
class WindowFocus;
class TfMain;
class WindowEffects;

// The window's parts, made over the controls each works on and wired to the window's handlers.
struct WindowParts {
    WindowParts(TfMain& window, const FormWidgets& controls, Course& course);
    ~WindowParts();
    WindowParts(const WindowParts&) = delete;
    WindowParts& operator=(const WindowParts&) = delete;

    FileViewer* viewer;
    FileNameLabel* viewerName; // in the free room of Panel36, left of btnCloseViewTop
    SectionMenu* menu;
    SearchPanel* searchPanel;
    SearchOptions* searchOptions;
    FindController* find;
    RunController* run;
    BrowserPane* browser;
    PageDialogs* pageDialogs;
    ReadingView* readingView; // the page's text for a screen reader (F7)
    BackToHits backToHits;
    HitOpener* hits;
    std::unique_ptr<WindowEffects> effects;
    ShownActions* shown;
    WindowFocus* focus;
};

} // namespace velnor
