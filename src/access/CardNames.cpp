/*
 * Gives screen-reader text for a card, in its spoken form, and for an amount of credits.
 */
#include "access/CardNames.h"

#include "cards/CardNames.h"

namespace accessibility {

QString cardName(const cCard& card)
{
    return QString::fromStdString(constants::cardName(card, constants::CardNameForm::Spoken));
}

QString credits(int amount)
{
    // Only exactly 1 is singular, so 0 gives "0 credits".
    return amount == 1 ? QStringLiteral("1 credit") : QStringLiteral("%1 credits").arg(amount);
}

}  // namespace accessibility
