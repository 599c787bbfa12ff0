#pragma once

#include "Engine/Data/DataAsset.h"

#include <string>

namespace Source::Data {

/// Where the player's mail goes (Content/Data/Services/Support.json): feedback, contact and error reports; and the
/// pilot manual's video.
class SupportSettings : public Engine::DataAsset {
public:
    std::string supportAddress;
    std::string videoTutorialLink;

    void Read(const Engine::JsonReader& fields) override;
};

} // namespace Source::Data
