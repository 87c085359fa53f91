// Each hit's row in the real window: its text stays the hit's path, a screen reader reads its path
// below the course folder and its title, its tooltip shows the lines around the match, and the row
// draws the title and the matching line after the path.
#include "gui/guitest.h"
#include "gui/search_guitest.h"
#include "window/tfmain.h"

#include <QAccessible>
#include <QImage>
#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

class SearchRowsTest : public WindowSuite<SearchRowsTest, SearchCourse> {
public:
    static std::unique_ptr<SearchCourse> makeSuiteCourse() {
        auto made = std::make_unique<SearchCourse>();
        made->write("info/lectii/l06_pointeri.htm",
                    "<html><head><title>Lectia 6. Pointeri si referinte</title></head>\n<body>\n"
                    "<p>Functia printf scrie pe ecran.</p>\n</body></html>\n");
        made->write("progs/p.c", "#include <stdio.h>\nint main(void) {\n    printf(\"<b>salut</b>\");\n}\n");
        return made;
    }

protected:
    void SetUp() override { showSearchPanel(); }

    static QString accessibleName(int row) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form().ListBox);
        if (list == nullptr || row >= list->childCount()) {
            return QStringLiteral("(none)");
        }
        const QString name = list->child(row)->text(QAccessible::Name);
        // Without a screen reader the list's items are not told of its changes: the next reading
        // starts afresh.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(list));
        return name;
    }
};

} // namespace

TEST_F(SearchRowsTest, hits_textIsThePath_readAsPathBelowCourseAndTitle_tooltipAroundTheMatch) {
    searchFor(QStringLiteral("printf"));
    const QList<QByteArray> hits = {s_course->path("info/lectii/l06_pointeri.htm"), s_course->path("progs/p.c")};
    ASSERT_EQ(listTexts(), shownPaths(hits));
    EXPECT_EQ(accessibleName(0), QStringLiteral("info/lectii/l06_pointeri.htm, Lectia 6. Pointeri si referinte"));
    EXPECT_EQ(accessibleName(1), QStringLiteral("progs/p.c"));
    // The file's own markup is shown as text, the match in bold.
    EXPECT_EQ(form().ListBox->item(1)->toolTip(),
              QStringLiteral("<p style=\"white-space:pre\">#include &lt;stdio.h&gt;<br>int main(void) {<br>"
                             "<b>printf</b>(&quot;&lt;b&gt;salut&lt;/b&gt;&quot;);<br>}</p>"));

    searchFor(QStringLiteral("absent"));
    const QString noDocuments = QStringLiteral("...Nu au fost gasite documente sa contina 'absent'.");
    ASSERT_EQ(listTexts(), QStringList{noDocuments});
    EXPECT_EQ(accessibleName(0), noDocuments);
    EXPECT_TRUE(form().ListBox->item(0)->toolTip().isEmpty());
}

// After the path the row draws more, in a colour quieter than the path's and never the background.
TEST_F(SearchRowsTest, hitRow_titleAndLineDrawnAfterThePath_inAQuieterColour) {
    searchFor(QStringLiteral("printf"));
    ASSERT_EQ(form().ListBox->count(), 2);
    QListWidget* list = form().ListBox;
    list->setCurrentRow(-1);
    const QRect row = list->visualItemRect(list->item(0));
    const int pathEnd = row.left() + list->fontMetrics().horizontalAdvance(list->item(0)->text());
    ASSERT_LT(pathEnd + 40, row.right()) << "the course's path leaves no room in the row";
    const QImage image = list->viewport()->grab(row).toImage();
    const QRgb background = image.pixel(image.width() - 1, 0);
    int quietPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = pathEnd - row.left() + 8; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            quietPixels += p != background && qGray(p) > 40 && qGray(p) < 200 ? 1 : 0;
        }
    }
    EXPECT_GT(quietPixels, 20);
}
