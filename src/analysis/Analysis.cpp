/*
 * Caches analysis results for each distinct game value in a process-wide list of stores. Each
 * store holds lazily built tables, the game return and the royal meter model, each under its own
 * mutex. A public function finds or creates the store, and a helper then builds any missing data
 * under the matching lock and reuses it afterwards. The return and meter helpers take their own
 * lock before the tables lock, and releaseTables takes only the tables lock, so locks are always
 * taken in one order. Locks taken with a cancel flag poll instead of blocking, so a caller that
 * cancels can give up while another thread computes.
 */
#include "analysis/Analysis.h"

#include "evaluation/GameCatalogue.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace analysis {
namespace {

// What is kept of one game value: its tables and, once worked out, its return.
struct GameStore {
    // Keeps its own copy of the game, and stores are matched by equality with that copy.
    explicit GameStore(const cGame& kept) : game(kept) {}

    const cGame game;
    std::mutex tablesMutex;  // guards tables
    std::shared_ptr<const cGameTables> tables;
    std::mutex returnMutex;  // one computation of the return at a time
    // Guards result alone, held only to read or write it: whoever asks
    // whether the return is known never waits for its computation.
    mutable std::mutex resultMutex;
    std::optional<GameReturn> result;
    std::mutex meterMutex;  // guards meterModel, one computation of it at a time
    std::shared_ptr<const cRoyalMeterModel> meterModel;

