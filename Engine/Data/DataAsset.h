#pragma once

#include "Engine/Core/Object.h"

#include <memory>
#include <string>

namespace Engine {

class JsonReader;

/// Authored data: a type registered with Resources, filled from a JSON file under the data folder.
/// The authored asset (Resources::Load) is shared by every scene; Clone makes a run-time copy whose changes
/// never reach the authored one. A type must be copyable to be cloned; fields that are shared_ptrs to other
/// assets are shared by the copy, not copied.
class DataAsset : public Object {
public:
    DataAsset() = default;

    /// Fills the fields from the asset's JSON object. An override reads its own fields after calling its
    /// base's Read. Throws DataError (JsonReader does) for a bad field.
    virtual void Read(const JsonReader& fields);

    /// A run-time copy of this asset as it is now (same name, a fresh identity). Throws EngineError for a type
    /// that was not registered with Resources.
    std::shared_ptr<DataAsset> Clone() const;
    template <class T>
    std::shared_ptr<T> Clone() const {
        return std::dynamic_pointer_cast<T>(Clone());
    }

    /// The registered type name ("OvrelConfiguration"); "" for an unregistered type.
    std::string GetAssetTypeName() const;

protected:
    DataAsset(const DataAsset&) = default;
};

} // namespace Engine
