// What printing names and says without a display: the PDF file offered for a title, and Qt's own
// texts in Romanian.
#include "window/printrunner.h"
#include "window/qttexts.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

using namespace velnor;

TEST(PrintNames, offeredPdfName_aPlainFileNameWhateverTheTitle) {
    const struct {
        QString title;
        QString name;
    } cases[] = {
        {QStringLiteral("Lectia 6: Pointeri si referinte"), QStringLiteral("Lectia 6: Pointeri si referinte.pdf")},
        {QStringLiteral("notite.c"), QStringLiteral("notite.c.pdf")},
        {QStringLiteral("Lectia \u021a"), QStringLiteral("Lectia \u021a.pdf")},
        {QString(), QStringLiteral("pagina.pdf")},
        {QStringLiteral("   "), QStringLiteral("pagina.pdf")},
        // No folder, up or down.
        {QStringLiteral("../../.bashrc"), QStringLiteral("bashrc.pdf")},
        {QStringLiteral("a/b"), QStringLiteral("a b.pdf")},
        {QStringLiteral(".."), QStringLiteral("pagina.pdf")},
        // Line breaks, tabs, control and direction marks: spaces, so that the name reads as it is.
        {QStringLiteral("unu\ndoi\tbis\u2028trei"), QStringLiteral("unu doi bis trei.pdf")},
        {QStringLiteral("fisier\u202Efdp.exe"), QStringLiteral("fisier fdp.exe.pdf")},
        {QStringLiteral("a\u0000b\u007fc\u200Fd"), QStringLiteral("a b c d.pdf")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(offeredPdfName(c.title), c.name) << c.title.toStdString();
    }
    // Not overlong, and never a half of a character.
    const QString long200 = QString(99, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("b");
    const QString name = offeredPdfName(long200);
    EXPECT_LE(name.size(), 104);
    EXPECT_EQ(name, QString(99, QLatin1Char('a')) + QStringLiteral(".pdf"));
    EXPECT_EQ(offeredPdfName(QString(300, QLatin1Char('z'))), QString(100, QLatin1Char('z')) + QStringLiteral(".pdf"));
}

namespace {

// The place holders and line breaks of a text, in order.
QStringList marks(const QString& text) {
    QStringList found;
    const QRegularExpression mark(QStringLiteral("%\\d|\\n|\\(\\*\\)|>>|<<"));
    for (auto it = mark.globalMatch(text); it.hasNext();) {
        found << it.next().captured();
    }
    return found;
}

} // namespace

// Each of Qt's texts has one Romanian text, without diacritics, with the place holders and line
// breaks of the English (a %1 lost would drop the file's name from a message), and at most one
// accelerator, where the English has one.
TEST(QtTexts, table_oneAsciiTextEach_placeHoldersAndAcceleratorsKept) {
    QSet<QString> keys;
    for (int i = 0; i < QtTexts::textCount(); ++i) {
        const QtTexts::Entry entry = QtTexts::entry(i);
        const QString source = QString::fromLatin1(entry.source);
        const QString romanian = QString::fromUtf8(entry.romanian);
        const std::string where = std::string(entry.context) + " / " + entry.source;
        EXPECT_FALSE(keys.contains(QLatin1String(entry.context) + u'\x04' + source)) << "twice: " << where;
        keys.insert(QLatin1String(entry.context) + u'\x04' + source);
        for (const QChar c : romanian) {
            EXPECT_TRUE((c.unicode() >= 0x20 && c.unicode() < 0x7f) || c == u'\n') << "not plain ASCII: " << where;
        }
        EXPECT_EQ(marks(romanian), marks(source)) << where;
        EXPECT_LE(romanian.count(u'&'), std::min<qsizetype>(1, source.count(u'&'))) << where;
        EXPECT_FALSE(romanian.isEmpty()) << where;
    }
}

TEST(QtTexts, translate_tableAndPaperSizes_restLeftToQt) {
    QtTexts texts(nullptr);
    const struct {
        const char* context;
        const char* source;
        QString expected;
    } cases[] = {
        {"QPrintDialog", "Print to File (PDF)", QStringLiteral("Tiparire in fisier (PDF)")},
        {"QPrintWidget", "P&roperties", QStringLiteral("P&roprietati")},
        {"QPlatformTheme", "Cancel", QStringLiteral("Anuleaza")},
        {"QLineEdit", "&Copy", QStringLiteral("Copiaza")},
        {"QPageSize", "Envelope C5", QStringLiteral("Plic C5")},
        {"QPageSize", "Custom (210mm x 297mm)", QStringLiteral("Personalizat (210mm x 297mm)")},
        // Names of paper and of keys as Qt gives them; the same words in another class are its own.
        {"QPageSize", "A4", QString()},
        {"QShortcut", "Ctrl", QString()},
        {"QFileDialog", "Alt+Left", QString()},
        {"QLineEdit", "Print", QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texts.translate(c.context, c.source, nullptr, -1), c.expected) << c.context << " / " << c.source;
    }
}