    // Returns a copy taken under the lock, so a reader never sees a result while it is being
    // written.
    std::optional<GameReturn> known() const
    {
        const std::lock_guard lock(resultMutex);
        return result;
    }
    void keep(const GameReturn& r)
    {
        const std::lock_guard lock(resultMutex);
        result = r;
    }
};

// The store of a game value, made on first use; stores are never dropped,
// so a reference stays good for the life of the process.
GameStore& storeFor(const cGame& game)
{
    // Searched linearly under one mutex, so equal game values always share a single store and its
    // tables.
    static std::mutex mutex;
    static std::vector<std::unique_ptr<GameStore>> stores;
    const std::lock_guard lock(mutex);
    for (const auto& store : stores) {
        if (store->game == game)
            return *store;
    }
    // Held by unique_ptr, so references already handed out stay valid when the vector grows.
    stores.push_back(std::make_unique<GameStore>(game));
    return *stores.back();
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
    // Polls every millisecond. A raised flag throws cCancelled before the lock is held, so nothing
    // stays locked when the exception propagates.
    while (!lock.try_lock()) {
        if (cancel->load(std::memory_order_relaxed))
            throw cCancelled();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return lock;
}

std::shared_ptr<const cGameTables> tablesOf(GameStore& store, const std::atomic<bool>* cancel)
{
    const auto lock = lockUnlessCancelled(store.tablesMutex, cancel);
    // Built while the lock is held, so concurrent first callers wait and all share one table. If
    // construction throws, tables stays empty and the next call tries again.
    if (!store.tables)
        store.tables = std::make_shared<const cGameTables>(std::make_shared<const cPayClasses>(store.game), cancel);
    return store.tables;
}

std::vector<HoldValue> holdValuesOf(GameStore& store, std::span<const std::int16_t, 5> cards)
{
    // Passes no cancel flag, so a first call can wait for a complete table build.
    const auto tables = tablesOf(store, nullptr);
    const cGameTables::Deal deal = tables->readDeal(cards);
    const auto ranked = rankHolds(*tables, deal);
    std::vector<HoldValue> values;
    values.reserve(ranked.size());
    for (const RankedHold& hold : ranked) {
        HoldValue value;
        // Converted back with givenOrder, so that bit i refers to cards[i] as the caller gave
        // them.
        value.held = static_cast<std::uint8_t>(cGameTables::givenOrder(deal, hold.held));
        value.total = hold.total;
        value.denominator = tables->holdDenominator();
        value.rank = hold.rank;
        values.push_back(value);
    }
    return values;
}

void requireHold(std::uint8_t held)
{
    // Five bits give 0 to 31; any larger value would name a sixth card.
    if (held > 31)
        throw std::invalid_argument("a hold names five cards at most");
}

HoldValue holdValueOf(GameStore& store, std::span<const std::int16_t, 5> cards, std::uint8_t held)
{
    requireHold(held);
    for (const HoldValue& value : holdValuesOf(store, cards)) {
        if (value.held == held)
            return value;
    }
    throw std::logic_error("a hold is missing from the ranking");
}

HoldAdvice adviceOf(GameStore& store, std::span<const std::int16_t, 5> dealt, std::uint8_t held)
{
    requireHold(held);
    const std::vector<HoldValue> values = holdValuesOf(store, dealt);
    HoldAdvice advice;
    // The list is best first, so its front entry is the best hold, and its denominator is the same
    // for every hold.
    advice.best = values.front().held;
    advice.held = held;
    advice.bestTotal = values.front().total;
    advice.denominator = values.front().denominator;
    for (const HoldValue& value : values) {
        // requireHold has limited held to 0..31, so a ranking that covers all 32 holds sets
        // playerTotal here.
        if (value.held == held)
            advice.playerTotal = value.total;
    }
    return advice;
}

GameReturn returnOf(GameStore& store, const std::atomic<bool>* cancel)
{
    const auto lock = lockUnlessCancelled(store.returnMutex, cancel);
    // Checked after taking the return lock, so a thread that waited behind another thread's
    // computation gets that kept result instead of computing again.
    if (const std::optional<GameReturn> known = store.known())
        return *known;
    const GameReturn r = computeGameReturn(*tablesOf(store, cancel), cancel);
    store.keep(r);
    return r;
}

GameReturn returnKeepingNoTablesOf(GameStore& store, const std::atomic<bool>* cancel)
{
    const auto lock = lockUnlessCancelled(store.returnMutex, cancel);
    if (const std::optional<GameReturn> known = store.known())
        return *known;
    // Borrows the kept tables if there are any; otherwise it builds its own, which are freed with
    // this local pointer. The tables lock is released before the long computation begins.
    std::shared_ptr<const cGameTables> tables;
    {
        const auto tablesLock = lockUnlessCancelled(store.tablesMutex, cancel);
        tables = store.tables;
    }
    if (!tables)
        tables = std::make_shared<const cGameTables>(std::make_shared<const cPayClasses>(store.game), cancel);
    const GameReturn r = computeGameReturn(*tables, cancel);
    store.keep(r);
    return r;
}

std::shared_ptr<const cRoyalMeterModel> meterModelOf(GameStore& store, const std::atomic<bool>* cancel)
{
    const auto lock = lockUnlessCancelled(store.meterMutex, cancel);
    // Made from the store's kept tables, so building the model also keeps the tables.
    if (!store.meterModel)
        store.meterModel = std::make_shared<const cRoyalMeterModel>(*tablesOf(store, cancel), cancel);
    return store.meterModel;
}

std::optional<GameReturn> knownReturnOf(GameStore& store)
{
    return store.known();
}

}  // namespace

std::shared_ptr<const cGameTables> gameTables(const cGame& game, const std::atomic<bool>* cancel)
{
    return tablesOf(storeFor(game), cancel);
}

std::vector<HoldValue> holdValues(const cGame& game, std::span<const std::int16_t, 5> cards)
{
    return holdValuesOf(storeFor(game), cards);
}

HoldValue holdValue(const cGame& game, std::span<const std::int16_t, 5> cards, std::uint8_t held)
{
    return holdValueOf(storeFor(game), cards, held);
}

HoldAdvice adviseHold(const cGame& game, std::span<const std::int16_t, 5> dealt, std::uint8_t held)
{
    return adviceOf(storeFor(game), dealt, held);
}

GameReturn gameReturn(const cGame& game, const std::atomic<bool>* cancel)
{
    return returnOf(storeFor(game), cancel);
}

GameReturn gameReturnKeepingNoTables(const cGame& game, const std::atomic<bool>* cancel)
{
    return returnKeepingNoTablesOf(storeFor(game), cancel);
}

void releaseTables(const cGame& game)
{
    GameStore& store = storeFor(game);
    // Uses a plain blocking lock, not the cancellable one, so it waits out any table build in
    // progress; result and meterModel are left alone.
    const std::lock_guard lock(store.tablesMutex);
    store.tables.reset();
}

std::optional<GameReturn> knownGameReturn(const cGame& game)
{
    return knownReturnOf(storeFor(game));
}

std::shared_ptr<const cRoyalMeterModel> royalMeterModel(const cGame& game, const std::atomic<bool>* cancel)
{
    return meterModelOf(storeFor(game), cancel);
}

MeterReturn returnAtRoyalMeter(const cGame& game, RoyalMeter meter, CashBack cashBack, const std::atomic<bool>* cancel)
{
    // The model is kept, so only the first call for a game pays for building it, and later meters
    // and cash-backs reuse it.
    return meterModelOf(storeFor(game), cancel)->returnAt(meter, cashBack);
}

std::optional<RoyalMeter> breakEvenRoyalMeter(const cGame& game, CashBack cashBack, const std::atomic<bool>* cancel)
{
    return meterModelOf(storeFor(game), cancel)->breakEven(cashBack);
}

std::vector<TurningPoint> royalTurningPoints(const cGame& game, RoyalMeter meter, const std::atomic<bool>* cancel)
{
    // Nothing is kept here: each call makes a fresh pass over the tables.
    return turningPoints(*tablesOf(storeFor(game), cancel), meter, cancel);
}

}  // namespace analysis
