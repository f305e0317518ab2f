/*
 * Turns a strategy chart into the line-by-line text shown in the header, and reads such text back.
 * writeChart appends the fields in a fixed order and ends with a line holding the CRC-32 of every
 * byte before it. readChart checks that checksum before anything else, then walks the body with
 * cLines, which demands each field by name in the same order. Numbers are parsed with integer,
 * which takes only the whole field. The reader returns nothing at the first field, pattern, name
 * or total that does not match.
 */
#include "strategy/ChartFile.h"

#include "analysis/Combinatorics.h"

#include <zlib.h>

#include <charconv>
#include <cstdio>
#include <vector>

namespace strategy {
namespace {

constexpr std::string_view kHeader = "quintara-strategy-chart ";
constexpr std::string_view kChecksum = "crc32 ";

// The result is the same as one crc32 call over the whole text; starting from crc32(0, Z_NULL, 0)
// gives zlib's initial value.
std::uint32_t checksum(std::string_view bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most uInt bytes at a time.
    while (!bytes.empty()) {
        // A part of 1 << 30 bytes fits any 32-bit uInt, so a 3 GiB text is fed in three parts.
        const auto part = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), part);
        bytes.remove_prefix(part);
    }
    return static_cast<std::uint32_t>(crc);
}

// Lowercase hex padded with zeros to the given width, e.g. hex(255, 4) gives "00ff" and
// hex(0x1c291ca3, 8) gives "1c291ca3"; a wider value is not cut.
std::string hex(std::uint64_t value, int digits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
    return text;
}

// Reads the text line by line, each "name value".
class cLines {
public:
    explicit cLines(std::string_view text) : m_text(text) {}

    // Returns the line without its newline. A last piece without a newline gives nothing and
    // leaves the position unmoved, so done() stays false and readChart refuses the text.
    std::optional<std::string_view> next()
    {
        if (m_at >= m_text.size())
            return std::nullopt;
        const std::size_t end = m_text.find('\n', m_at);
        if (end == std::string_view::npos)
            return std::nullopt;  // every line ends in a newline
        const std::string_view line = m_text.substr(m_at, end - m_at);
        m_at = end + 1;
        return line;
    }
    // The value of the next line, which must start with "name ".
    std::optional<std::string_view> field(std::string_view name)
    {
        // The line must be longer than the name and have a space just after it: "games 1" and a
        // bare "game" are refused, while "game " yields an empty value that integer then refuses.
        const auto line = next();
        if (!line || line->size() <= name.size() || line->substr(0, name.size()) != name || (*line)[name.size()] != ' ')
            return std::nullopt;
        return line->substr(name.size() + 1);
    }
    std::size_t offset() const { return m_at; }
    bool done() const { return m_at == m_text.size(); }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

// The whole text must be digits of the base: "12" gives 12, while "12x", "", "-3", "+3" and values
// beyond Int give nothing. The sign check matters for signed Int, where from_chars would take
// "-3".
template <typename Int>
std::optional<Int> integer(std::string_view text, int base = 10)
{
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || text[0] == '+' || text[0] == '-')
        return std::nullopt;
    return value;
}

}  // namespace

std::string writeChart(const cStrategyChart& chart)
{
    std::string text;
    // The fields go in exactly the order readChart asks for them, so changing one side means
    // changing the other.
    text.append(kHeader).append(std::to_string(kChartFileVersion)).append("\n");
    text.append("game ").append(hex(chart.fingerprint, 16)).append("\n");
    text.append("title ").append(chart.game).append("\n");
    text.append("tier ").append(tierName(chart.tier)).append("\n");
    text.append("deals ").append(std::to_string(chart.deals)).append("\n");
    text.append("denominator ").append(std::to_string(chart.denominator)).append("\n");
    text.append("total ").append(std::to_string(chart.total)).append("\n");
    text.append("perfect ").append(std::to_string(chart.perfectTotal)).append("\n");
    text.append("undecided ").append(std::to_string(chart.undecided)).append("\n");
    text.append("lines ").append(std::to_string(chart.lines.size())).append("\n");
    for (const ChartLine& line : chart.lines) {
        text.append("line ").append(std::to_string(line.decides)).append(" ").append(encodePattern(line.pattern));
        text.append(" | ").append(line.name).append("\n");
    }
    // The checksum covers every byte up to and including the last line's newline, which is exactly
    // the body that readChart cuts off before "crc32 ".
    const std::string sum = hex(checksum(text), 8);
    text.append(kChecksum).append(sum).append("\n");
    return text;
}

