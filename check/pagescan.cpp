/*
 * Walks a page's tags once and keeps what it finds as byte ranges, because the charset that says
 * how to read them may be declared after some of them. finish() settles the encoding, turns the
 * ranges of resources, form fields and the base address into text, and has placeAll() work out
 * lines and columns. Resources and their offsets are parallel lists that grow together. Links stay
 * raw: their bytes are copied out of the page and forEach() decodes them one at a time later. A
 * UTF-16 page is converted to UTF-8 first and goes down the same path.
 */
#include "check/pagescan.h"

#include "check/pageplaces.h"
#include "check/pagereader.h"
#include "search/charreferences.h"
#include "search/pagecharset.h"
#include "search/pagetokenizer.h"

#include <QUrl>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace velnor {

namespace {

// What an attribute of a tag asks the browser for.
enum class Asks : unsigned char {
    Link,        // a page the student can open
    Frame,       // a page opened in a frame
    Base,        // the page's base address, the first one's
    Resource,    // a file loaded to show the page
    Srcset,      // files loaded to show the page, a srcset's candidates
    ImageButton, // a file loaded for an <input type="image">
    LinkElement, // a file loaded when the link's rel says so
};

// One tag paired with one attribute; a tag with several such attributes takes several rows, as img
// does for src and srcset.
struct TagAttribute {
    std::string_view tag;
    const char* attribute;
    Asks asks;
};

// Every attribute of a shown element that links or loads, in the order a tag's are listed.
const TagAttribute TagAttributes[] = {
    {"a", "href", Asks::Link},
    {"area", "href", Asks::Link},
    {"frame", "src", Asks::Frame},
    {"iframe", "src", Asks::Frame},
    {"base", "href", Asks::Base},
    {"input", "src", Asks::ImageButton},
    {"img", "src", Asks::Resource},
    {"img", "srcset", Asks::Srcset},
    {"source", "src", Asks::Resource},
    {"source", "srcset", Asks::Srcset},
    {"video", "src", Asks::Resource},
    {"video", "poster", Asks::Resource},
    {"audio", "src", Asks::Resource},
    {"track", "src", Asks::Resource},
    {"embed", "src", Asks::Resource},
    {"script", "src", Asks::Resource},
    {"object", "data", Asks::Resource},
    {"link", "href", Asks::LinkElement},
    {"body", "background", Asks::Resource},
    {"table", "background", Asks::Resource},
    {"td", "background", Asks::Resource},
    {"th", "background", Asks::Resource},
};

// The names of the tags that links come from, which a kept link names by index.
const QByteArray LinkTags[] = {QByteArrayLiteral("a"), QByteArrayLiteral("area"), QByteArrayLiteral("form"),
                               QByteArrayLiteral("frame"), QByteArrayLiteral("iframe")};

// A name absent from LinkTags gives 5, one past its end, and forEach() indexes the array with no
// check. A tag that gets a Link or Frame row in TagAttributes therefore needs its name in LinkTags
// too.
unsigned char linkTag(const QByteArray& name) {
    return static_cast<unsigned char>(std::find(std::begin(LinkTags), std::end(LinkTags), name) - std::begin(LinkTags));
}

// An attribute's value alone, without a name of its own to keep.
PageAttribute spanOf(const PageAttribute& a) {
    return PageAttribute{QByteArray(), a.begin, a.end, a.hasValue};
}

// A field that a submission sends, tied to its form by the form's index. Name and value stay byte
// ranges until finish(), when kind picks the value: an empty one, "on", or the bytes of the value
// attribute.
struct FormField {
    int form;
    PageAttribute name;
    enum { Empty, On, Value } kind;
    PageAttribute value;
};

// Spaces are left out of the percent-encoding so that they can become '+' afterwards. A plus in
// the text is already %2B by then, so the two stay distinct: "a b+c" becomes "a b%2Bc" and then
// "a+b%2Bc".
QByteArray formEncoded(const QString& text) {
    QByteArray encoded = QUrl::toPercentEncoding(text, " ");
    encoded.replace(' ', '+');
    return encoded;
}

// True when a word of rel, in any case, makes the browser load the file: "Shortcut Icon" loads
// through "icon". styleSheet is only ever raised, so the caller starts it at false. The loop has
// no early exit, since in "preload stylesheet" the second word still has to set it.
bool relLoads(const QByteArray& rel, bool& styleSheet) {
    static const QByteArrayList loading = {"stylesheet", "icon",    "apple-touch-icon", "apple-touch-icon-precomposed",
                                           "mask-icon",  "preload", "modulepreload",    "prefetch",
                                           "manifest"};
    bool loads = false;
    for (const QByteArray& word : rel.toLower().simplified().split(' ')) {
        loads = loads || loading.contains(word);
        styleSheet = styleSheet || word == "stylesheet";
    }
    return loads;
}

} // namespace

