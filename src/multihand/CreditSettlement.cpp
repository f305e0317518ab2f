#include "CreditSettlement.h"

#include <stdexcept>
#include <string>

namespace multihand {

Settlement settleWin(std::int16_t balance, std::int32_t win)
{
    if (win < 0)
        throw std::invalid_argument("a win of " + std::to_string(win) + " credits");
    // 64 bits: a 16-bit balance plus any 32-bit win fits without wrapping.
    const std::int64_t total = std::int64_t{balance} + win;
    if (total <= kHighestBalance)
        return {static_cast<std::int16_t>(total), 0};
    return {static_cast<std::int16_t>(kHighestBalance), static_cast<std::int32_t>(total - kHighestBalance)};
}

}  // namespace multihand
