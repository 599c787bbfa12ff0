#pragma once

#include "Engine/Data/DataAsset.h"
#include "Engine/Data/JsonReader.h"
#include "Ovreline/Core/Exceptions/ArgumentOutOfRangeException.h"
#include "Ovreline/Data/RowData.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Ovreline::Data {

/// A read-only table's view for code that does not know its row type.
class IDataTable {
public:
    virtual ~IDataTable() = default;
    virtual std::vector<std::shared_ptr<RowData>> GetRows() const = 0;
    virtual std::shared_ptr<RowData> GetRow(int index) const = 0;
};

/// An authored table of rows of one type, read from its JSON file ("rows": [ {fields of T}, ... ]).
template <class T>
class DataTable : public Engine::DataAsset, public IDataTable {
    static_assert(std::is_base_of_v<RowData, T>, "a data table's rows derive from RowData");

public:
    DataTable() = default;

    void Read(const Engine::JsonReader& fields) override {
        DataAsset::Read(fields);
        if (fields.Has("rows")) {
            std::vector<std::shared_ptr<T>> read;
            fields.ReadObjects("rows", [&read](const Engine::JsonReader& row, std::size_t) {
                auto item = Engine::Object::Create<T>();
                item->Read(row);
                read.push_back(std::move(item));
            });
            rows = std::move(read);
        }
        fields.Read("autoIncrementIndex", autoIncrementIndex);
    }

    std::vector<std::shared_ptr<RowData>> GetRows() const override { return {rows.begin(), rows.end()}; }
    std::vector<std::shared_ptr<T>> GetRowsTyped() const { return rows; }
    std::shared_ptr<RowData> GetRow(int index) const override { return GetRowTyped(index); }
    std::shared_ptr<T> GetRowTyped(int index) const {
        if (index < 0 || index >= static_cast<int>(rows.size())) {
            throw Core::Exceptions::ArgumentOutOfRangeException(
                "index", index,
                "row " + std::to_string(index) + " is outside the table's " + std::to_string(rows.size()) + " rows");
        }
        return rows[static_cast<std::size_t>(index)];
    }
    int AutoIncrementIndex() const { return autoIncrementIndex; }

protected:
    DataTable(const DataTable&) = default;

private:
    /// A table authored without rows has none, and the next id 1.
    std::vector<std::shared_ptr<T>> rows;
    int autoIncrementIndex = 1;
};

} // namespace Ovreline::Data
