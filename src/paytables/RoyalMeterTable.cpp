/*
 * Puts a progressive royal meter on a game. withRoyalMeter refuses a meter outside 0..kMaxPay or a
 * table with no royal row, copies the game's pay rows, sets the royal row's per-credit pay to the
 * meter and rebuilds the table under the same rules.
 */
#include "paytables/RoyalMeterTable.h"

#include "paytables/PayVariants.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace paytables {

cGame withRoyalMeter(const cGame& game, std::int16_t perCredit)
{
    if (perCredit < 0 || perCredit > kMaxPay)
        throw std::invalid_argument("a royal meter is 0 to " + std::to_string(kMaxPay) + " per credit, not "
                                    + std::to_string(perCredit));
    const int royal = game.payTable.royalRow();
    if (royal < 0)
        throw std::invalid_argument("a royal meter for a table without a royal flush");
    const std::span<const constants::PayRow> rows = game.payTable.rows();
    std::vector<constants::PayRow> pays(rows.begin(), rows.end());
    pays[static_cast<std::size_t>(royal)].perCredit = perCredit;
    // The five-credit rule is switched on whatever the base table had, since the meter is paid
    // only at the full bet.
    return cGame{game.rules, cPayTable(pays).withFiveCreditRoyal(true)};
}

}  // namespace paytables
