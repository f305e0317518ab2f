#pragma once

#include <QtGlobal>

#include <vector>

// The hands one copy of the game has recorded in this run, by their ids in
// the history: "This session" is these hands and no others, whatever another
// copy or program adds to the same file meanwhile. Kept as runs of
// consecutive ids, as the store hands them out.
class cSessionHands {
public:
    struct Range {
        qint64 first = 0;
        qint64 last = 0;
        bool operator==(const Range&) const = default;
    };

    void add(qint64 id);
    void clear() { m_ranges.clear(); }
    bool empty() const { return m_ranges.empty(); }
    const std::vector<Range>& ranges() const { return m_ranges; }

private:
    std::vector<Range> m_ranges;  // ascending, apart
};
