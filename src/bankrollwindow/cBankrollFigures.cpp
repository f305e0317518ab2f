#include "bankrollwindow/cBankrollFigures.h"

namespace bankrollwindow {

namespace {

// The share of the whole that a part's progress stands for.
bankroll::Progress part(const bankroll::Progress& whole, double from, double to)
{
    if (!whole)
        return {};
    return [whole, from, to](double done) { whole(from + (to - from) * done); };
}

}  // namespace

cAnswer workOut(const cQuestion& question, const std::atomic<bool>* cancel, const bankroll::Progress& progress)
{
    cAnswer answer;
    answer.question = question;
    // Several hands per deal go through every deal once: the longest part
    // the first time, immediate after.
    const bankroll::DealResults play =
        bankroll::perfectPlay(question.game, question.hands, cancel, part(progress, 0.0, 0.4));
    answer.returnRate = play.returnRate();
    answer.lifetime = bankroll::lifetimeRuin(play, question.cashback, question.bankroll);
    for (std::size_t r = 0; r < kRisks.size(); ++r)
        answer.lifetimeBankroll[r] = bankroll::bankrollForLifetimeRisk(play, question.cashback, kRisks[r]);
    answer.trip = bankroll::tripRuin(play, question.cashback, question.bankroll, question.deals, cancel,
                                     part(progress, 0.4, 0.6));
    const std::vector<std::int64_t> forTrip = bankroll::bankrollsForTripRisk(
        play, question.cashback, question.deals, kRisks, cancel, part(progress, 0.6, 0.8));
    for (std::size_t r = 0; r < kRisks.size() && r < forTrip.size(); ++r)
        answer.tripBankroll[r] = forTrip[r];
    answer.session =
        bankroll::sessionOutcome(play, question.cashback, question.deals, cancel, part(progress, 0.8, 1.0));
    if (progress)
        progress(1.0);
    return answer;
}

}  // namespace bankrollwindow
