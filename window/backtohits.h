#pragma once

#include <QUrl>

namespace velnor {

// Back after a page hit opened from the list of hits: the first one, while the hit's page is shown,
// shows the list again as it was (its selection and word) and leaves the pages' history alone; the
// next, with the list still shown, hides it and goes back through the history as ever. Once the
// student has gone on from the hit's page, Back is the history's alone.
class BackToHits {
public:
    enum class Step {
        ShowList,         // show the search panel, its list as it was
        HideListThenBack, // hide the search panel, then back through the history
        Back,             // back through the history
    };

    // A page hit was opened from the list: this page is loading in the browser.
    void hitOpened(const QUrl& page);
    // The browser shows this page now: once the hit's page has been left for another, Back is the
    // history's alone, even if the same page is shown again later by other ways.
    void pageShown(const QUrl& shown);
    // What Back does now. shown: the page the browser shows; listShown: whether the search panel
    // covers it.
    Step back(const QUrl& shown, bool listShown);
    // Whether back() would show the list now.
    bool showsList(const QUrl& shown, bool listShown) const;

private:
    QUrl m_hit;              // the page of the hit opened last, until Back has shown the list
    bool m_hitShown = false; // its page has been shown
    bool m_listShownByBack = false;
};

} // namespace velnor
