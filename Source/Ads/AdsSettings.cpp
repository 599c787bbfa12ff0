/*
 * Fills the ad settings from JSON through a field table built once, on first use; both fields are
 * required, and the base asset reads first.
 */
#include "Source/Ads/AdsSettings.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"

namespace Source::Ads {

void AdsSettings::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    static const Engine::AuthoredFields<AdsSettings> authored{
        Engine::Field("sdkKey", &AdsSettings::sdkKey, {.required = true}),
        Engine::Field("adUnitId", &AdsSettings::adUnitId, {.required = true}),
    };
    authored.Read(fields, *this);
}

} // namespace Source::Ads
