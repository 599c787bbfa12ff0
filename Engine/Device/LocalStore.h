#pragma once

#include "Engine/Device/Store.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

/// The store of this machine, a local stand-in that opens no connection. Its catalogue (the data asset
/// "Store/LocalStoreCatalogue": id, consumable, price text) gives the price texts of the products registered.
/// Every answer comes on the next frame; what a purchase answers is set for all later ones (the "Store" console
/// actions, tests). A completed purchase gets the next id "local-0001", "local-0002"... and is kept in
/// "store-pending.json" in the data folder until confirmed, so the next Initialize, in this run or a later one,
/// reports it again. The state lives as long as the engine that runs, the pending purchases in their file.
class LocalStore final : public Store {
public:
    enum class Answer {
        Complete, ///< completes, the default
        Fail,     ///< fails (purchasing unavailable)
        Cancel,   ///< the player cancels
        WrongId,  ///< completes a purchase of another registered product than the one asked for
        Never,    ///< nothing is ever answered
    };

    struct Action {
        std::string name;
        std::function<void()> run;
    };

    /// The running engine's store.
    static LocalStore& Current();

    void SetCallbacks(Callbacks callbacks) override;
    /// While offline, fails with "The store is offline".
    void Initialize(const std::vector<StoreProductDefinition>& products) override;
    bool IsInitialized() const override;
    /// Before Initialize succeeded it fails (purchasing unavailable).
    void Purchase(const std::string& productId) override;
    void Confirm(const std::string& transactionId) override;
    std::optional<std::string> PriceText(const std::string& productId) const override;

    void SetAnswer(Answer answer);
    /// The next Initialize fails (true) or succeeds.
    void SetOffline(bool offline);
    /// The purchases completed and not confirmed, oldest first.
    std::vector<StorePurchase> Pending() const;
    /// Every call, oldest first: "Initialize <n>", "Purchase <id>", "Confirm <transaction>".
    const std::vector<std::string>& Calls() const;

    /// StoreAnswerComplete, StoreAnswerFail, StoreAnswerCancel, StoreAnswerWrongId, StoreAnswerNever,
    /// StoreOffline, StoreOnline; each logs what it did.
    static std::vector<Action> Actions();
    /// Makes "LocalStoreCatalogue" a data-asset type (Resources::RegisterType).
    static void RegisterCatalogueType();
    /// "store-pending.json" in the data folder.
    static std::filesystem::path PendingFile();

    /// The platform's, at the end of every frame.
    static void Update(float realSeconds);
};

} // namespace Engine
