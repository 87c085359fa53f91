/*
 * Turns a page's DOM into a list of text blocks through an injected script, and recognises that
 * script's console signal. A walk from the body gathers runs of text under a current context; a
 * block boundary flushes the runs into a block, and leaving an element puts its parent's context
 * back. Runs that hold only blanks make no block, and ids gather until a block is pushed. script()
 * and takeReport() share the mark drawn by the constructor, so both must be called on the same
 * object, while question() finds its function only in the world where the script ran.
 */
#include "browser/readingtext.h"

#include "browser/secretmark.h"

namespace velnor {

namespace {

// Reading order is the DOM's, as innerText's is: what is not rendered (display: none, hidden
// text) is left out, a block-level box begins a block, text is collapsed as the browser collapses
// it except in preformatted text. Links keep their absolute target, javascript: and about: links
// read as text (the program never follows them). Frames are other documents: not read.
const char* const ReadText = R"js(
(function (secret) {
    if (window !== window.top) {
        return;
    }
    var armed = false;
    function report() {
        if (armed) {
            return;
        }
        armed = true;
        setTimeout(function () {
            armed = false;
            console.debug(secret);
        }, 250);
    }
    var skipped = {script: 1, style: 1, noscript: 1, template: 1, head: 1, iframe: 1, frame: 1, object: 1, embed: 1};
    function followable(a) {
        return a.protocol !== 'javascript:' && a.protocol !== 'about:';
    }
    function fieldText(el) {
        var tag = el.localName;
        var type = (el.getAttribute('type') || '').toLowerCase();
        var label = el.labels && el.labels.length > 0 ? el.labels[0].innerText.trim().replace(/:$/, '') : '';
        var name = el.getAttribute('aria-label') || label || el.getAttribute('placeholder') || el.getAttribute('title') || '';
        name = name ? ' ' + name : '';
        if (tag === 'select') {
            var chosen = el.selectedOptions.length > 0 ? el.selectedOptions[0].text : '';
            return '[Lista' + name + ': ' + chosen + ']';
        }
        if (tag === 'textarea') {
            return '[Camp de text' + name + ': ' + el.value + ']';
        }
        if (type === 'hidden') {
            return '';
        }
        if (type === 'checkbox' || type === 'radio') {
            return '[' + (type === 'checkbox' ? 'Caseta' : 'Buton radio') + name + (el.checked ? ': bifat' : ': nebifat') + ']';
        }
        if (type === 'submit' || type === 'button' || type === 'reset' || type === 'image') {
            return '[Buton: ' + (el.value || el.getAttribute('alt') || name.trim()) + ']';
        }
        return '[Camp de text' + name + ': ' + el.value + ']';
    }
    // The document is watched from the first question on: a page never read costs no observer.
    var observer = null;
    window.velnorReadingText = function () {
        if (observer === null) {
            observer = new MutationObserver(report);
            observer.observe(document, {subtree: true, childList: true, characterData: true, attributes: true});
        }
        var blocks = [];
        var runs = [];
        var ids = [];
        // A context is the element whose kind the blocks take; its owner says its marker once.
        var context = {k: 'p', owner: {said: true}};
        function flush() {
            var text = runs.map(function (r) { return r.t; }).join('');
            if (text.trim() !== '') {
                runs[0].t = runs[0].t.replace(/^ +/, '');
                runs[runs.length - 1].t = runs[runs.length - 1].t.replace(/ +$/, '');
                blocks.push({k: context.k, l: context.l || 0, n: context.n || 0, r: context.r || 0, c: context.c || 0,
                             first: !context.owner.said, ids: ids, runs: runs});
                context.owner.said = true;
                ids = [];
            }
            runs = [];
        }
        function add(text, href) {
            if (text === '') {
                return;
            }
            var last = runs.length > 0 ? runs[runs.length - 1] : null;
            if (last !== null && /[ \n]$/.test(last.t) && text[0] === ' ') {
                text = text.substring(1);
            }
            if (last !== null && last.h === href) {
                last.t += text;
            } else {
                runs.push({t: text, h: href});
            }
        }
        function begin(next) {
            flush();
            context = next;
        }
        function cellOf(el) {
            var column = 1;
            for (var s = el.previousElementSibling; s !== null; s = s.previousElementSibling) {
                column += s.colSpan || 1;
            }
            var row = el.parentElement && el.parentElement.rowIndex >= 0 ? el.parentElement.rowIndex + 1 : 1;
            return {k: 'cell', r: row, c: column, owner: {said: false}};
        }
        function numberOf(el) {
            var list = el.parentElement;
            if (!list || list.localName !== 'ol') {
                return 0;
            }
            var n = list.start;
            for (var s = el.previousElementSibling; s !== null; s = s.previousElementSibling) {
                if (s.localName === 'li') {
                    n++;
                }
            }
            return n;
        }
        function walk(node, href) {
            if (node.nodeType === Node.TEXT_NODE) {
                var parent = node.parentElement;
                var style = parent ? getComputedStyle(parent) : null;
                if (style && style.visibility !== 'visible') {
                    return;
                }
                var text = node.data;
                if (!style || !style.whiteSpace.startsWith('pre')) {
                    text = text.replace(/[ \t\n\r\f]+/g, ' ');
                }
                add(text, href);
                return;
            }
            if (node.nodeType !== Node.ELEMENT_NODE) {
                return;
            }
            var el = node;
            var tag = el.localName;
            if (skipped[tag]) {
                return;
            }
            var style = getComputedStyle(el);
            if (style.display === 'none') {
                return;
            }
            var id = el.id || (tag === 'a' ? el.getAttribute('name') : '');
            if (id) {
                ids.push(id);
            }
            if (tag === 'br') {
                add('\n', href);
                return;
            }
            if (tag === 'img') {
                var alt = el.getAttribute('alt');
                if (alt) {
                    add(' ' + alt + ' ', href);
                }
                return;
            }
            if (tag === 'input' || tag === 'select' || tag === 'textarea') {
                add(' ' + fieldText(el) + ' ', href);
                return;
            }
            var block = !style.display.startsWith('inline') && style.display !== 'contents';
            var outer = context;
            if (tag === 'pre') {
                flush();
                blocks.push({k: 'code', ids: ids, text: el.innerText.replace(/\n+$/, '')});
                ids = [];
                return;
            }
            if (/^h[1-6]$/.test(tag)) {
                begin({k: 'h', l: Number(tag[1]), owner: {said: false}});
            } else if (tag === 'li') {
                begin({k: 'li', n: numberOf(el), owner: {said: false}});
            } else if (style.display === 'table-cell') {
                begin(cellOf(el));
            } else if (block) {
                begin({k: outer.k, l: outer.l, n: outer.n, r: outer.r, c: outer.c, owner: outer.owner});
            }
            var inner = href;
            if ((tag === 'a' || tag === 'area') && el.hasAttribute('href') && followable(el)) {
                inner = el.href;
            }
            if (tag === 'button') {
                add(' [Buton: ', href);
            }
            for (var child = el.firstChild; child !== null; child = child.nextSibling) {
                walk(child, inner);
            }
            if (tag === 'button') {
                add('] ', href);
            }
            // Text after the element's end is its parent's again.
            if (context !== outer) {
                begin(outer);
            }
        }
        if (document.body) {
            walk(document.body, '');
        }
        flush();
        return blocks;
    };
    if (document.readyState === 'loading') {
        document.addEventListener('DOMContentLoaded', report);
    } else {
        report();
    }
})('%1');
)js";

} // namespace

