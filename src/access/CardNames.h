#pragma once

#include <QString>

class cCard;

namespace accessibility {

// A card as a screen reader speaks it (constants::CardNameForm::Spoken):
// "ace of spades", "ten of hearts", "two of clubs, wild" for a wild deuce,
// "red joker" and "black joker" for the first and the second joker.
QString cardName(const cCard& card);

// "1 credit", "45 credits".
QString credits(int amount);

}  // namespace accessibility
