// The local store in the main menu: what each of its answers does to the game, on disk and in the events, and
// what a purchase left unconfirmed becomes at the next start.

#include "Engine/Data/Resources.h"
#include "Engine/Device/FileSystem.h"
#include "Engine/Device/LocalStore.h"
#include "Source/Purchasing/ProductDatabase.h"
#include "Source/Purchasing/PurchaseEvents.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Data/SaveTags.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/System/BaseGameMode.h"
#include "Source/Tools/CurrencyType.h"
#include "tests/Game/MenuScene.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::LocalStore;
using Source::Purchasing::IAPInitializedEvent;
using Source::Purchasing::PurchaseCancelledEvent;
using Source::Purchasing::PurchaseFailedEvent;
using Source::Purchasing::PurchaseSuccessEvent;
using Source::Tools::CurrencyType;

constexpr const char* TokensSmall = "skyvora.tokens.small"; // 100 tokens
constexpr const char* NyxaPrime = "skyvora.aircraft.nyxaprime";

/// What the save file on disk holds now.
struct OnDisk {
    OnDisk() {
        Source::Saves::Model::SaveFile file(4);
        if (file.Open()) {
            Source::Saves::Data::SaveDataV4 saved(file);
            tokens = saved.GetCurrency(CurrencyType::Tokens);
            transactions = Source::Saves::Data::SaveTags::GetStringList(*saved.ShopData(), "grantedTransactions")
                               .value_or(std::vector<std::string>{});
        }
    }
    std::optional<std::int32_t> tokens;
    std::vector<std::string> transactions;
};

/// The main menu with its store set up, and the purchase events heard from then on.
class StoreMenu {
public:
    explicit StoreMenu(std::function<void(const PurchaseSuccessEvent&)> onSuccess = {})
        : successes(std::move(onSuccess)), menu(false) {
        menu.engine.StepFrames(2);
    }

    Source::System::BaseGameMode& Mode() const { return menu.Mode(); }
    std::int32_t Tokens() const { return Mode().GetEconomyHandler().GetAmount(CurrencyType::Tokens); }
    bool NyxaUnlocked() const {
        for (const auto& aircraft : Mode().AircraftData()->Aircrafts()) {
            if (aircraft->ProductId() == NyxaPrime) {
                return aircraft->UnlockedAircraft();
            }
        }
        return false;
    }
    std::vector<std::string> Confirms() const {
        std::vector<std::string> confirms;
        for (const std::string& call : LocalStore::Current().Calls()) {
            if (call.starts_with("Confirm ")) {
                confirms.push_back(call.substr(8));
            }
        }
        return confirms;
    }
    void Buy(const std::string& productId, LocalStore::Answer answer) {
        LocalStore::Current().SetAnswer(answer);
        LocalStore::Current().Purchase(productId);
        menu.engine.StepFrames(3);
    }

    Tests::LogCapture log;
    // Heard from the start: the store's first answers come while the menu starts.
    Tests::EventRecorder<IAPInitializedEvent> initialized;
    Tests::EventRecorder<PurchaseSuccessEvent> successes;
    Tests::EventRecorder<PurchaseFailedEvent> failures;
    Tests::EventRecorder<PurchaseCancelledEvent> cancels;
    Tests::MenuScene menu;
};

TEST(Store, ItsAnswersGrantOnceSavedBeforeTheStoreIsToldOrNothingAtAll) {
    Tests::TempDataFolder data;
    std::optional<OnDisk> atSuccess;
    std::vector<std::string> confirmedAtSuccess;
    StoreMenu store([&](const PurchaseSuccessEvent&) {
        atSuccess.emplace();
        confirmedAtSuccess.clear();
        for (const std::string& call : LocalStore::Current().Calls()) {
            confirmedAtSuccess.push_back(call);
        }
    });
    ASSERT_EQ(store.initialized.Events().size(), 1u) << "one answer of the store at the menu's start";
    const auto database = store.initialized.Events()[0].Products();
    ASSERT_TRUE(database);
    EXPECT_FALSE(database->InAppPurchasesDisabled());
    EXPECT_EQ(database->GetPriceForProduct(TokensSmall), "$0.99");

    // Complete: granted once; the grant and its transaction are on disk when the success is heard, confirmed.
    const std::int32_t tokens = store.Tokens();
    store.Buy(TokensSmall, LocalStore::Answer::Complete);
    ASSERT_EQ(store.successes.Events().size(), 1u);
    EXPECT_EQ(store.successes.Events()[0].Product()->ProductId(), TokensSmall);
    EXPECT_EQ(store.successes.Events()[0].InAppProduct().transactionId, "local-0001");
    EXPECT_EQ(store.Tokens(), tokens + 100);
    ASSERT_TRUE(atSuccess);
    EXPECT_EQ(atSuccess->tokens, tokens + 100);
    EXPECT_EQ(atSuccess->transactions, std::vector<std::string>{"local-0001"});
    EXPECT_EQ(confirmedAtSuccess.back(), "Confirm local-0001") << "told after the save, before the event";
    EXPECT_TRUE(LocalStore::Current().Pending().empty());

    // Fail and cancel: the product's event, nothing granted, nothing confirmed.
    store.Buy(TokensSmall, LocalStore::Answer::Fail);
    ASSERT_EQ(store.failures.Events().size(), 1u);
    EXPECT_EQ(store.failures.Events()[0].ProductOfFailure()->ProductId(), TokensSmall);
    store.Buy(TokensSmall, LocalStore::Answer::Cancel);
    ASSERT_EQ(store.cancels.Events().size(), 1u);
    EXPECT_EQ(store.cancels.Events()[0].Product()->ProductId(), TokensSmall);
    EXPECT_EQ(store.Tokens(), tokens + 100);

    // Wrong id: the product the store reports is the one granted.
    store.Buy(TokensSmall, LocalStore::Answer::WrongId);
    ASSERT_EQ(store.successes.Events().size(), 2u);
    EXPECT_EQ(store.successes.Events()[1].Product()->ProductId(), NyxaPrime);
    EXPECT_TRUE(store.NyxaUnlocked());
    EXPECT_EQ(store.Tokens(), tokens + 100);

    // An id no product has: failed with no product, nothing granted, left with the store.
    store.Buy("skyvora.unknown", LocalStore::Answer::Complete);
    ASSERT_EQ(store.failures.Events().size(), 2u);
    EXPECT_EQ(store.failures.Events()[1].ProductOfFailure(), nullptr);
    EXPECT_TRUE(store.log.Contains(Engine::LogLevel::Error, "No product was found for product id skyvora.unknown"));
    ASSERT_EQ(LocalStore::Current().Pending().size(), 1u);
    EXPECT_EQ(LocalStore::Current().Pending()[0].productId, "skyvora.unknown");
    EXPECT_EQ(store.Confirms(), (std::vector<std::string>{"local-0001", "local-0002"}));

    // Never: nothing at all.
    store.Buy(TokensSmall, LocalStore::Answer::Never);
    EXPECT_EQ(store.successes.Events().size() + store.failures.Events().size() + store.cancels.Events().size(), 5u);
    EXPECT_EQ(store.Tokens(), tokens + 100);
    EXPECT_EQ(OnDisk().tokens, tokens + 100);

    // Offline: the next start of the store fails; no price texts.
    LocalStore::Current().SetOffline(true);
    LocalStore::Current().Initialize(database->StoreProducts());
    store.menu.engine.StepFrames(2);
    ASSERT_EQ(store.initialized.Events().size(), 2u);
    EXPECT_TRUE(database->InAppPurchasesDisabled());
    EXPECT_EQ(database->GetPriceForProduct(TokensSmall), std::nullopt);
}

