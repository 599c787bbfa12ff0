/*
 * Checks how a data table reads rows from JSON, hands them out by position and matches them
 * against search text. CargoTable holds rows with one column of their own, and TableFrom fills it
 * from a JSON literal, so that the tests exercise reading together with lookup.
 */
#include "Ovreline/Data/DataTable.h"

#include "Engine/Data/JsonReader.h"

#include <gtest/gtest.h>

namespace {

using Ovreline::Data::DataTable;
using Ovreline::Data::RowData;

class CargoRow : public RowData {
public:
    std::string label;
    // The base reads the shared columns and this adds its own. Read and ToJson have to use the
    // same key, or a written row would not read back.
    void Read(const Engine::JsonReader& fields) override {
        RowData::Read(fields);
        fields.Read("label", label);
    }
    nlohmann::json ToJson() const override {
        auto json = RowData::ToJson();
        json["label"] = label;
        return json;
    }
};
class CargoTable : public DataTable<CargoRow> {};

std::shared_ptr<CargoTable> TableFrom(const nlohmann::json& json) {
    auto table = Engine::Object::Create<CargoTable>();
    table->Read(Engine::JsonReader(json, "Cargo.json"));
    return table;
}

TEST(DataTable, ATableWithoutRowsStartsEmptyAtIdOneAndAuthoredRowsKeepTheirCounter) {
    auto empty = TableFrom(nlohmann::json::object());
    EXPECT_TRUE(empty->GetRows().empty());
    EXPECT_EQ(empty->AutoIncrementIndex(), 1);

    // In nlohmann::json a braced list becomes an object when each of its elements is a pair
    // starting with a string, and an array otherwise; the nesting of braces here depends on that.
    auto table = TableFrom({{"rows",
                             {{{"id", 1}, {"machineName", "mail"}, {"label", "Mail Bags"}},
                              {{"id", 2}, {"machineName", "fruit"}, {"label", "Fruit"}}}},
                            {"autoIncrementIndex", 3}});
    ASSERT_EQ(table->GetRows().size(), 2u);
    EXPECT_EQ(table->AutoIncrementIndex(), 3);
    // Rows are fetched by position counted from 0, not by id: position 1 holds the row with id 2.
    EXPECT_EQ(table->GetRowTyped(1)->label, "Fruit");

    // A copy of the rows is the caller's own.
    auto rows = table->GetRows();
    rows.clear();
    EXPECT_EQ(table->GetRows().size(), 2u);

    EXPECT_THROW(table->GetRow(2), Ovreline::Core::Exceptions::ArgumentOutOfRangeException);
    EXPECT_THROW(table->GetRow(-1), Ovreline::Core::Exceptions::ArgumentOutOfRangeException);
}

TEST(DataTable, SearchMatchesBlanksAlwaysAndOtherwiseTheBlobAsTyped) {
    auto table = TableFrom({{"rows",
                             {{{"id", 1}, {"machineName", "mail"}, {"label", "Mail Bags"}},
                              {{"id", 2}, {"machineName", "post"}, {"searchBlob", "{\"label\":\"Post Office\"}"}}}}});
    auto made = table->GetRowTyped(0);
    auto authored = table->GetRowTyped(1);

    for (const char* blank : {"", "   ", "\t"}) {
        EXPECT_TRUE(made->Search(blank)) << '"' << blank << '"';
    }
    // This has to stay ahead of the search for "bags", which does need a blob.
    EXPECT_TRUE(made->searchBlob.empty()) << "a blank search builds no blob";

    EXPECT_TRUE(made->Search("bags"));
    EXPECT_FALSE(made->Search("Bags")) << "the made blob is lower case; the text searched is not";
    EXPECT_TRUE(authored->Search("Post"));
    EXPECT_FALSE(authored->Search("post office")) << "an authored blob keeps its case";
}

} // namespace
