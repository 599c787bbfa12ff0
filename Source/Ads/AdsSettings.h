#pragma once

#include "Engine/Data/DataAsset.h"

#include <string>

namespace Source::Ads {

/// The ad service's settings (Content/Data/Services/Ads.json): the SDK key (86 letters and digits) and the
/// rewarded ad unit (16 hexadecimal digits). Kept out of the source; empty ones are taken by the local stand-in.
class AdsSettings : public Engine::DataAsset {
public:
    std::string sdkKey;
    std::string adUnitId;

    void Read(const Engine::JsonReader& fields) override;
};

} // namespace Source::Ads