// The mark is drawn once per object: the script takes a copy of it as text, so a mark drawn anew
// after script() was called would leave the reports of a script already installed unrecognised.
ReadingText::ReadingText() {
    m_secret = secretMark(QStringLiteral("velnor-reading-"));
}

// Reports are held back by a flag and a 250 ms timer that later changes do not restart: changes at
// 0, 100 and 200 ms give one report at about 250 ms, and a page that keeps changing is still
// reported. Until the first question there is no observer, so only the report for the ready
// document comes. In a sub-frame the script returns before it defines anything.
QString ReadingText::script() const {
    // arg() puts the mark where the text says %1, inside single quotes, so the mark must hold no
    // quote, backslash or line break. The script must not gain another percent sign followed by a
    // digit, which arg() could take for a place marker, nor a character outside ASCII, whose UTF-8
    // bytes fromLatin1() would read as separate characters.
    return QString::fromLatin1(ReadText).arg(m_secret);
}

// Uses nothing up: the same message is recognised each time it comes, and the caller learns only
// that the text may be asked for again, not what changed.
bool ReadingText::takeReport(const QString& message) const {
    // The whole message must match, since the script logs the mark and nothing else; one that
    // merely begins with it is not a report.
    return message == m_secret;
}

// Each call walks the whole body afresh, and the first one in a document also starts the observer.
// Blocks of one element share its owner: an li holding A and then a paragraph B gives two li
// blocks, A with first true and B with first false. The second li of an ol that starts at 3 gets n
// = 4, and a cell after one spanning two columns gets c = 3. Doubled spaces between runs are
// dropped: "Go " and a link " home" give "Go " and "home".
QString ReadingText::question() {
    // The typeof test gives null where a bare call would throw because the function is not defined
    // yet.
    return QStringLiteral("typeof velnorReadingText === 'function' ? velnorReadingText() : null");
}

} // namespace velnor
