#pragma once

#include "strategy/cGameVocabulary.h"
#include "strategy/cStrategyChart.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace strategy {

// Charts kept on disk, one file per game (by its fingerprint) and tier in
// one folder: "<fingerprint>-<tier>.chart" in the format of ChartFile.h.
// Generating a game's charts takes seconds; reading them back, a moment.
// A file that is missing, damaged or of another version reads as no chart
// (and is written again by the next store); nothing of it is trusted.
class cChartCache {
public:
    explicit cChartCache(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path fileOf(std::uint64_t fingerprint, Tier tier) const;

    std::optional<cStrategyChart> load(const cGameVocabulary& game, std::uint64_t fingerprint, Tier tier) const;

    // Writes the chart whole or not at all (a temporary file in the same
    // folder, renamed over the old one). False when it could not be written;
    // the cache only saves time, so callers may go on without it.
    bool store(const cStrategyChart& chart) const;

private:
    std::filesystem::path m_folder;
};

}  // namespace strategy