// One page's scan: the tokenizer's tags taken in page order, the values read once the encoding
// is known.
class PageScanner {
public:
    // The page is held by reference and by pointer, not copied, so it must outlive the scanner.
    explicit PageScanner(const QByteArray& bytes)
        : m_bytes(bytes), s(bytes.constData()), m_reader(bytes), m_charset(bytes), m_tokens(bytes) {}

    PageScan run() {
        using Token = PageTokenizer::Token;
        // Bound once for the whole loop: next() changes the tag it refers to.
        const PageTag& tag = m_tokens.tag();
        for (Token token = m_tokens.next(); token != Token::End; token = m_tokens.next()) {
            // With raw text the tag is still the element that holds it, so its name tells a style
            // sheet from a script.
            if (token == Token::RawText && tag.name == "style" && !m_tokens.inTemplate()) {
                m_reader.addStyle(m_tokens.begin(), m_tokens.end(), m_scan.resources, m_resourceOffsets);
            } else if (token == Token::Tag) {
                // The charset search sees each tag, including the end tags and template contents
                // that readTag() drops.
                m_charset.see(tag);
                readTag(tag);
            }
        }
        finish();
        // The result is moved out, so a scanner is good for one run.
        return std::move(m_scan);
    }

private:
    // Raw bytes with no character references decoded, for comparing ASCII keywords such as a type
    // or rel before the encoding is known.
    QByteArray valueBytes(const PageAttribute& a) const { return m_bytes.mid(a.begin, a.end - a.begin); }

    void readTag(const PageTag& tag) {
        if (tag.isEnd) {
            if (tag.name == "form" && !m_tokens.inTemplate()) {
                // Fields after this belong to no form until the next form tag.
                m_openForm = -1;
            }
            return;
        }
        // What a template holds is never on screen. In SVG and MathML only links count.
        if (m_tokens.inTemplate()) {
            return;
        }
        if (m_tokens.inForeignContent()) {
            if (tag.name == "a") {
                // A plain href wins over xlink:href when both are present.
                const PageAttribute* href = tag.attribute("href") ? tag.attribute("href") : tag.attribute("xlink:href");
                if (href) {
                    addLink(PageLink::Kind::Link, href, tag);
                }
            }
            return;
        }
        // No early exit, as one tag can match several rows. Resources follow the table's order,
        // not the tag's: an img that writes srcset before src still lists src first, so
        // m_resourceOffsets is not necessarily ascending.
        for (const TagAttribute& row : TagAttributes) {
            if (std::string_view(tag.name.constData(), tag.name.size()) == row.tag) {
                if (const PageAttribute* a = tag.attribute(row.attribute)) {
                    readAttribute(tag, *a, row.asks);
                }
            }
        }
        if (tag.name == "form") {
            readForm(tag);
        } else if (tag.name == "input") {
            readInput(tag);
        } else if (tag.name == "textarea" || tag.name == "select") {
            const PageAttribute* field = tag.attribute("name");
            // A field counts only inside an open form, with a name that is not empty, and when not
            // disabled. Its content is not read, so <textarea name="note"> gives "note=" whatever
            // it holds.
            if (m_openForm >= 0 && field && field->end > field->begin && !tag.attribute("disabled")) {
                m_fields.push_back({m_openForm, *field, FormField::Empty, {}});
            }
        }
        if (const PageAttribute* style = tag.attribute("style")) {
            m_reader.addStyle(style->begin, style->end, m_scan.resources, m_resourceOffsets);
        }
    }

