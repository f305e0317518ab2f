#include "history/cBalanceRecovery.h"


bool cBalanceRecovery::leftByPlay(std::string_view kind)
{
    return kind == kHand || kind == kDeal || kind == kDoubleUp;
}

bool cBalanceRecovery::settles(std::string_view kind)
{
    return kind == kCashOut || kind == kReset || kind == kQuitWithoutSaving || kind == kRestore
           || kind == kRestoreDeclined;
}

std::optional<std::int16_t> cBalanceRecovery::balanceToRestore(const std::vector<Record>& records,
                                                                std::int16_t stored)
{
    // From the newest back: an event that settles the matter ends the
    // search; a start, or a kind this game does not know, is passed over.
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (settles(record->kind))
            return std::nullopt;
        if (leftByPlay(record->kind)) {
            if (record->balance == stored)
                return std::nullopt;
            return record->balance;
        }
    }
    return std::nullopt;
}
