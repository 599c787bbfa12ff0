/*
 * Answers store calls from local data. Initialize, Purchase and Confirm record themselves in a
 * list of calls, and the answers to the first two are queued in timers, so callbacks run from
 * Update and not inside the call that asked. Initialize must have been answered with success
 * before Purchase can complete or PriceText gives a text. A completed purchase enters the pending
 * list and its file before it is reported; Confirm takes it out, and a later successful Initialize
 * reports what is left. The state hangs on the current Runtime, and the LocalStore object adds no
 * fields of its own.
 */
#include "Engine/Device/LocalStore.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/DataAsset.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Resources.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Device/FileSystem.h"
#include "Engine/Device/StandInTimers.h"
#include "Engine/Loop/Runtime.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

/// The local store's products: id, consumable, localized price text.
class LocalStoreCatalogue : public DataAsset {
public:
    struct Entry {
        std::string id;
        bool consumable = false;
        std::string price;
    };
    // Lookup takes the first entry with a matching id, so a second entry of the same id has no
    // effect.
    std::vector<Entry> products;

    void Read(const JsonReader& fields) override {
        DataAsset::Read(fields);
        fields.ReadObjects("products", [this](const JsonReader& item, std::size_t) {
            Entry entry;
            item.Require("id", entry.id);
            item.Read("consumable", entry.consumable);
            item.Require("price", entry.price);
            products.push_back(std::move(entry));
        });
    }
};

constexpr const char* CatalogueName = "Store/LocalStoreCatalogue";
// The size limit handed to ReadAll for the pending file: 1,048,576 bytes.
constexpr std::size_t MaxPendingBytes = std::size_t{1} << 20;

struct StoreState : IRuntimeState {
    Store::Callbacks callbacks;
    StandInTimers timers;
    std::vector<std::string> calls;
    // The products of the latest Initialize call, replaced at the call itself and not when it is
    // answered.
    std::vector<StoreProductDefinition> registered;
    // Product id and price text, for registered products found in the catalogue. An Initialize
    // answered while offline empties it.
    std::vector<std::pair<std::string, std::string>> prices;
    bool initialized = false;
    bool offline = false;
    LocalStore::Answer answer = LocalStore::Answer::Complete;
    // The pending purchases as the file holds them, read at the first Initialize.
    bool pendingRead = false;
    std::vector<StorePurchase> pending;
    // The number in the last transaction id given out. It is saved beside the pending purchases,
    // so numbering goes on in a later run even when all of them were confirmed.
    std::int32_t lastTransaction = 0;

    // Drops the queued answers, whose actions would look the state up through Runtime::Current.
    void End() override { timers.Clear(); }
};

// Queued actions call this again when they run instead of keeping a reference from the time they
// were queued.
StoreState& State() {
    return Runtime::Current().StateOf<StoreState>();
}

// Skips a callback that was not set; calling an empty std::function would throw.
template <class F, class... Args>
void Call(const F& callback, Args&&... args) {
    if (callback) {
        callback(std::forward<Args>(args)...);
    }
}

// Pairs each registered product with its catalogue price. With A, B and C registered and only A
// and C in the catalogue, the result has two pairs and B gets a warning, so PriceText has nothing
// for B.
std::vector<std::pair<std::string, std::string>> CataloguePrices(const std::vector<StoreProductDefinition>& products) {
    // The type has to be registered before Load can name it, and RegisterCatalogueType may already
    // have been called from outside.
    if (!Resources::IsTypeRegistered("LocalStoreCatalogue")) {
        LocalStore::RegisterCatalogueType();
    }
    std::vector<std::pair<std::string, std::string>> prices;
    if (!Resources::Exists(CatalogueName)) {
        Log::Warning(fmt::format("local store: no catalogue {}; no product has a price", CatalogueName));
        return prices;
    }
    const auto catalogue = Resources::Load<LocalStoreCatalogue>(CatalogueName);
    for (const StoreProductDefinition& product : products) {
        const auto found = std::find_if(catalogue->products.begin(), catalogue->products.end(),
                                        [&](const auto& entry) { return entry.id == product.productId; });
        if (found == catalogue->products.end()) {
            Log::Warning(fmt::format("local store: {} is not in the catalogue and has no price", product.productId));
        } else {
            prices.emplace_back(found->id, found->price);
        }
    }
    return prices;
}

