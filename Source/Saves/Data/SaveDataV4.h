#pragma once

#include "Source/Saves/Data/SaveDataV3.h"

namespace Source::Saves::Data {

/// The view of save format 4, the current one: the chunks of format 3; only the shop's and the season pass's
/// own compounds are laid out differently, by their owners.
class SaveDataV4 final : public SaveDataV3 {
public:
    using SaveDataV3::SaveDataV3;

    std::int32_t Version() const override { return 4; }
    std::string_view TypeName() const override { return "SaveDataV4"; }
};

} // namespace Source::Saves::Data
