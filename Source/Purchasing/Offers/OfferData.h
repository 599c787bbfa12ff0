#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Data/DataAsset.h"
#include "Source/Purchasing/VornProduct.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Source::System {
class BaseGameMode;
}

namespace Source::Purchasing::Offers {

/// A special offer the starter-offer popup may show: a product, its draw weight and whether it still makes sense
/// to the player. The popup sets the game mode before it asks.
class OfferData : public Engine::DataAsset {
public:
    std::int32_t weight = 1;
    std::shared_ptr<VornProduct> product;

    /// "weight" (at least 1) and "product" (a product asset).
    void Read(const Engine::JsonReader& fields) override;

    std::int32_t Weight() const { return weight; }
    void SetGameMode(Engine::Ref<System::BaseGameMode> mode) { gameMode = std::move(mode); }

    virtual std::shared_ptr<VornProduct> Product() const { return product; }
    /// False without a game mode for every kind that asks it something.
    virtual bool CanShow() const { return true; }

protected:
    /// Whether Read insists on "product".
    virtual bool NeedsProduct() const { return true; }
    /// The game mode when it is still there.
    const System::BaseGameMode* GameMode() const;

private:
    Engine::Ref<System::BaseGameMode> gameMode;
};

/// Offered until double cash is owned.
class DoubleCashOfferData : public OfferData {
public:
    bool CanShow() const override;
};

/// Offered until instant repair is owned.
class InstantRepairOfferData : public OfferData {
public:
    bool CanShow() const override;
};

/// Offered until the shop's no-ads flag is set.
class NoAdsOfferData : public OfferData {
public:
    bool CanShow() const override;
};

/// Offered until the mega bundle is bought.
class MegaBundleOfferData : public OfferData {
public:
    bool CanShow() const override;
};

/// Offered while the running season has a gold pass the player does not hold.
class SeasonPassOfferData : public OfferData {
public:
    bool CanShow() const override;
};

/// One of several aircraft products, drawn anew at every read among those whose aircraft is still locked, so
/// `CanShow` and a later `Product` may name different aircraft.
class AircraftOfferData : public OfferData {
public:
    std::vector<std::shared_ptr<VornProduct>> aircraftOffers;

    /// The base's fields (its "product" is optional here) and "aircraftOffers" (product assets).
    void Read(const Engine::JsonReader& fields) override;

    std::shared_ptr<VornProduct> Product() const override;
    bool CanShow() const override { return Product() != nullptr; }

protected:
    bool NeedsProduct() const override { return false; }
};

} // namespace Source::Purchasing::Offers
