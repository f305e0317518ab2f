/*
 * Builds and queries the pay table value declared in cPayTable.h. The constructor checks each row
 * against the hand-name vocabulary and stores the vocabulary's own text. Lookups scan the rows in
 * order and match names exactly. perCreditAt applies the five-credit royal rule through royalRow.
 * payout multiplies that result by the bet in 32 bits, and atBet bakes one bet's pays into a new
 * table with the rule off. withFiveCreditRoyal and atBet return new tables and leave this one as
 * it is.
 */
#include "payouts/cPayTable.h"

#include "evaluation/HandNames.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

cPayTable::cPayTable(std::span<const constants::PayRow> rows)
{
    m_rows.reserve(rows.size());
    for (const constants::PayRow& row : rows) {
        // Keeping *known rather than row.handName makes every stored name view the vocabulary's
        // text, as rows() promises.
        const auto* known = std::find(handname::kEvery.begin(), handname::kEvery.end(), row.handName);
        if (known == handname::kEvery.end())
            throw std::invalid_argument("\"" + std::string(row.handName) + "\" is not the name of a hand");
        if (row.perCredit < 0)
            throw std::invalid_argument("\"" + std::string(row.handName) + "\" pays less than nothing");
        // Each new row is compared with all rows kept so far, so a name given twice is refused
        // before it is stored.
        const bool twice = std::any_of(m_rows.begin(), m_rows.end(),
                                       [&](const constants::PayRow& kept) { return kept.handName == *known; });
        if (twice)
            throw std::invalid_argument("\"" + std::string(row.handName) + "\" is paid twice");
        m_rows.push_back({*known, row.perCredit});
    }
}

cPayTable::cPayTable(std::initializer_list<constants::PayRow> rows)
    : cPayTable(std::span<const constants::PayRow>(rows.begin(), rows.size()))
{
}

cPayTable cPayTable::withFiveCreditRoyal(bool on) const
{
    // The copy keeps the same rows; only the flag differs.
    cPayTable table = *this;
    table.m_fiveCreditRoyal = on;
    return table;
}

int cPayTable::royalRow() const
{
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        // The first row in table order with either royal name wins, so a table with both caps only
        // the earlier one.
        if (m_rows[r].handName == handname::kRoyalFlush || m_rows[r].handName == handname::kNaturalRoyalFlush)
            return static_cast<int>(r);
    }
    return -1;
}

std::int16_t cPayTable::payout(std::string_view handName, std::int16_t bet) const
{
    if (bet < constants::kMinBet || bet > constants::kMaxBet)
        return 0;
    // The product is widened to 32 bits before it is checked: 10,000 per credit at 5 credits is
    // 50,000, above 32,767, so the result is 0 and does not wrap.
    const std::int32_t amount = std::int32_t{perCreditAt(handName, bet)} * bet;
    if (amount > std::numeric_limits<std::int16_t>::max())
        return 0;
    return static_cast<std::int16_t>(amount);
}

std::int16_t cPayTable::perCreditAt(std::string_view handName, std::int16_t bet) const
{
    if (bet < constants::kMinBet || bet > constants::kMaxBet)
        return 0;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].handName != handName)
            continue;
        const std::int16_t pay = m_rows[r].perCredit;
        // The cap applies only to the royal row and only below the top bet. A royal of 800 at 4
        // credits pays min(800, 250) = 250, while a royal of 200 keeps 200.
        if (m_fiveCreditRoyal && bet < constants::kMaxBet && static_cast<int>(r) == royalRow())
            return std::min(pay, kRoyalBelowFive);
        return pay;
    }
    return 0;
}

cPayTable cPayTable::atBet(std::int16_t bet) const
{
    if (bet < constants::kMinBet || bet > constants::kMaxBet)
        throw std::invalid_argument("a bet is 1 to 5 credits, not " + std::to_string(bet));
    // A default table starts with the rule off. Its pays come from this table's perCreditAt, which
    // still has the rule on, so the cap is baked in.
    cPayTable table;
    table.m_rows = m_rows;
    for (constants::PayRow& row : table.m_rows)
        row.perCredit = perCreditAt(row.handName, bet);
    return table;
}

std::int16_t cPayTable::perCredit(std::string_view handName) const
{
    // The five-credit royal rule is ignored here; this is the stored pay.
    for (const constants::PayRow& row : m_rows) {
        if (row.handName == handName)
            return row.perCredit;
    }
    return 0;
}

bool cPayTable::operator==(const cPayTable& other) const
{
    // The comparison depends on order: it needs the same flag and the same rows in the same
    // sequence. The four-iterator std::equal also requires equal lengths.
    return m_fiveCreditRoyal == other.m_fiveCreditRoyal &&
           std::equal(m_rows.begin(), m_rows.end(), other.m_rows.begin(), other.m_rows.end(),
                      [](const constants::PayRow& a, const constants::PayRow& b) {
                          return a.handName == b.handName && a.perCredit == b.perCredit;
                      });
}
