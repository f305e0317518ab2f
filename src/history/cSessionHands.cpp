/*
 * Adds a hand id to runs kept ascending and apart: an id inside a run changes nothing, one beside
 * a run extends it, one between two runs merges them (5 into {1,4},{6,9} gives {1,9}), and any
 * other starts a run.
 */
#include "history/cSessionHands.h"

#include <algorithm>
#include <iterator>
#include <limits>

void cSessionHands::add(qint64 id)
{
    // Where id belongs: the first range that ends at or after it.
    auto it = std::lower_bound(m_ranges.begin(), m_ranges.end(), id,
                               [](const Range& r, qint64 value) { return r.last < value; });
    if (it != m_ranges.end() && it->first <= id)
        return;  // already there
    // The limit checks keep first - 1 and last + 1 from overflowing qint64.
    const bool joinsNext = it != m_ranges.end() && it->first != std::numeric_limits<qint64>::min() && it->first - 1 == id;
    const bool joinsPrevious = it != m_ranges.begin() && std::prev(it)->last != std::numeric_limits<qint64>::max()
                               && std::prev(it)->last + 1 == id;
    if (joinsPrevious && joinsNext) {
        std::prev(it)->last = it->last;
        m_ranges.erase(it);
    } else if (joinsPrevious) {
        std::prev(it)->last = id;
    } else if (joinsNext) {
        it->first = id;
    } else {
        m_ranges.insert(it, Range{id, id});
    }
}
