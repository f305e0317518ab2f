#pragma once

// Bankroll figures for video poker: how a bankroll fares under perfect play
// of a game (or a strategy chart played as charted), one or several hands
// per deal, with a cash-back rate.
//
//   auto play = bankroll::perfectPlay(game, 1);              // one hand per deal
//   bankroll::lifetimeRuin(play, 0.01, 1000).probability;     // ever broke from 1,000 bets
//   bankroll::tripRuin(play, 0.01, 400, 5000).probability;    // broke within 5,000 deals
//   bankroll::bankrollForLifetimeRisk(play, 0.01, 0.05);      // bets for a 5 % risk
//   bankroll::sessionOutcome(play, 0, 600).percentiles;        // 600 deals, in bets
//
// One unit is one bet: what one hand stakes (five credits at five credits),
// so a pay per credit is a pay in bets, and every deal's result is a whole
// number of bets. Cash-back is a rate of the bet, added to every hand.
// Hands are independent from deal to deal; the hands of one deal share
// the dealt cards and the hold and draw apart.
//
// Free of Qt and of program-wide state: any thread may work any of these
// out; the long ones take a cancel flag (analysis::cCancelled is thrown)
// and a progress callback.

#include "bankroll/DealResults.h"
#include "bankroll/Distribution.h"
#include "bankroll/RiskOfRuin.h"
#include "bankroll/Session.h"