/// Fails every write whose rename lands on a file named `name` while armed; with `armAfter`, it arms itself once
/// a write of a file of that name went through.
class FailingWrites {
public:
    explicit FailingWrites(std::string name, std::string armAfter = {})
        : name(std::move(name)), armAfter(std::move(armAfter)) {
        Engine::FileSystem::SetFaultHook(
            [this](Engine::FileCall call, const std::filesystem::path&, const std::filesystem::path& to) {
                if (call != Engine::FileCall::Rename) {
                    return 0;
                }
                if (armed && to.filename() == this->name) {
                    return EIO;
                }
                if (watching && to.filename() == this->armAfter) {
                    armed = true;
                }
                return 0;
            });
    }
    ~FailingWrites() { Engine::FileSystem::SetFaultHook({}); }
    bool armed = false;
    bool watching = false;

private:
    std::string name;
    std::string armAfter;
};

const std::string SaveFileName = Source::Saves::SaveSystem::SaveFileLocation().filename().string();

TEST(Store, APurchaseSavedButNeverConfirmedIsOnlyConfirmedAtTheNextStart) {
    Tests::TempDataFolder data;
    std::int32_t tokens = 0;
    {
        StoreMenu store;
        tokens = store.Tokens();
        // Once the grant is saved the confirmation never reaches the store's file, as when the game ends first.
        FailingWrites pending("store-pending.json", SaveFileName);
        pending.watching = true;
        store.Buy(TokensSmall, LocalStore::Answer::Complete);
        ASSERT_EQ(store.Tokens(), tokens + 100);
        EXPECT_TRUE(store.log.Contains(Engine::LogLevel::Error, "the pending purchases could not be written"));
    }
    ASSERT_EQ(OnDisk().tokens, tokens + 100);
    StoreMenu next;
    EXPECT_EQ(next.Confirms(), std::vector<std::string>{"local-0001"});
    EXPECT_TRUE(next.successes.Events().empty()) << "no second grant, no second event";
    EXPECT_EQ(next.Tokens(), tokens + 100);
    EXPECT_TRUE(next.log.Contains(Engine::LogLevel::Information, "was granted before"));
    EXPECT_TRUE(LocalStore::Current().Pending().empty());
}

TEST(Store, APurchaseWhoseSaveNeverHappenedIsGrantedOnceAtTheNextStart) {
    Tests::TempDataFolder data;
    std::int32_t tokens = 0;
    {
        StoreMenu store;
        tokens = store.Tokens();
        store.Mode().SaveAndPersists();
        // No save reaches the disk from here on, as when the game ends right after the grant.
        FailingWrites saves(SaveFileName);
        saves.armed = true;
        store.Buy(TokensSmall, LocalStore::Answer::Complete);
        EXPECT_TRUE(store.Confirms().empty()) << "not told without the save";
        EXPECT_EQ(store.failures.Events().size(), 1u);
        EXPECT_TRUE(store.log.Contains(Engine::LogLevel::Error, "could not be saved"));
        // The run ends with nothing more written.
        store.menu.engine.Loop().NotifyAppQuit();
        store.log.Count(Engine::LogLevel::Error);
    }
    ASSERT_EQ(OnDisk().tokens, tokens);
    StoreMenu next;
    EXPECT_EQ(next.successes.Events().size(), 1u);
    EXPECT_EQ(next.Tokens(), tokens + 100);
    EXPECT_EQ(next.Confirms(), std::vector<std::string>{"local-0001"});
    EXPECT_EQ(OnDisk().tokens, tokens + 100);
}

} // namespace
