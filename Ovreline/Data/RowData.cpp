/*
 * Fills a row from its JSON fields and answers text searches against a blob, either authored or
 * built from ToJson on the first search that needs it.
 */
#include "Ovreline/Data/RowData.h"

#include "Engine/Data/JsonReader.h"

#include <algorithm>
#include <cctype>

namespace Ovreline::Data {

void RowData::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.Read("id", id);
    fields.Read("machineName", machineName);
    fields.Read("searchBlob", searchBlob);
}

nlohmann::json RowData::ToJson() const {
    return {{"id", id}, {"machineName", machineName}};
}

bool RowData::Search(std::string_view substr) {
    // all_of holds for an empty range, so empty text matches before any blob is built.
    if (std::all_of(substr.begin(), substr.end(), [](unsigned char c) { return std::isspace(c) != 0; })) {
        return true;
    }
    if (searchBlob.empty()) {
        // ToJson is virtual, so fields added by a derived row become searchable too.
        searchBlob = ToJson().dump();
        std::transform(searchBlob.begin(), searchBlob.end(), searchBlob.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    return searchBlob.find(substr) != std::string::npos;
}

} // namespace Ovreline::Data
