#pragma once

#include "analysis/cPayClasses.h"

#include <array>
#include <functional>

namespace analysis {

// A set of natural cards written as one 13-bit mask per suit (bit r-1: the
// card of rank r in that suit). Permuting the four suits permutes the masks,
// so each class of sets that differ only by their suits has exactly one
// member whose masks do not increase: masks[0] >= masks[1] >= masks[2] >=
// masks[3]. The class has 24 / (product over runs of equal masks of the
// run length factorial) members.
using SuitMasks = std::array<unsigned, 4>;

// Calls visit(masks, members) once for every class of sets of `count`
// natural cards (0 to 5), with the members of the class; the members of all
// classes add up to C(52, count). Stops early when visit returns false.
void forEachSuitClass(int count, const std::function<bool(const SuitMasks&, int)>& visit);

// Calls visit(cards, members) once for every class of deals of five cards of
// the game's deck that differ only by a permutation of the four natural
// suits (a joker keeps its own), with one deal of the class, its cards
// ascending, and how many deals the class has; the members of all classes
// add up to every deal.
void forEachDealClass(const cPayClasses& classes, const std::function<void(const std::array<int, 5>&, int)>& visit);

}  // namespace analysis
