// The shop as a player goes through it: the game run with a script of taps from the country map, a screenshot at
// each step, the outcome read from its log and its save; then a run whose store cannot start.

#include "Engine/Data/Nbt/NbtCompound.h"
#include "Ovreline/Core/GameInstance.h"
#include "Source/AircraftPackages/AircraftPackagesSubSystem.h"
#include "Source/Crates/CrateSubsystem.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Tools/SettingsStore.h"
#include "tests/Game/MenuScene.h"
#include "tests/Game/SavedGame.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/TempDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Source::Tools::CurrencyType;
using Tests::TextOf;

// The same path strings go into the script's click, wait and print lines and into the lookups of
// the log afterwards. A path spelled differently in the two places would find no printed line.
constexpr const char* Shop = "MainMenuManager/ShopState";
/// The header's counters, which the shop shows and fills.
constexpr const char* Counters = "MainMenuManager/Header/";
// The name of a tab follows directly, with no slash: Tab + "Cash" gives
// "MainMenuManager/ShopState/Tab:Cash".
const std::string Tab = std::string(Shop) + "/Tab:";
// Built like Tab, but what follows the name goes on down to a tile and its button, as in
// "Segment:Cash/Product:CashSmall/BuyButton".
const std::string Segment = std::string(Shop) + "/Segment:";

/// A named airline on the map of a new game whose free crates were all taken, so that the cash crate sells for
/// its price.
void PrepareSave() {
    // The menu lives until the function returns, so this scene is gone before RunGame starts the
    // game on the save it leaves.
    Tests::MenuScene menu(false);
    Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
    menu.Mode().SetAirlineName(std::string("Blue Horizon Air"));
    auto world = Ovreline::Core::GameInstance::GetInstance()->GetWorld();
    auto crates = world->GetSubsystem<Source::Crates::CrateSubsystem>();
    // The amount is read again after each claim, and the loop ends only because a claim lowers it.
    // The zero it leaves is checked again in the save after the shopping.
    while (crates->CurrentFreeCrateAmount() > 0) {
        crates->ClaimFreeCrate();
    }
    // Comes last, since the game runs as a process of its own and sees only what was written out,
    // here the name and the claimed crates.
    menu.Mode().SaveAndPersists();
}

/// The printed lines of the path, in order.
std::vector<std::string> Printed(const std::string& log, const std::string& path) {
    std::vector<std::string> lines;
    // The " = " after the path keeps a longer path that begins the same way from matching.
    const std::string start = "input: " + path + " = ";
    // Each search starts one character past the last match, so the same line is not found twice.
    for (std::size_t at = log.find(start); at != std::string::npos; at = log.find(start, at + 1)) {
        // The length is the newline's position less the match's start and the prefix. For path "A"
        // the prefix is 11 characters; with "input: A = 50" at 0 and the newline at 13, two
        // characters are kept, "50". If the last line has no newline, the length comes out huge
        // and substr stops at the end of the log.
        lines.push_back(log.substr(at + start.size(), log.find('\n', at) - at - start.size()));
    }
    // Empty when the path was not printed. The callers' at(0) then throws and fails the test,
    // where [0] would read past the end.
    return lines;
}

/// Runs the game offscreen on the script; its exit status.
int RunGame(const Tests::TempDataFolder& data, const std::string& script, const std::string& name) {
    // The stream is a temporary, closed at the end of this statement, so the whole script is on
    // disk before the game opens it.
    std::ofstream(data / name) << script;
    // Drawn offscreen on the accelerated renderer, whose driver (Mesa) leaks at exit: no leak check for this run.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Copied before setenv, which may invalidate the pointer getenv returned. A null pointer
    // becomes an empty string here, so asan itself is kept to tell unset from empty later.
    const std::string options = asan != nullptr ? std::string(asan) : std::string();
    // Options already set are kept and the new one goes last: "halt_on_error=1" becomes
    // "halt_on_error=1:detect_leaks=0", while an empty value gives just "detect_leaks=0".
    setenv("ASAN_OPTIONS", (options.empty() ? "" : options + ":").append("detect_leaks=0").c_str(), 1);
    const int exit =
        Tests::RunSkyvora(data.Path(), {.extra = {"--offscreen", "--frames", "6000", "--seed", "7", "--data-dir",
                                                  data.Path().string(), "--input", (data / name).string()},
                                        .output = data / (name + ".out"),
                                        .onlyExtra = true});
    // Puts the test process's own environment back as it was: a variable that was unset is removed
    // again, not left as an empty string.
    if (asan != nullptr) {
        setenv("ASAN_OPTIONS", options.c_str(), 1);
    } else {
        unsetenv("ASAN_OPTIONS");
    }
    return exit;
}

