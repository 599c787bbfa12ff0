#pragma once

#include "Engine/Data/DataAsset.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Ovreline::Data {

/// One authored row of a data table: an id, a stable machine name and the row's JSON text kept for searching.
class RowData : public Engine::DataAsset {
public:
    int id = 0;
    std::string machineName;
    /// The row as JSON text; empty until first searched when the data gave none.
    std::string searchBlob;

    void Read(const Engine::JsonReader& fields) override;

    /// The row's fields as JSON: a derived row adds its own after its base's.
    virtual nlohmann::json ToJson() const;

    /// True for an empty or blank text; else whether the blob holds `substr` as typed (the blob is lower-cased
    /// when it is made here, so a word in capitals misses it; an authored blob keeps its case).
    bool Search(std::string_view substr);
};

} // namespace Ovreline::Data