    void readAttribute(const PageTag& tag, const PageAttribute& a, Asks asks) {
        switch (asks) {
        case Asks::Link:
            addLink(PageLink::Kind::Link, &a, tag);
            break;
        case Asks::Frame:
            addLink(PageLink::Kind::Frame, &a, tag);
            break;
        case Asks::Base:
            // The flag, not the value, marks the base as taken, so a first href that is empty
            // still wins. A base element without href never gets here and leaves the place to a
            // later one.
            if (!m_hasBase) {
                m_base = a;
                m_hasBase = true;
            }
            break;
        case Asks::Resource:
            addResource(tag, a);
            break;
        case Asks::Srcset:
            addSrcset(tag, a);
            break;
        case Asks::ImageButton:
            if (const PageAttribute* type = tag.attribute("type"); type && valueBytes(*type).toLower() == "image") {
                addResource(tag, a);
            }
            break;
        case Asks::LinkElement: {
            bool styleSheet = false;
            const PageAttribute* rel = tag.attribute("rel");
            if (rel && relLoads(valueBytes(*rel), styleSheet)) {
                addResource(tag, a);
                // back() is the resource that addResource() has just appended.
                m_scan.resources.back().styleSheet = styleSheet;
            }
            break;
        }
        }
    }

    // A form inside a form is dropped by the browser; its fields go to the outer one.
    void readForm(const PageTag& tag) {
        // The outer form stays open and the inner one gets no index, no entry and no link. The
        // first </form> that follows closes the outer form.
        if (m_openForm >= 0) {
            return;
        }
        // The index is also the form's position in links.m_forms. Counting it, storing its entry
        // and adding its link all happen in this one call, which is what lets forEach() match Form
        // links to entries by counting.
        m_openForm = m_forms++;
        PageLinks::Form form;
        if (const PageAttribute* method = tag.attribute("method")) {
            // Anything but "post", a missing method included, counts as GET. The value is read
            // before setEncoding() has run, which is enough for comparing an ASCII word.
            form.get =
                m_reader.value(method->begin, method->end).compare(QLatin1String("post"), Qt::CaseInsensitive) != 0;
        }
        m_scan.links.m_forms.push_back(form);
        // Without an action the pointer is null, and the link takes the tag's place and no value.
        addLink(PageLink::Kind::Form, tag.attribute("action"), tag);
    }

    void readInput(const PageTag& tag) {
        const PageAttribute* type = tag.attribute("type");
        const QByteArray typeText = type ? valueBytes(*type).toLower() : QByteArray();
        // Listed in a form or out of one, disabled or not. The entry and its offset are added
        // together, and placeAll() pairs them by index.
        if (typeText == "file") {
            m_scan.fileInputs.emplace_back();
            m_inputOffsets.push_back(type->begin);
        }
        const PageAttribute* field = tag.attribute("name");
        const bool choice = typeText == "checkbox" || typeText == "radio";
        static const QByteArrayList notSent = {"submit", "reset", "button", "image", "file"};
        // Buttons and files add nothing to the query, and a checkbox or radio counts only when
        // checked.
        if (m_openForm >= 0 && field && field->end > field->begin && !tag.attribute("disabled") &&
            !notSent.contains(typeText) && (!choice || tag.attribute("checked"))) {
            const PageAttribute* v = tag.attribute("value");
            // A checked box without a value attribute sends "on", so name="c" gives "c=on", while
            // with value="" it gives "c=". A text field without a value sends an empty one.
            m_fields.push_back({m_openForm, *field,
                                choice && !v ? FormField::On
                                : v          ? FormField::Value
                                             : FormField::Empty,
                                v ? *v : PageAttribute{}});
        }
    }

    // Kept with the value's bytes where they are in the page; copied out at the end.
    void addLink(PageLink::Kind kind, const PageAttribute* value, const PageTag& tag) {
        // No bytes are copied yet. A link without a value has length 0, so it takes no room in
        // m_values.
        PageLinks::Kept link;
        link.at = value ? value->begin : tag.begin;
        link.length = value ? static_cast<int>(value->end - value->begin) : 0;
        link.kind = kind;
        link.tag = linkTag(tag.name);
        link.hasValue = value != nullptr;
        m_scan.links.m_links.push_back(link);
    }

