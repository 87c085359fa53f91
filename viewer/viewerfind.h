#pragma once

#include "viewer/textfind.h"

class QPlainTextEdit;

namespace velnor {

class TextFill;

// Finding a word in the file viewer's text: a text find that follows the viewer's document when a
// closed file's text is dropped, counts only once the file's text is all in, and keeps the current
// occurrence clear of the bar over the text's top.
class ViewerFind final : public TextFind {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ViewerFind)

public:
    // The finder lives as long as the edit: it is the edit's child. Without a fill the text is
    // taken as whole.
    explicit ViewerFind(QPlainTextEdit* edit, const TextFill* fill = nullptr);

    void clear() override;
    // Scrolled back by lines where the text can be, and where it is at its top, with room above
    // its first line (a CodeView's) until clear().
    void keepClearOf(const QRect& bar) override;

protected:
    bool textComplete() const override;

private:
    QPlainTextEdit* m_edit;
    const TextFill* m_fill;
};

} // namespace velnor
