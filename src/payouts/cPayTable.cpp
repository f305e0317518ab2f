#include "payouts/cPayTable.h"

#include "evaluation/HandNames.h"

#include <algorithm>
#include <stdexcept>
#include <string>

cPayTable::cPayTable(std::span<const constants::PayRow> rows)
{
    m_rows.reserve(rows.size());
    for (const constants::PayRow& row : rows) {
        const auto* known = std::find(handname::kAll.begin(), handname::kAll.end(), row.handName);
        if (known == handname::kAll.end())
            throw std::invalid_argument("\"" + std::string(row.handName) + "\" is not the name of a hand");
        if (row.perCredit < 0)
            throw std::invalid_argument("\"" + std::string(row.handName) + "\" pays less than nothing");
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

std::int16_t cPayTable::payout(std::string_view handName, std::int16_t bet) const
{
    return constants::payFromRows(m_rows, handName, bet);
}

bool cPayTable::operator==(const cPayTable& other) const
{
    return std::equal(m_rows.begin(), m_rows.end(), other.m_rows.begin(), other.m_rows.end(),
                      [](const constants::PayRow& a, const constants::PayRow& b) {
                          return a.handName == b.handName && a.perCredit == b.perCredit;
                      });
}