    void addResource(const PageTag& tag, const PageAttribute& a) {
        PageResource resource;
        resource.what = "<" + tag.name + ' ' + a.name + '>';
        // The size before the append is the new resource's index. Resources from style sheets have
        // no entry here, as decodeStyles() fills their values.
        m_resourceValues.emplace_back(m_scan.resources.size(), spanOf(a));
        m_scan.resources.push_back(std::move(resource));
        m_resourceOffsets.push_back(a.begin);
    }

    // Adds one resource per candidate address and skips the descriptors. In "a.png 1x, b.png 2x"
    // the first address is bytes 0 to 5, the last loop steps over " 1x,", and the next round
    // begins at the space before b.png.
    void addSrcset(const PageTag& tag, const PageAttribute& a) {
        qsizetype j = a.begin;
        while (j < a.end) {
            while (j < a.end && (isHtmlSpace(s[j]) || s[j] == ',')) {
                ++j;
            }
            const qsizetype begin = j;
            while (j < a.end && !isHtmlSpace(s[j])) {
                ++j;
            }
            qsizetype end = j;
            // Only commas at the end are cut off, so "a,b.png 1x" keeps its inner comma as part of
            // the address.
            const bool trailingComma = end > begin && s[end - 1] == ',';
            while (end > begin && s[end - 1] == ',') {
                --end;
            }
            // Nothing is left when only spaces or commas remained, as after the comma in "a.png
            // 1x, ".
            if (end > begin) {
                addResource(tag, PageAttribute{a.name, begin, end, true});
            }
            // The comma has already ended this candidate. In "a.png, b.png" the descriptor loop
            // below would otherwise run over b.png and lose it.
            if (trailingComma) {
                continue;
            }
            // A comma inside parentheses belongs to the descriptor. A closing one with none open
            // is ignored, so depth never goes below zero.
            for (int depth = 0; j < a.end; ++j) {
                if (s[j] == '(') {
                    ++depth;
                } else if (s[j] == ')' && depth > 0) {
                    --depth;
                } else if (s[j] == ',' && depth == 0) {
                    ++j;
                    break;
                }
            }
        }
    }

    void finish();
    void placeAll();

    const QByteArray& m_bytes;
    const char* s;
    PageReader m_reader;
    CharsetSearch m_charset;
    PageTokenizer m_tokens;
    PageScan m_scan;
    // One entry per resource, in the same order; addStyle() and addResource() both keep it so.
    std::vector<qsizetype> m_resourceOffsets;
    std::vector<std::pair<std::size_t, PageAttribute>> m_resourceValues; // resources whose value is an attribute's
    std::vector<qsizetype> m_inputOffsets;
    std::vector<FormField> m_fields;
    // Forms seen so far, which is also the next form's index.
    int m_forms = 0;
    // Index of the form that fields now belong to, or -1 outside a form.
    int m_openForm = -1;
    PageAttribute m_base;
    bool m_hasBase = false;
};

// The encoding must be set before the values below are read, as each of them is decoded with it.
void PageScanner::finish() {
    m_scan.declaresCharset = m_charset.declares();
    m_scan.encoding = m_charset.encoding();
    m_reader.setEncoding(m_scan.encoding);

    // One list per form, filled in page order. Repeated names are kept, so two checked boxes named
    // a give "a=1&a=2", and a form without fields gets an empty query.
    std::vector<QByteArrayList> queries(static_cast<std::size_t>(m_forms));
    for (const FormField& field : m_fields) {
        const QString value = field.kind == FormField::On      ? QStringLiteral("on")
                              : field.kind == FormField::Value ? m_reader.value(field.value.begin, field.value.end)
                                                               : QString();
        queries[static_cast<std::size_t>(field.form)]
            << formEncoded(m_reader.value(field.name.begin, field.name.end)) + '=' + formEncoded(value);
    }
    for (std::size_t k = 0; k < queries.size(); ++k) {
        // Latin-1 is enough, since the encoded names and values are plain ASCII.
        m_scan.links.m_forms[k].query = QString::fromLatin1(queries[k].join('&'));
    }
    for (const auto& [index, attribute] : m_resourceValues) {
        m_scan.resources[index].value = m_reader.value(attribute.begin, attribute.end);
    }
    m_reader.decodeStyles(m_scan.resources);
    if (m_hasBase) {
        m_scan.baseHref = m_reader.value(m_base.begin, m_base.end);
    }
    placeAll();
}

