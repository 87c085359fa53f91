#include "check/pagescan.h"

#include <QUrl>
#include <algorithm>
#include <gumbo.h>

namespace velnor {

namespace {

bool isTextChar(char c) {
    // A character's first byte in UTF-8; every byte in the Latin-1 reading, whose text is
    // converted to UTF-8 before parsing, so this holds for both.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// Line and column (1-based, the column in characters) of byte offsets in the parsed text.
class Positions {
public:
    explicit Positions(const QByteArray& text) : m_text(text) {
        m_lineStarts.push_back(0);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                m_lineStarts.push_back(i + 1);
            }
        }
    }

    void at(qsizetype offset, int& line, int& column) const {
        const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
        const qsizetype start = *(next - 1);
        line = static_cast<int>(next - m_lineStarts.begin());
        column = 1 + static_cast<int>(std::count_if(m_text.begin() + start, m_text.begin() + offset, isTextChar));
    }

private:
    const QByteArray& m_text;
    std::vector<qsizetype> m_lineStarts;
};

const GumboAttribute* attribute(const GumboElement& element, const char* name) {
    return gumbo_get_attribute(&element.attributes, name);
}

QString attributeValue(const GumboElement& element, const char* name) {
    const GumboAttribute* found = attribute(element, name);
    return found ? QString::fromUtf8(found->value) : QString();
}

// Where the value's first character is, past its quote.
qsizetype valueOffset(const GumboAttribute& attr, const char* text) {
    qsizetype offset = attr.original_value.data - text;
    if (attr.original_value.length > 0 && (attr.original_value.data[0] == '"' || attr.original_value.data[0] == '\'')) {
        ++offset;
    }
    return offset;
}

bool declaresCharset(const GumboElement& meta) {
    if (attribute(meta, "charset")) {
        return true;
    }
    return attributeValue(meta, "http-equiv").compare(QLatin1String("content-type"), Qt::CaseInsensitive) == 0 &&
           attributeValue(meta, "content").contains(QLatin1String("charset="), Qt::CaseInsensitive);
}

QByteArray formEncoded(const QString& text) {
    QByteArray encoded = QUrl::toPercentEncoding(text, " ");
    encoded.replace(' ', '+');
    return encoded;
}

// The fields that a submission of the form sends without the student changing anything:
// their names with their values as the page gives them (a text field empty).
QString formQuery(const GumboNode* form) {
    QByteArrayList pairs;
    std::vector<const GumboNode*> pending{form};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node->type != GUMBO_NODE_ELEMENT) {
            continue;
        }
        const GumboElement& element = node->v.element;
        const QString name = attributeValue(element, "name");
        if (!name.isEmpty() && !attribute(element, "disabled")) {
            if (element.tag == GUMBO_TAG_INPUT) {
                const QString type = attributeValue(element, "type").toLower();
                static const QStringList notSent = {QStringLiteral("submit"), QStringLiteral("reset"),
                                                    QStringLiteral("button"), QStringLiteral("image"),
                                                    QStringLiteral("file")};
                const bool choice = type == QLatin1String("checkbox") || type == QLatin1String("radio");
                if (!notSent.contains(type) && (!choice || attribute(element, "checked"))) {
                    const QString value = attributeValue(element, "value");
                    pairs << formEncoded(name) + '=' +
                                 formEncoded(choice && !attribute(element, "value") ? QStringLiteral("on") : value);
                }
            } else if (element.tag == GUMBO_TAG_TEXTAREA || element.tag == GUMBO_TAG_SELECT) {
                pairs << formEncoded(name) + '=';
            }
        }
        for (unsigned i = element.children.length; i > 0; --i) {
            pending.push_back(static_cast<const GumboNode*>(element.children.data[i - 1]));
        }
    }
    return QString::fromLatin1(pairs.join('&'));
}

} // namespace

PageScan scanPage(const QByteArray& bytes) {
    PageScan scan;
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    scan.readAsUtf8 = bytes.isValidUtf8();
    // The parser reads UTF-8; a page that is not is read byte per character.
    const QByteArray text = scan.readAsUtf8 ? bytes : QString::fromLatin1(bytes).toUtf8();
    const Positions positions(text);

    const auto firstNonAscii =
        std::find_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
    if (firstNonAscii != text.end()) {
        positions.at(firstNonAscii - text.begin(), scan.nonAsciiLine, scan.nonAsciiColumn);
    }
    scan.declaresCharset = bom;

    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    GumboOutput* output = gumbo_parse_with_options(&options, text.constData(), static_cast<size_t>(text.size()));

    auto addLink = [&](PageLink::Kind kind, const GumboNode* node, const char* name) {
        const GumboElement& element = node->v.element;
        PageLink link;
        link.kind = kind;
        link.tag = gumbo_normalized_tagname(element.tag);
        const GumboAttribute* attr = attribute(element, name);
        qsizetype offset = element.original_tag.data - text.constData();
        if (attr) {
            link.value = QString::fromUtf8(attr->value);
            offset = valueOffset(*attr, text.constData());
        } else {
            link.hasValue = false;
        }
        positions.at(offset, link.line, link.column);
        if (kind == PageLink::Kind::Form) {
            link.formGet = attributeValue(element, "method").compare(QLatin1String("post"), Qt::CaseInsensitive) != 0;
            link.formQuery = formQuery(node);
        }
        scan.links.push_back(std::move(link));
    };

    // In document order; what a template holds or what noscript shows without scripts is
    // never on screen.
    std::vector<const GumboNode*> pending{output->document};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT &&
            node->type != GUMBO_NODE_TEMPLATE) {
            continue;
        }
        if (node->type == GUMBO_NODE_TEMPLATE) {
            continue;
        }
        const GumboVector& children =
            node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
        if (node->type == GUMBO_NODE_ELEMENT) {
            const GumboElement& element = node->v.element;
            switch (element.tag) {
            case GUMBO_TAG_A:
            case GUMBO_TAG_AREA:
                if (attribute(element, "href")) {
                    addLink(PageLink::Kind::Link, node, "href");
                }
                break;
            case GUMBO_TAG_FORM:
                addLink(PageLink::Kind::Form, node, "action");
                break;
            case GUMBO_TAG_FRAME:
            case GUMBO_TAG_IFRAME:
                if (attribute(element, "src")) {
                    addLink(PageLink::Kind::Frame, node, "src");
                }
                break;
            case GUMBO_TAG_BASE:
                if (scan.baseHref.isEmpty()) {
                    scan.baseHref = attributeValue(element, "href");
                }
                break;
            case GUMBO_TAG_META:
                scan.declaresCharset = scan.declaresCharset || declaresCharset(element);
                break;
            case GUMBO_TAG_INPUT:
                if (const GumboAttribute* type = attribute(element, "type");
                    type && QString::fromUtf8(type->value).compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) {
                    PagePlace& place = scan.fileInputs.emplace_back();
                    positions.at(valueOffset(*type, text.constData()), place.line, place.column);
                }
                break;
            case GUMBO_TAG_NOSCRIPT:
                continue;
            default:
                break;
            }
        }
        for (unsigned i = children.length; i > 0; --i) {
            pending.push_back(static_cast<const GumboNode*>(children.data[i - 1]));
        }
    }
    gumbo_destroy_output(&options, output);
    return scan;
}

} // namespace velnor
