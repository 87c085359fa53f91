/*
 * Walks the listed tree depth first in resumable steps: m_reporting and m_next hold the place
 * between calls.
 */
#include "search/walkorder.h"

namespace velnor::walk {

void WalkOrder::collect(std::deque<Candidate>& candidates, std::vector<Candidate*>& hits) {
    for (;;) {
        if (m_reporting == nullptr) {
            if (m_toReport.empty() || !m_toReport.back()->listed) {
                return;
            }
            m_reporting = m_toReport.back();
            m_toReport.pop_back();
            m_next = m_reporting->firstCandidate;
        }
        const Folder& folder = *m_reporting;
        for (; m_next < folder.firstCandidate + folder.candidateCount; ++m_next) {
            Candidate& candidate = candidates[m_next];
            if (!candidate.done) {
                // m_next stays on this file, so the next call tests it again and repeats no
                // earlier hit.
                return;
            }
            if (candidate.place) {
                hits.push_back(&candidate);
            }
        }
        // Taken from the back: of sub-folders A, B, the whole of B's subtree precedes A.
        m_toReport.insert(m_toReport.end(), folder.subFolders.begin(), folder.subFolders.end());
        m_reporting = nullptr;
    }
}

} // namespace velnor::walk