// want() is handed the line and column fields themselves to fill in, so resources and fileInputs
// must not grow until places.finish() is done.
void PageScanner::placeAll() {
    PlaceSweep places(m_bytes, m_scan.encoding);
    for (std::size_t k = 0; k < m_scan.resources.size(); ++k) {
        places.want(m_resourceOffsets[k], m_scan.resources[k].line, m_scan.resources[k].column);
    }
    for (std::size_t k = 0; k < m_scan.fileInputs.size(); ++k) {
        places.want(m_inputOffsets[k], m_scan.fileInputs[k].line, m_scan.fileInputs[k].column);
    }
    // The cast matters where char is signed: a byte above 0x7F would be negative there and never
    // match.
    const auto firstNonAscii =
        std::find_if(m_bytes.begin(), m_bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
    if (firstNonAscii != m_bytes.end()) {
        places.want(firstNonAscii - m_bytes.begin(), m_scan.nonAsciiLine, m_scan.nonAsciiColumn);
    }
    if (const qsizetype late = m_charset.lateCharsetAt(); late >= 0) {
        places.want(late, m_scan.lateCharset.line, m_scan.lateCharset.column);
    }
    // The links keep their values' bytes, not the page, which need not outlive the scan. They are
    // in page order, so they are placed as they come, with no list of places of their own.
    PageLinks& links = m_scan.links;
    links.m_encoding = m_scan.encoding;
    // Added up first so that m_values is allocated once at its full size.
    qsizetype valueBytes = 0;
    for (const PageLinks::Kept& link : links.m_links) {
        valueBytes += link.length;
    }
    links.m_values.reserve(valueBytes);
    for (PageLinks::Kept& link : links.m_links) {
        // The order of appending is the order of m_links, and forEach() finds each value by adding
        // up the lengths before it. The offset in at means nothing once the page is gone.
        links.m_values.append(s + link.at, link.length);
        places.place(link.at, link.line, link.column);
    }
    places.finish();
}

// An empty result from the conversion means the page is read as it stands. Otherwise the UTF-8
// text is scanned and only the reported encoding is replaced: the links keep the one their bytes
// were read in, since m_values holds the converted text.
PageScan scanPage(const QByteArray& bytes) {
    QByteArray utf16;
    if (const QByteArray text = utf16AsUtf8(bytes, &utf16); !text.isEmpty()) {
        PageScan scan = scanPage(text);
        scan.encoding = utf16;
        return scan;
    }
    return PageScanner(bytes).run();
}

// Walks m_links and m_values side by side. With lengths 5, 0 and 7 the values begin at 0, 5 and 5.
// One PageLink is refilled for each visit, so a visitor that needs it later must copy it.
void PageLinks::forEach(const std::function<void(const PageLink&)>& visit) const {
    const std::unique_ptr<QStringDecoder> decoder = decoderFor(m_encoding);
    PageLink link;
    qsizetype value = 0; // where the link's value begins in m_values
    std::size_t form = 0;
    for (const Kept& kept : m_links) {
        link.kind = kept.kind;
        link.tag = LinkTags[kept.tag];
        link.hasValue = kept.hasValue;
        link.value = kept.hasValue
                         ? attributeValue(QByteArrayView(m_values.constData() + value, kept.length), decoder.get())
                         : QString();
        value += kept.length;
        link.line = kept.line;
        link.column = kept.column;
        const bool isForm = kept.kind == PageLink::Kind::Form;
        link.formGet = isForm ? m_forms[form].get : true;
        // The counter moves on here, after get was read from the same entry; in the other order
        // formGet would come from the next form.
        link.formQuery = isForm ? m_forms[form++].query : QString();
        visit(link);
    }
}

} // namespace velnor
