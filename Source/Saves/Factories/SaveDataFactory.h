#pragma once

#include "Source/Saves/Data/SaveDataV1.h"
#include "Source/Saves/Data/SaveDataV2.h"
#include "Source/Saves/Data/SaveDataV3.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Factories/ISaveDataFactory.h"

namespace Source::Saves::Factories {

/// The factory of a view class that is made fresh by its plain constructor and read by its file constructor.
template <class View>
class SaveDataFactory final : public ISaveDataFactory {
public:
    std::shared_ptr<Source::Saves::Data::ISaveData> Get(Source::Saves::Model::SaveFile& saveFile) override {
        return std::make_shared<View>(saveFile);
    }
    std::shared_ptr<Source::Saves::Data::ISaveData> Get() override { return std::make_shared<View>(); }
};

using SaveDataV1Factory = SaveDataFactory<Source::Saves::Data::SaveDataV1>;
using SaveDataV2Factory = SaveDataFactory<Source::Saves::Data::SaveDataV2>;
using SaveDataV3Factory = SaveDataFactory<Source::Saves::Data::SaveDataV3>;
using SaveDataV4Factory = SaveDataFactory<Source::Saves::Data::SaveDataV4>;

} // namespace Source::Saves::Factories
