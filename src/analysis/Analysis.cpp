#include "analysis/Analysis.h"

#include "evaluation/GameCatalogue.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace analysis {
namespace {

struct GameStore {
    std::mutex tablesMutex;  // guards classes and tables
    std::shared_ptr<const cPayClasses> classes;
    std::shared_ptr<const cGameTables> tables;
    std::mutex returnMutex;  // guards result
    std::optional<GameReturn> result;
};

GameStore& storeFor(std::int32_t gameCode)
{
    static std::array<GameStore, constants::kGames.size()> stores;
    for (std::size_t i = 0; i < constants::kGames.size(); ++i) {
        if (constants::kGames[i].code == gameCode)
            return stores[i];
    }
    throw std::invalid_argument("unknown game code " + std::to_string(gameCode));
}

std::mutex namingThreadMutex;
std::optional<std::thread::id> namingThread;

std::shared_ptr<const cPayClasses> classesLocked(GameStore& store, std::int32_t gameCode)
{
    if (!store.classes) {
        {
            const std::lock_guard lock(namingThreadMutex);
            if (namingThread && *namingThread != std::this_thread::get_id())
                throw std::logic_error("game " + std::to_string(gameCode) +
                                       " has not been prepared on the thread that plays");
        }
        store.classes = std::make_shared<const cPayClasses>(gameCode);
    }
    return store.classes;
}

// Waits for a store's lock, giving up when cancel is raised: a caller that
// wants to stop never waits for another thread's long computation.
std::unique_lock<std::mutex> lockUnlessCancelled(std::mutex& mutex, const std::atomic<bool>* cancel)
{
    std::unique_lock lock(mutex, std::defer_lock);
    if (!cancel) {
        lock.lock();
        return lock;
    }
    while (!lock.try_lock()) {
        if (cancel->load(std::memory_order_relaxed))
            throw cCancelled();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return lock;
}

}  // namespace

void prepareGame(std::int32_t gameCode)
{
    GameStore& store = storeFor(gameCode);
    const std::lock_guard lock(store.tablesMutex);
    classesLocked(store, gameCode);
}

void keepNamingOnThisThread()
{
    const std::lock_guard lock(namingThreadMutex);
    namingThread = std::this_thread::get_id();
}

bool isPrepared(std::int32_t gameCode)
{
    GameStore& store = storeFor(gameCode);
    const std::lock_guard lock(store.tablesMutex);
    return store.classes != nullptr;
}

std::shared_ptr<const cGameTables> gameTables(std::int32_t gameCode, const std::atomic<bool>* cancel)
{
    GameStore& store = storeFor(gameCode);
    const auto lock = lockUnlessCancelled(store.tablesMutex, cancel);
    if (!store.tables)
        store.tables = std::make_shared<const cGameTables>(classesLocked(store, gameCode), cancel);
    return store.tables;
}

std::vector<HoldValue> holdValues(std::int32_t gameCode, std::span<const std::int16_t, 5> cards)
{
    const auto tables = gameTables(gameCode);
    const cGameTables::Deal deal = tables->readDeal(cards);
    const auto ranked = rankHolds(*tables, deal);
    std::vector<HoldValue> values;
    values.reserve(ranked.size());
    for (const RankedHold& hold : ranked) {
        HoldValue value;
        value.held = static_cast<std::uint8_t>(cGameTables::givenOrder(deal, hold.held));
        value.total = hold.total;
        value.denominator = tables->holdDenominator();
        value.rank = hold.rank;
        values.push_back(value);
    }
    return values;
}

HoldValue holdValue(std::int32_t gameCode, std::span<const std::int16_t, 5> cards, std::uint8_t held)
{
    if (held > 31)
        throw std::invalid_argument("a hold names five cards at most");
    for (const HoldValue& value : holdValues(gameCode, cards)) {
        if (value.held == held)
            return value;
    }
    throw std::logic_error("a hold is missing from the ranking");
}

GameReturn gameReturn(std::int32_t gameCode, const std::atomic<bool>* cancel)
{
    GameStore& store = storeFor(gameCode);
    const auto lock = lockUnlessCancelled(store.returnMutex, cancel);
    if (!store.result)
        store.result = computeGameReturn(*gameTables(gameCode, cancel), cancel);
    return *store.result;
}

std::optional<GameReturn> knownGameReturn(std::int32_t gameCode)
{
    GameStore& store = storeFor(gameCode);
    const std::lock_guard lock(store.returnMutex);
    return store.result;
}

}  // namespace analysis