// Appends to the pending list, so it must be empty on entry: Initialize clears it first, and the
// other callers come here only while pendingRead is false. The flag is set before anything can
// fail, so a missing or broken file is not tried again at every call.
void ReadPending(StoreState& state) {
    state.pendingRead = true;
    const std::filesystem::path file = LocalStore::PendingFile();
    if (!FileSystem::Exists(file)) {
        return;
    }
    // Parsing, at and get all throw on bad input, so a single broken entry sends the whole file to
    // the handler below.
    try {
        const std::vector<std::uint8_t> bytes = FileSystem::ReadAll(file, MaxPendingBytes);
        const nlohmann::json data = nlohmann::json::parse(bytes.begin(), bytes.end());
        state.lastTransaction = data.at("lastTransaction").get<std::int32_t>();
        for (const nlohmann::json& item : data.at("pending")) {
            state.pending.push_back(
                {item.at("productId").get<std::string>(), item.at("transactionId").get<std::string>()});
        }
    } catch (const std::exception& error) {
        // Kept aside, never overwritten: what it held may still be owed to the player.
        const std::filesystem::path aside = file.string() + ".unreadable";
        const bool moved = FileSystem::Move(file, aside);
        Log::Error(fmt::format("local store: {} cannot be read ({}); {}", file.string(), error.what(),
                               moved ? "it is kept as " + aside.string() : "it is left where it is"));
        // The failure may come halfway: after two good entries and a third without a
        // transactionId, both good ones are dropped too, and numbering starts again from
        // local-0001.
        state.pending.clear();
        state.lastTransaction = 0;
    }
}

