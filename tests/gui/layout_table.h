#pragma once

// The window's geometry as the product's layout gives it, written down here once from that layout
// and not from the code that places the controls: every control with its parent and its
// rectangle for a window of W x H pixels. The offscreen tests compare the placement code with it at
// several sizes; the window tests compare the real window with it at the screen's size.

#include <QRect>
#include <QSize>
#include <algorithm>
#include <cstring>
#include <ostream>

namespace velnor::test {

// Whose coordinates a row's rectangle is in.
enum class Frame { Window, Parent };

struct LayoutRow {
    const char* name;
    const char* parent; // "fMain" for the window's own children
    Frame frame;
    QRect (*at)(int w, int h);
    // A label sized to its text: in the window only its top-left corner is fixed.
    bool sizedByText = false;
};

// Every control of the window, in creation order.
inline const LayoutRow layoutTable[] = {
    // The menu column and its items (fixed, one every 22 px), with the dotted strips.
    {"Panel4", "fMain", Frame::Window, [](int, int h) { return QRect(0, 61, 148, h - 71); }},
    {"pExit", "Panel4", Frame::Window, [](int, int) { return QRect(11, 261, 126, 21); }},
    {"pContents", "Panel4", Frame::Window, [](int, int) { return QRect(11, 129, 126, 21); }},
    {"pHome", "Panel4", Frame::Window, [](int, int) { return QRect(11, 107, 126, 21); }},
    {"pBooks", "Panel4", Frame::Window, [](int, int) { return QRect(11, 173, 126, 21); }},
    {"pArhiva", "Panel4", Frame::Window, [](int, int) { return QRect(11, 239, 126, 21); }},
    {"pSamples", "Panel4", Frame::Window, [](int, int) { return QRect(11, 195, 126, 21); }},
    {"pReferC", "Panel4", Frame::Window, [](int, int) { return QRect(11, 151, 126, 21); }},
    {"pSearch", "Panel4", Frame::Window, [](int, int) { return QRect(11, 217, 126, 21); }},
    {"Panel21", "Panel4", Frame::Window, [](int, int h) { return QRect(0, h - 51, 148, 41); }},
    {"Label7", "Panel21", Frame::Parent, [](int, int) { return QRect(19, 28, 105, 13); }, true},
    {"Panel22", "Panel4", Frame::Window, [](int, int) { return QRect(0, 61, 148, 20); }},
    {"Label8", "Panel22", Frame::Parent, [](int, int) { return QRect(19, -8, 105, 13); }, true},
    {"Label9", "Panel22", Frame::Parent, [](int, int) { return QRect(43, -4, 57, 13); }, true},
    {"Panel6", "fMain", Frame::Window, [](int w, int h) { return QRect(0, h - 10, w, 10); }},
    // The banner: logo block, title block, close-button block.
    {"Panel2", "fMain", Frame::Window, [](int w, int) { return QRect(0, 0, w, 61); }},
    {"Panel7", "Panel2", Frame::Window, [](int, int) { return QRect(0, 0, 148, 61); }},
    {"Label1", "Panel7", Frame::Parent, [](int, int) { return QRect(9, -9, 46, 74); }},
    {"Label2", "Panel7", Frame::Parent, [](int, int) { return QRect(53, -9, 40, 74); }},
    {"Label3", "Panel7", Frame::Parent, [](int, int) { return QRect(91, -9, 52, 74); }},
    {"Label4", "Panel7", Frame::Parent, [](int, int) { return QRect(6, 37, 141, 16); }},
    {"Label5", "Panel7", Frame::Parent, [](int, int) { return QRect(4, 35, 141, 16); }},
    {"Label6", "Panel7", Frame::Parent, [](int, int) { return QRect(5, 36, 141, 16); }},
    {"Panel8", "Panel2", Frame::Window, [](int w, int) { return QRect(148, 0, w - 168, 61); }},
    {"Panel9", "Panel8", Frame::Parent, [](int w, int) { return QRect(0, 0, w - 168, 9); }},
    {"Panel10", "Panel8", Frame::Parent, [](int w, int) { return QRect(0, 9, w - 168, 24); }},
    {"Panel3", "Panel8", Frame::Parent, [](int w, int) { return QRect(0, 33, w - 168, 18); }},
    {"Panel1", "Panel2", Frame::Window, [](int w, int) { return QRect(w - 20, 0, 20, 61); }},
    {"btnExit", "Panel1", Frame::Window, [](int w, int) { return QRect(w - 20, 1, 18, 18); }},
    // The content area: browser and search panel.
    {"Panel11", "fMain", Frame::Window, [](int w, int h) { return QRect(148, 61, w - 148, h - 71); }},
    {"webBrowser", "Panel11", Frame::Window, [](int w, int h) { return QRect(148, 61, w - 148, h - 71); }},
    {"pXSearch", "Panel11", Frame::Window, [](int w, int h) { return QRect(148, 61, w - 148, h - 71); }},
    {"ListBox", "pXSearch", Frame::Parent, [](int w, int h) { return QRect(33, 146, w - 214, h - 329); }},
    {"Panel5", "pXSearch", Frame::Parent, [](int w, int) { return QRect(2, 2, w - 152, 113); }},
    // Narrower than 708 px the edit has no width left.
    {"eSearchedWorld", "Panel5", Frame::Parent, [](int w, int) { return QRect(280, 64, std::max(0, w - 708), 21); }},
    {"Panel13", "Panel5", Frame::Parent, [](int w, int) { return QRect(0, 0, w - 152, 32); }},
    {"Panel14", "Panel5", Frame::Parent, [](int w, int) { return QRect(0, 32, w - 152, 10); }},
    {"Panel15", "Panel14", Frame::Parent, [](int w, int) { return QRect(0, 9, w - 152, 1); }},
    {"Panel16", "Panel5", Frame::Parent, [](int w, int) { return QRect(0, 103, w - 152, 10); }},
    {"Panel17", "Panel16", Frame::Parent, [](int w, int) { return QRect(0, 0, w - 152, 1); }},
    {"Panel18", "Panel5", Frame::Parent, [](int, int) { return QRect(0, 42, 279, 61); }},
    {"Image1", "Panel18", Frame::Parent, [](int, int) { return QRect(140, 8, 130, 45); }},
    {"Panel19", "Panel5", Frame::Parent, [](int w, int) { return QRect(w - 427, 42, 275, 61); }},
    {"btnSearch", "Panel19", Frame::Parent, [](int, int) { return QRect(6, 20, 59, 23); }},
    {"Panel12", "pXSearch", Frame::Parent, [](int, int h) { return QRect(2, 146, 31, h - 329); }},
    {"Panel20", "pXSearch", Frame::Parent, [](int w, int h) { return QRect(w - 181, 146, 31, h - 329); }},
    {"Panel23", "pXSearch", Frame::Parent, [](int w, int) { return QRect(2, 115, w - 152, 31); }},
    {"Panel24", "pXSearch", Frame::Parent, [](int w, int h) { return QRect(2, h - 183, w - 152, 110); }},
    {"btnOpenSelFile", "Panel24", Frame::Parent, [](int w, int) { return QRect(w - 361, 8, 177, 23); }},
    // The viewer over the whole content area.
    {"pViewFile", "fMain", Frame::Window, [](int w, int h) { return QRect(148, 61, w - 148, h - 71); }},
    {"Panel34", "pViewFile", Frame::Parent, [](int, int h) { return QRect(2, 69, 16, h - 177); }},
    {"Panel35", "pViewFile", Frame::Parent, [](int w, int h) { return QRect(w - 167, 69, 17, h - 177); }},
    {"Panel36", "pViewFile", Frame::Parent, [](int w, int) { return QRect(2, 34, w - 152, 35); }},
    {"btnCloseViewTop", "Panel36", Frame::Parent, [](int w, int) { return QRect(w - 257, 6, 86, 23); }},
    {"Panel37", "pViewFile", Frame::Parent, [](int w, int h) { return QRect(2, h - 108, w - 152, 35); }},
    {"btnCloseViewBot", "Panel37", Frame::Parent, [](int w, int) { return QRect(w - 257, 4, 86, 23); }},
    {"richViewFile", "pViewFile", Frame::Parent, [](int w, int h) { return QRect(18, 69, w - 185, h - 177); }},
    {"pViewFileTitle", "pViewFile", Frame::Parent, [](int w, int) { return QRect(2, 2, w - 152, 32); }},
};

// The window's size at design time: the table gives each control's design bounds there.
inline const QSize designSize(825, 599);

// Figures the layout names for two screens, as plain numbers: a second statement of some rows
// above, in the same frame as their row.
struct ScreenFigure {
    QSize screen;
    const char* name;
    QRect expected;
};

inline const ScreenFigure screenFigures[] = {
    {{1024, 768}, "Panel11", {148, 61, 876, 697}},       {{1024, 768}, "btnExit", {QPoint(1004, 1), QPoint(1021, 18)}},
    {{1024, 768}, "eSearchedWorld", {280, 64, 316, 21}}, {{1024, 768}, "ListBox", {33, 146, 810, 439}},
    {{1024, 768}, "richViewFile", {18, 69, 839, 591}},   {{800, 600}, "eSearchedWorld", {280, 64, 92, 21}},
    {{800, 600}, "btnOpenSelFile", {439, 8, 177, 23}},
};

// The row of a control; null when there is none of that name.
inline const LayoutRow* layoutRow(const char* name) {
    for (const LayoutRow& row : layoutTable) {
        if (std::strcmp(row.name, name) == 0) {
            return &row;
        }
    }
    return nullptr;
}

// How a case names its row when a check fails.
inline void PrintTo(const LayoutRow& row, std::ostream* out) {
    *out << row.name;
}

inline void PrintTo(const ScreenFigure& figure, std::ostream* out) {
    *out << figure.name << " on " << figure.screen.width() << "x" << figure.screen.height();
}

} // namespace velnor::test
