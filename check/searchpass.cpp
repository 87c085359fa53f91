#include "check/searchpass.h"

#include "check/checkcontext.h"
#include "check/coursefiles.h"
#include "check/linktext.h"
#include "core/folders.h"
#include "search/searchsink.h"
#include "search/treesearch.h"

#include <algorithm>

namespace velnor {

namespace {

class HitCounter final : public SearchSink {
public:
    void fileFound(const SearchHit&) override {}
    void finished(int hitCount) override { hits = hitCount; }
    int hits = 0;
};

} // namespace

// Search links: the course's own search, once per word. A page that links a word in plain
// text holds it itself, and every page is a file that the search reads: the search finds at
// least that page, so it needs to run only for words that no linking page holds.
void checkSearchWords(CheckContext& check, const std::map<QByteArray, std::vector<std::size_t>>& searchWords) {
    for (const auto& entry : searchWords) {
        // Named, not bound: a lambda may capture a structured binding only from C++20 on.
        const QByteArray& word = entry.first;
        const std::vector<std::size_t>& links = entry.second;
        const bool inLinkingPage = std::any_of(links.begin(), links.end(), [&](std::size_t index) {
            return fileHoldsWord(check.rootSlash + check.report.links[index].page, word);
        });
        if (inLinkingPage) {
            continue;
        }
        HitCounter counter;
        TreeSearch(check.root, word).run(counter);
        if (counter.hits > 0) {
            continue;
        }
        for (const std::size_t index : links) {
            const CheckedLink& link = check.report.links[index];
            check.add(link.page, link.line, link.column, Finding::Kind::Warning,
                      QStringLiteral("cautarea cuvantului \"%1\" nu gaseste niciun fisier al cursului")
                          .arg(displayText(word)));
        }
    }
}

} // namespace velnor
