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
    /// Row editing belongs to authoring; in the running game these change nothing.
    virtual void AddRow() = 0;
    virtual void RemoveRow(int index) = 0;
    virtual void RemoveRow(const RowData& row) = 0;
    virtual void Reset() = 0;
    virtual std::vector<std::shared_ptr<RowData>> GetRows() const = 0;
    virtual std::shared_ptr<RowData> GetRow(int index) const = 0;
};

/// An authored table of rows of one type, read from its JSON file ("rows": [ {fields of T}, ... ]).
template <class T>
class DataTable : public Engine::DataAsset, public IDataTable {
    static_assert(std::is_base_of_v<RowData, T>, "a data table's rows derive from RowData");

public:
    DataTable() { Reset(); }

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
        Reset();
    }

    void AddRow() override {}
    void RemoveRow(int) override {}
    void RemoveRow(const RowData&) override {}
    /// Gives a table without a row list an empty one and the next id 1; rows that exist are kept.
    void Reset() override {
        if (!rows) {
            rows.emplace();
            autoIncrementIndex = 1;
        }
    }

    std::vector<std::shared_ptr<RowData>> GetRows() const override { return {rows->begin(), rows->end()}; }
    std::vector<std::shared_ptr<T>> GetRowsTyped() const { return *rows; }
    std::shared_ptr<RowData> GetRow(int index) const override { return GetRowTyped(index); }
    std::shared_ptr<T> GetRowTyped(int index) const {
        if (index < 0 || index >= static_cast<int>(rows->size())) {
            throw Core::Exceptions::ArgumentOutOfRangeException(
                "index", index,
                "row " + std::to_string(index) + " is outside the table's " + std::to_string(rows->size()) + " rows");
        }
        return (*rows)[static_cast<std::size_t>(index)];
    }
    int AutoIncrementIndex() const { return autoIncrementIndex; }

protected:
    DataTable(const DataTable&) = default;

private:
    std::optional<std::vector<std::shared_ptr<T>>> rows;
    int autoIncrementIndex = 0;
};

} // namespace Ovreline::Data