// Rewrites the whole file from memory. An empty list is written as well, since the last number
// must survive. A failed write is logged and the list in memory stands.
void WritePending(const StoreState& state) {
    nlohmann::json data{{"lastTransaction", state.lastTransaction}, {"pending", nlohmann::json::array()}};
    for (const StorePurchase& purchase : state.pending) {
        data["pending"].push_back({{"productId", purchase.productId}, {"transactionId", purchase.transactionId}});
    }
    const std::string text = data.dump(2);
    try {
        FileSystem::WriteAllAtomic(LocalStore::PendingFile(),
                                   {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    } catch (const std::exception& error) {
        Log::Error(fmt::format("local store: the pending purchases could not be written: {}", error.what()));
    }
}

// Runs as a queued answer. The purchase is in the list and the file before the callback, because
// the handler may confirm it at once and Confirm finds only what is listed.
void Complete(const std::string& productId) {
    StoreState& state = State();
    if (!state.pendingRead) {
        ReadPending(state);
    }
    // A last number of 7 gives local-0008; past 9999 the id just grows longer. This local copy
    // also keeps the callback's argument valid when Confirm erases the list's own entry.
    const StorePurchase purchase{productId, fmt::format("local-{:04}", ++state.lastTransaction)};
    state.pending.push_back(purchase);
    WritePending(state);
    Log::Info(fmt::format("local store: {} bought, transaction {}", productId, purchase.transactionId));
    Call(state.callbacks.purchaseCompleted, purchase);
}

/// Another registered product than `productId`; itself when there is none.
std::string OtherProduct(const StoreState& state, const std::string& productId) {
    // The first match in registration order: with A, B and C registered, A gives B, while B and C
    // give A.
    for (const StoreProductDefinition& product : state.registered) {
        if (product.productId != productId) {
            return product.productId;
        }
    }
    return productId;
}

} // namespace

// Defined here, so that users of the Store interface get the local store.
Store& Store::Instance() {
    return LocalStore::Current();
}

LocalStore& LocalStore::Current() {
    static LocalStore store;
    return store;
}

void LocalStore::RegisterCatalogueType() {
    Resources::RegisterType<LocalStoreCatalogue>("LocalStoreCatalogue");
}

std::filesystem::path LocalStore::PendingFile() {
    return DataFolder::Path() / "store-pending.json";
}

// Answers already queued go to the callbacks held when they run, not to those held when they were
// asked for.
void LocalStore::SetCallbacks(Callbacks callbacks) {
    State().callbacks = std::move(callbacks);
}

// The offline flag is read when the answer runs, so SetOffline between the call and the answer
// still counts. Until then IsInitialized keeps its former value.
void LocalStore::Initialize(const std::vector<StoreProductDefinition>& products) {
    StoreState& state = State();
    state.calls.push_back(fmt::format("Initialize {}", products.size()));
    state.registered = products;
    state.timers.After(0, [] {
        StoreState& now = State();
        // A store that was initialized before loses that here, and Purchase fails until another
        // Initialize succeeds.
        if (now.offline) {
            now.initialized = false;
            now.prices.clear();
            Call(now.callbacks.initializeFailed, std::string("The store is offline"));
            return;
        }
        // Flag and prices are set before the callback, so its handler can already ask for prices
        // or purchase.
        now.initialized = true;
        now.prices = CataloguePrices(now.registered);
        Call(now.callbacks.initialized);
        // Read again at every start: what was never confirmed is owed.
        now.pending.clear();
        ReadPending(now);
        // Walks a copy, because a handler may call Confirm, which erases from the list and would
        // invalidate the iteration.
        for (const StorePurchase& purchase : std::vector(now.pending)) {
            Log::Info(
                fmt::format("local store: {} ({}) is delivered again", purchase.productId, purchase.transactionId));
            Call(State().callbacks.purchaseCompleted, purchase);
        }
    });
}

bool LocalStore::IsInitialized() const {
    return State().initialized;
}

// The kind of answer is chosen now, so a later SetAnswer does not change a purchase under way. The
// id is not checked against the registered products: an unknown one completes as well.
void LocalStore::Purchase(const std::string& productId) {
    StoreState& state = State();
    state.calls.push_back("Purchase " + productId);
    if (!state.initialized) {
        state.timers.After(0, [productId] {
            Call(State().callbacks.purchaseFailed, productId, StoreFailureReason::PurchasingUnavailable,
                 std::string("The store is not initialized"));
        });
        return;
    }
    switch (state.answer) {
    case Answer::Complete:
        state.timers.After(0, [productId] { Complete(productId); });
        break;
    case Answer::WrongId:
        // The other product is looked up when the answer runs. With a single product registered,
        // that one is completed itself.
        state.timers.After(0, [productId] { Complete(OtherProduct(State(), productId)); });
        break;
    case Answer::Fail:
        state.timers.After(0, [productId] {
            Call(State().callbacks.purchaseFailed, productId, StoreFailureReason::PurchasingUnavailable,
                 std::string("The local store was told to fail"));
        });
        break;
    case Answer::Cancel:
        state.timers.After(0, [productId] {
            Call(State().callbacks.purchaseFailed, productId, StoreFailureReason::Cancelled,
                 std::string("The player cancelled"));
        });
        break;
    case Answer::Never:
        // The call is recorded but nothing is queued, so neither callback ever runs for it.
        Log::Info(fmt::format("local store: {} is never answered", productId));
        break;
    }
}

void LocalStore::Confirm(const std::string& transactionId) {
    StoreState& state = State();
    state.calls.push_back("Confirm " + transactionId);
    // A confirmation may come before any Initialize of this run, when the purchase is still only
    // in the file.
    if (!state.pendingRead) {
        ReadPending(state);
    }
    const auto before = state.pending.size();
    std::erase_if(state.pending,
                  [&](const StorePurchase& purchase) { return purchase.transactionId == transactionId; });
    // An unknown or already confirmed id removes nothing, and the file is then not rewritten.
    if (state.pending.size() != before) {
        WritePending(state);
    }
}

// Empty both before a successful Initialize and for a product without a catalogue price.
std::optional<std::string> LocalStore::PriceText(const std::string& productId) const {
    const StoreState& state = State();
    if (!state.initialized) {
        return std::nullopt;
    }
    for (const auto& [id, price] : state.prices) {
        if (id == productId) {
            return price;
        }
    }
    return std::nullopt;
}

void LocalStore::SetAnswer(Answer answer) {
    State().answer = answer;
}

// Changes nothing for a store already initialized: purchases and prices go on until the next
// Initialize is answered.
void LocalStore::SetOffline(bool offline) {
    State().offline = offline;
}

// May read the file although const, since the state belongs to the runtime. The result is a copy
// that later confirmations do not touch.
std::vector<StorePurchase> LocalStore::Pending() const {
    StoreState& state = State();
    if (!state.pendingRead) {
        ReadPending(state);
    }
    return state.pending;
}

const std::vector<std::string>& LocalStore::Calls() const {
    return State().calls;
}

std::vector<LocalStore::Action> LocalStore::Actions() {
    // The name is copied into the closure because the Action needs it too. The log line comes
    // after the change it reports.
    const auto said = [](std::string name, std::function<void()> run) {
        return Action{name, [name, run = std::move(run)] {
                          run();
                          Log::Info(fmt::format("local store: {}", name));
                      }};
    };
    return {
        said("StoreAnswerComplete", [] { Current().SetAnswer(Answer::Complete); }),
        said("StoreAnswerFail", [] { Current().SetAnswer(Answer::Fail); }),
        said("StoreAnswerCancel", [] { Current().SetAnswer(Answer::Cancel); }),
        said("StoreAnswerWrongId", [] { Current().SetAnswer(Answer::WrongId); }),
        said("StoreAnswerNever", [] { Current().SetAnswer(Answer::Never); }),
        said("StoreOffline", [] { Current().SetOffline(true); }),
        said("StoreOnline", [] { Current().SetOffline(false); }),
    };
}

// Purchase and Initialize answers run from here; without this call no callback is reached.
void LocalStore::Update(float realSeconds) {
    State().timers.Advance(realSeconds);
}

} // namespace Engine