std::optional<cStrategyChart> readChart(std::string_view text, const cGameVocabulary& game, std::uint64_t fingerprint,
                                        Tier tier)
{
    // The checksum first: nothing of a damaged text is looked at.
    const std::size_t sum = text.rfind(kChecksum);
    // The last "crc32 " must start a line, at the very start of the text or after a newline.
    if (sum == std::string_view::npos || (sum > 0 && text[sum - 1] != '\n'))
        return std::nullopt;
    const std::string_view body = text.substr(0, sum);
    const std::string_view tail = text.substr(sum + kChecksum.size());
    // The tail must be eight hex digits and a newline, e.g. "1c291ca3\n". It is compared as text
    // with lowercase output, so uppercase digits or trailing bytes refuse the text.
    if (tail.size() != 9 || tail[8] != '\n' || tail.substr(0, 8) != hex(checksum(body), 8))
        return std::nullopt;

    cLines lines(body);
    cStrategyChart chart;
    if (lines.next() != std::string(kHeader) + std::to_string(kChartFileVersion))
        return std::nullopt;
    const auto gameField = lines.field("game");
    // Exactly 16 digits, so a fingerprint with leading zeros must keep them.
    if (!gameField || gameField->size() != 16 || integer<std::uint64_t>(*gameField, 16) != fingerprint)
        return std::nullopt;
    chart.fingerprint = fingerprint;
    const auto title = lines.field("title");
    const auto tierField = lines.field("tier");
    // The title is kept as written and not checked. The tier name must map to the tier asked for.
    if (!title || !tierField || tierNamed(*tierField) != tier)
        return std::nullopt;
    chart.game = std::string(*title);
    chart.tier = tier;
    // Pointers and names are paired by index and follow the written order.
    std::int64_t* numbers[] = {&chart.deals, &chart.denominator, &chart.total, &chart.perfectTotal, &chart.undecided};
    const std::string_view names[] = {"deals", "denominator", "total", "perfect", "undecided"};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto field = lines.field(names[i]);
        const auto value = field ? integer<std::int64_t>(*field) : std::nullopt;
        if (!value)
            return std::nullopt;
        *numbers[i] = *value;
    }
    const auto count = lines.field("lines");
    const auto lineCount = count ? integer<std::size_t>(*count) : std::nullopt;
    // A chart must have 1 to 1000 lines.
    if (!lineCount || *lineCount == 0 || *lineCount > 1000)
        return std::nullopt;
    // Starting from the undecided deals and adding each line's count must give the number of
    // deals.
    std::int64_t decided = chart.undecided;
    for (std::size_t i = 0; i < *lineCount; ++i) {
        const auto field = lines.field("line");
        if (!field)
            return std::nullopt;
        // In "664 made-hand hands=0,1,2 | Royal Flush", decides is "664", the pattern is the text
        // between the first space and " | ", and the name follows the bar.
        const std::size_t space = field->find(' ');
        const std::size_t bar = field->find(" | ");
        if (space == std::string_view::npos || bar == std::string_view::npos || bar < space)
            return std::nullopt;
        ChartLine line;
        const auto decides = integer<std::int64_t>(field->substr(0, space));
        const auto pattern = decodePattern(field->substr(space + 1, bar - space - 1));
        if (!decides || !pattern)
            return std::nullopt;
        line.decides = *decides;
        line.pattern = *pattern;
        // Names are this version's words for the game; a text with others
        // was written by another version or for another game.
        line.name = game.name(line.pattern);
        if (field->substr(bar + 3) != line.name)
            return std::nullopt;
        decided += line.decides;
        chart.lines.push_back(std::move(line));
    }
    // Nothing may follow the last line before the checksum.
    if (!lines.done())
        return std::nullopt;
    // Figures that add up: every deal of the game once, a return no better
    // than perfect play.
    const std::int64_t deals = analysis::choose(game.cardsInPlay(), analysis::kHandSize);
    // The denominator must be a positive multiple of the deals, and the total must lie from 0 to
    // the perfect total.
    if (chart.deals != deals || decided != deals || chart.denominator <= 0 || chart.denominator % deals != 0 ||
        chart.total < 0 || chart.total > chart.perfectTotal)
        return std::nullopt;
    return chart;
}

}  // namespace strategy
