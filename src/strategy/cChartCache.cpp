/*
 * Stores charts as files in one folder, named by the game's fingerprint and the tier. load passes
 * only a regular file of at most 1 MiB that was read without error on to readChart, which checks
 * it against the game, fingerprint and tier. Any failure gives no chart rather than an exception.
 * store writes to a temporary file in the same folder and renames it over the target, so a reader
 * sees either the old file or the new one whole.
 */
#include "strategy/cChartCache.h"

#include "strategy/ChartFile.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace strategy {
namespace {

// Chart files are small; anything much larger is no chart.
constexpr std::uintmax_t kLargestFile = 1u << 20;

}  // namespace

cChartCache::cChartCache(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::filesystem::path cChartCache::fileOf(std::uint64_t fingerprint, Tier tier) const
{
    char name[64];
    // The fingerprint becomes 16 zero-padded lowercase hex digits, followed by the tier's name
    // from tierName.
    std::snprintf(name, sizeof name, "%016llx-%s.chart", static_cast<unsigned long long>(fingerprint),
                  std::string(tierName(tier)).c_str());
    return m_folder / name;
}

std::optional<cStrategyChart> cChartCache::load(const cGameVocabulary& game, std::uint64_t fingerprint, Tier tier) const
{
    const std::filesystem::path file = fileOf(fingerprint, tier);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // The error code is tested as well as the size, because file_size reports failure through
    // error rather than by throwing.
    if (error || size > kLargestFile)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only bad() counts as a failure: reading to the end always sets eof and fail.
    if (in.bad())
        return std::nullopt;
    return readChart(text, game, fingerprint, tier);
}

bool cChartCache::store(const cStrategyChart& chart) const
{
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error)
        return false;
    const std::filesystem::path file = fileOf(chart.fingerprint, chart.tier);
    // A name of its own for each writer, so that two writers never share one.
    static std::atomic<unsigned> serial{0};
    std::filesystem::path temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << writeChart(chart);
        // The stream is flushed before the check so that write errors show while the temporary
        // file can still be removed. The stream is closed at the block's end, before the rename.
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // On failure the temporary file is removed and any existing chart file is left as it was.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace strategy
