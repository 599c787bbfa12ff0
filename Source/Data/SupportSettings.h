#pragma once

#include "Engine/Data/DataAsset.h"

#include <string>

namespace Source::Data {

/// Where the player's mail goes (Content/Data/Services/Support.json): feedback, contact and error reports.
class SupportSettings : public Engine::DataAsset {
public:
    std::string supportAddress;

    void Read(const Engine::JsonReader& fields) override;
};

} // namespace Source::Data