TEST(ShopRoad, EveryKindOfPurchaseFromTheMapIsGrantedShownAndSaved) {
    Tests::TempDataFolder data;
    PrepareSave();
    // Outside the temporary data folder, so the pictures do not go with it.
    const auto artefacts = std::filesystem::current_path() / "artefacts";
    std::filesystem::create_directories(artefacts);
    // The working directory is absolute, so the path holds wherever the game itself runs.
    const auto shot = [&](const char* file) { return (artefacts / file).string(); };
    const std::string cashPack = Segment + "Cash/Product:CashSmall/BuyButton";
    const std::string tokenPack = Segment + "Token/Product:skyvora.tokens.small/BuyButton";
    // Stops at the tile, unlike its neighbours, because the script uses two of its children:
    // BuyButton to buy and Purchased to see that it is owned.
    const std::string doubleCash = Segment + "Upgrades/Product:skyvora.upgrade.doublecash";
    const std::string repair = Segment + "Upgrades/Product:skyvora.upgrade.instantrepair/BuyButton";
    const std::string yes = "MainMenuManager/TokenConfirmationPanel/YesButton";
    const std::string crate = "MainMenuManager/ShopCrateDrawManager";
    const std::string success = std::string(Shop) + "/SuccessfulPurchase/CloseButton";
    const std::string failure = std::string(Shop) + "/FailedPurchase/CloseButton";
    std::ostringstream script;
    // The steps build on each other and their numbers rise. Tokens go 50, then 150 after the
    // store's pack, then 50 once the cash pack is paid, and the cash that pack brings pays for the
    // crate and the parts. A step moved or dropped changes the amounts checked below.
    script << "0 wait MainMenuManager/Footer/ShopButton\n"
           << "30 click MainMenuManager/Footer/ShopButton\n"
           << "31 wait " << Shop << "/CloseButton\n"
           << "80 print " << Shop << "/CountdownNumber\n"
           << "81 shot " << shot("Shop-1-Opened.png") << "\n"
           << "90 click " << Tab << "Crates\n"
           << "150 shot " << shot("Shop-2-Crates.png")
           << "\n"
           // 50 tokens for a pack of 100.
           << "160 click " << Tab << "Cash\n"
           << "220 click " << cashPack << "\n"
           << "222 print MainMenuManager/NotEnoughResourcePanel/Message\n"
           << "223 shot " << shot("Shop-3-NotEnoughTokens.png")
           << "\n"
           // 100 tokens from the store, then the pack: confirmed, paid, shown, collected.
           << "300 click " << Tab << "Token\n"
           << "360 click " << tokenPack << "\n"
           << "361 print " << Shop
           << "/LoadingPanel\n"
           // The store's tokens show on the shop's rewarding panel over its success panel.
           << "362 wait MainMenuManager/ShopRewardingPanel/CloseButton\n"
           << "363 shot " << shot("Shop-4-TokensBought.png") << "\n"
           << "370 click MainMenuManager/ShopRewardingPanel/CloseButton\n"
           << "371 wait " << success << "\n"
           << "372 click " << success << "\n"
           << "380 click " << Tab << "Cash\n"
           << "439 print " << Counters << "TokensUpdater\n"
           << "440 click " << cashPack << "\n"
           << "441 wait " << yes << "\n"
           << "442 shot " << shot("Shop-5-Confirmation.png") << "\n"
           << "450 click " << yes << "\n"
           << "451 wait MainMenuManager/ShopRewardingPanel/CloseButton\n"
           << "452 print " << Counters << "TokensUpdater\n"
           << "453 shot " << shot("Shop-6-Rewarding.png") << "\n"
           << "460 click MainMenuManager/ShopRewardingPanel/CloseButton\n"
           << "475 shot " << shot("Shop-7-Flyers.png") << "\n"
           << "600 print " << Counters
           << "CashUpdater\n"
           // The cash crate: opened, its cards dealt, closed.
           << "610 click " << Tab << "Crates\n"
           << "670 click " << Segment << "Crates/Crate:1/BuyButton\n"
           << "671 wait " << crate << "/CardTappedButton\n"
           << "700 shot " << shot("Shop-8-Crate.png") << "\n";
    // Taps fall at 760, 820 and so on to 1060, which leaves 60 before the wait at 1120. More taps
    // would run into the steps that follow.
    for (int tap = 0; tap < 6; ++tap) {
        script << 760 + 60 * tap << " click " << crate << "/CardTappedButton\n";
    }
    // Double cash is bought before the console changes the store's answer, so it still succeeds.
    // Each console line stands ten before the click it is meant for.
    script << "1120 wait " << crate << "/CloseCrateShopButton\n"
           << "1121 shot " << shot("Shop-9-CrateSummary.png") << "\n"
           << "1130 click " << crate
           << "/CloseCrateShopButton\n"
           // The first parts package, for cash.
           << "1140 click " << Tab << "AircraftParts\n"
           << "1200 click " << Segment << "AircraftParts/Products/BuyButton\n"
           << "1201 wait MainMenuManager/AircraftPartsRewardingPanel/CloseButton\n"
           << "1260 shot " << shot("Shop-10-Parts.png") << "\n"
           << "1270 click MainMenuManager/AircraftPartsRewardingPanel/CloseButton\n"
           << "1280 print " << Segment << "AircraftParts/Products/Purchased\n"
           << "1281 shot " << shot("Shop-11-PackageBought.png")
           << "\n"
           // Double cash from the store: loading, success, owned.
           << "1290 click " << Tab << "Upgrades\n"
           << "1350 click " << doubleCash << "/BuyButton\n"
           << "1351 print " << Shop << "/LoadingPanel\n"
           << "1352 shot " << shot("Shop-12-Loading.png") << "\n"
           << "1353 wait " << success << "\n"
           << "1354 shot " << shot("Shop-13-Success.png") << "\n"
           << "1360 click " << success << "\n"
           << "1370 print " << doubleCash << "/Purchased\n"
           << "1371 shot " << shot("Shop-14-DoubleCashOwned.png")
           << "\n"
           // A store that fails, then one that is cancelled.
           << "1380 console StoreAnswerFail\n"
           << "1390 click " << repair << "\n"
           << "1391 wait " << failure << "\n"
           << "1392 shot " << shot("Shop-15-Failed.png") << "\n"
           << "1400 click " << failure << "\n"
           << "1410 console StoreAnswerCancel\n"
           << "1420 click " << repair << "\n"
           << "1440 print " << Shop << "/LoadingPanel\n"
           << "1441 print " << Shop << "/FailedPurchase\n"
           << "1442 shot " << shot("Shop-16-Cancelled.png") << "\n"
           << "1450 quit\n";
    ASSERT_EQ(RunGame(data, script.str(), "road.txt"), 0) << TextOf(data / "road.txt.out");
    const std::string log = TextOf(data / "skyvora.log");
    // Holds for the whole run, so the failed and the cancelled purchase must not be logged as
    // errors either.
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    // Only days and hours are matched; whatever follows them may vary with the time the game took
    // to get here.
    EXPECT_NE(Printed(log, std::string(Shop) + "/CountdownNumber").at(0).find("1d 23h"), std::string::npos) << log;
    EXPECT_NE(Printed(log, "MainMenuManager/NotEnoughResourcePanel/Message").at(0).find("\"Not Enough Tokens\""),
              std::string::npos);
    const auto tokens = Printed(log, std::string(Counters) + "TokensUpdater");
    // One print before the pack is paid and one after; the size is asserted because [1] is not
    // checked.
    ASSERT_EQ(tokens.size(), 2u) << log;
    // The quotes matter: without them "150", the amount before paying, would match 50 too.
    EXPECT_NE(tokens[1].find("\"50\""), std::string::npos) << "paid 100 of 150: " << tokens[1];
    // Printed before the crate and the parts are bought, hence the lower cash expected in the
    // save.
    EXPECT_NE(Printed(log, std::string(Counters) + "CashUpdater").at(0).find("\"10600\""), std::string::npos) << log;
    EXPECT_NE(Printed(log, Segment + "AircraftParts/Products/Purchased").at(0).find("(shown)"), std::string::npos);
    EXPECT_NE(Printed(log, doubleCash + "/Purchased").at(0).find("(shown)"), std::string::npos);
    const auto loading = Printed(log, std::string(Shop) + "/LoadingPanel");
    // The three prints are the token pack, double cash and the cancelled purchase, in that order,
    // so [2] is the cancelled one.
    ASSERT_EQ(loading.size(), 3u);
    EXPECT_NE(loading[2].find("(hidden)"), std::string::npos) << "a cancel hides the loading panel";
    // Printed only after the cancel. The earlier failure's panel was closed by then, so a shown
    // panel would mean that the cancel was treated as a failure.
    EXPECT_NE(Printed(log, std::string(Shop) + "/FailedPurchase").at(0).find("(hidden)"), std::string::npos);
    EXPECT_NE(log.find("Purchase Failed."), std::string::npos);
    EXPECT_NE(log.find("Purchase Cancelled."), std::string::npos);

    auto saved = Tests::ReadSave();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetCurrency(CurrencyType::Tokens), 50);
    // Only an upper bound, so the test does not depend on the exact prices or on what the crate
    // dealt.
    EXPECT_LT(saved->GetCurrency(CurrencyType::Cash), 10600) << "the crate and the package were paid";
    EXPECT_EQ(saved->ShopData()->Get<Engine::NbtCompound>("nonConsumables")->GetInt("hasDoubleCash"), 1);
    // Asserted, since front() on an empty list is undefined.
    ASSERT_FALSE(saved->AircraftPackagesBought().empty());
    EXPECT_TRUE(saved->AircraftPackagesBought().front());
    // The crate was bought with cash, so the count stays at the zero PrepareSave left.
    EXPECT_EQ(saved->AvailableFreeCrates(), 0);
    {
        // A fresh menu scene, made after the game has exited, so the parts are read from what was
        // saved.
        Tests::MenuScene menu(false);
        auto world = Ovreline::Core::GameInstance::GetInstance()->GetWorld();
        const auto& bought = world->GetSubsystem<Source::AircraftPackages::AircraftPackagesSubSystem>()
                                 ->CurrentPackages()
                                 .front()
                                 .AircraftPackage();
        // At least the quantity: parts of the same aircraft from another source would count as
        // well.
        EXPECT_GE(bought->AircraftData()->OwnedParts(), bought->Quantity()) << "the package's parts were saved";
    }
    for (const char* file : {"Shop-1-Opened.png", "Shop-8-Crate.png", "Shop-10-Parts.png", "Shop-16-Cancelled.png"}) {
        EXPECT_TRUE(std::filesystem::exists(artefacts / file)) << file;
    }
}

