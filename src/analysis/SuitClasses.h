#pragma once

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

}  // namespace analysis
