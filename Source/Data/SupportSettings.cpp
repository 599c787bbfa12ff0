/*
 * Fills the settings from JSON through a table of fields, in which the support address is required
 * and the video link may be left out.
 */
#include "Source/Data/SupportSettings.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"

namespace Source::Data {

void SupportSettings::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    // Built on the first read and reused by later ones.
    static const Engine::AuthoredFields<SupportSettings> authored{
        Engine::Field("supportAddress", &SupportSettings::supportAddress, {.required = true}),
        Engine::Field("videoTutorialLink", &SupportSettings::videoTutorialLink),
    };
    authored.Read(fields, *this);
}

} // namespace Source::Data
