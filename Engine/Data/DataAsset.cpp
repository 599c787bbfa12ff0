/*
 * Clones and names assets through the type entries Resources holds, looked up by the object's
 * run-time type, so a derived asset is handled as itself even through a DataAsset reference.
 */
#include "Engine/Data/DataAsset.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Resources.h"

#include <fmt/format.h>

namespace Engine {

void DataAsset::Read(const JsonReader& fields) {
    (void)fields;
}

std::shared_ptr<DataAsset> DataAsset::Clone() const {
    const Resources::TypeEntry* entry = Resources::FindType(typeid(*this));
    if (entry == nullptr || !entry->copy) {
        throw EngineError(fmt::format("cannot clone data asset '{}': its type {} is not registered with "
                                      "Resources::RegisterType (or is not copyable)",
                                      GetName(), GetTypeName()));
    }
    // The copy goes through the entry's function because this base class cannot construct the
    // derived type itself.
    return entry->copy(*this);
}

std::string DataAsset::GetAssetTypeName() const {
    const Resources::TypeEntry* entry = Resources::FindType(typeid(*this));
    return entry != nullptr ? entry->name : std::string();
}

} // namespace Engine