// A store that cannot start: the next scene's store tiles say "No connection" and take no tap.
TEST(ShopRoad, AStoreThatCannotStartLeavesEveryStoreTileClosed) {
    Tests::TempDataFolder data;
    PrepareSave();
    const auto artefacts = std::filesystem::current_path() / "artefacts";
    std::filesystem::create_directories(artefacts);
    const std::string tokenPack = Segment + "Token/Product:skyvora.tokens.small/BuyButton";
    std::ostringstream script;
    // The store is put offline before the wait for the menu, so that the menu's tiles are made
    // with it already off.
    script << "0 console StoreOffline\n"
           << "1 wait MainMenuManager/Footer/ShopButton\n"
           << "30 click MainMenuManager/Footer/ShopButton\n"
           << "31 wait " << Shop << "/CloseButton\n"
           << "40 click " << Tab << "Token\n"
           << "100 print " << tokenPack << "\n"
           << "101 print " << Segment << "StarterPack/Product:skyvora.pack.starter/BuyButton\n"
           << "102 click " << tokenPack << "\n"
           << "110 print " << Shop << "/LoadingPanel\n"
           << "111 shot " << (artefacts / "Shop-17-Offline.png").string() << "\n"
           << "120 quit\n";
    ASSERT_EQ(RunGame(data, script.str(), "offline.txt"), 0) << TextOf(data / "offline.txt.out");
    const std::string log = TextOf(data / "skyvora.log");
    // The paths must equal the printed ones exactly. The starter pack's button is read without its
    // tab being opened.
    for (const std::string& tile : {tokenPack, Segment + "StarterPack/Product:skyvora.pack.starter/BuyButton"}) {
        const auto printed = Printed(log, tile);
        ASSERT_EQ(printed.size(), 1u) << log;
        EXPECT_NE(printed[0].find("\"No connection\""), std::string::npos) << printed[0];
    }
    EXPECT_NE(Printed(log, std::string(Shop) + "/LoadingPanel").at(0).find("(hidden)"), std::string::npos)
        << "the closed button took no tap";
    // Tells a tap that was refused from one that reached the store and failed there, which logs
    // this text in the test above.
    EXPECT_EQ(log.find("Purchase Failed."), std::string::npos);
}

} // namespace
