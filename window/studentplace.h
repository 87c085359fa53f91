#pragma once

#include "state/coursestate.h"
#include "state/statestore.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QMenu;
class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace velnor {

class BrowserPane;
class CodeView;
class FileViewer;
class HeldFolder;
class PlaceNotice;
class WebPage;

// The student's own place in the course, kept between runs (state/): the page they left and how
// far it was scrolled (offered at start over the home page), their bookmarks, the zoom of pages
// and of the viewer, the dark reading, and the lessons read (the visited links of the browser's
// profile, one on disk per course). Its entries go into the page's menu; Ctrl+D adds a bookmark,
// Ctrl+Shift+D turns the dark reading on and off. What cannot be kept never stops the program: a
// notice says so, once.
class StudentPlace final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StudentPlace)

public:
    struct Parts {
        QWidget* window;
        QWebEngineView* view;
        BrowserPane* browser;
        FileViewer* viewer;
        CodeView* viewerText;
        QWidget* searchPanel; // panels that cover the page when they show
        QWidget* viewerPanel;
        const HeldFolder* courseFolder;
        QString baseFolder; // the course folder's name (BaseFolder), whose home page keeps no place
        std::function<void(const QString&)> navigate; // loads a page as the program does
    };
    // Made before the browser's page is: the page is made in this course's profile.
    StudentPlace(const Parts& parts, QObject* parent);
    ~StudentPlace() override;

    // The window closes: where the student is, and the zoom, are kept.
    void windowClosing();
    // The page menu's entries: the bookmarks, the dark reading, forgetting.
    void addMenuEntries(QMenu* menu);

    // Ctrl+D: the page shown, at its scroll position, as the last bookmark.
    void addBookmark();
    void openBookmark(int index);
    void removeBookmark(int index);
    // Ctrl+Shift+D.
    void setDarkReading(bool dark);
    bool darkReading() const { return m_state.darkReading; }
    // "Sterge istoricul": after the student's yes, the last page, the lessons read and the
    // bookmarks of this course are forgotten.
    void forget();

    const CourseState& state() const { return m_state; }
    QWebEngineProfile* profile() const { return m_profile; }
    // The notice over the page's bottom edge (made the first time it is asked for).
    PlaceNotice* notice();
    // Where F6 puts the focus in the notice while it shows; nullptr otherwise.
    QWidget* noticeFocusTarget() const;
    bool noticeHolds(const QWidget* widget) const;

signals:
    // A page opened from the state has been scrolled where it was.
    void placeRestored(const QString& url);

private:
    void pageStarted(WebPage* page);
    void pageLoaded(bool ok);
    // Opens a kept place, unless its file has gone: then the student's box says so, and false.
    bool open(const PagePlace& place);
    std::optional<PagePlace> shownPlace() const;
    void save();
    // A notice, once per run, when what is kept cannot be saved.
    void saveFailed();
    void applyDark(WebPage* page);
    void dismissOffer();

    Parts m_parts;
    StateStore m_store;
    CourseState m_state;
    QWebEngineProfile* m_profile;
    PlaceNotice* m_notice;
    std::optional<PagePlace> m_pending;  // opened, to be scrolled once loaded
    std::optional<PagePlace> m_restored; // scrolled there, the engine's report still to come
    bool m_offered = false;              // the continue offer has been made (or there was none)
    bool m_saveFailSaid = false;
    QString m_homeUrl;
};

} // namespace velnor
