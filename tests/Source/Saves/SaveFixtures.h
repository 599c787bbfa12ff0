/*
 * Gives save tests a round trip through the disk and small in-memory objects to save and restore.
 * WriteAndRead lets a view store its chunks into a SaveFile and writes it, then ReadWrittenSave
 * opens the result with a second SaveFile, so what a test compares comes from disk and not from
 * the writer's memory. The fakes keep their state in plain members, which a test sets before a
 * save and checks after a restore.
 */
#pragma once

#include "Engine/Data/Nbt/NbtCompound.h"
#include "Source/Saves/Data/IAircraftLevelUp.h"
#include "Source/Saves/Data/ISaveData.h"
#include "Source/Saves/Data/ISaveableAircraft.h"
#include "Source/Saves/Data/ISaveableMap.h"
#include "Source/Saves/Model/SaveFile.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tests {

/// The chunks of the save file on disk, in file order, as a new SaveFile reads them.
struct WrittenSave {
    std::int32_t version = 0;
    std::vector<std::string> order;
    std::vector<std::shared_ptr<Engine::NbtCompound>> chunks;

    // Searches in file order and returns the first chunk with that name. The result is null when
    // none matches, which includes a file that did not open, so check it before use.
    std::shared_ptr<Engine::NbtCompound> Chunk(std::string_view id) const {
        for (const auto& chunk : chunks) {
            if (chunk->Name() == id) {
                return chunk;
            }
        }
        return nullptr;
    }
};

inline WrittenSave ReadWrittenSave() {
    Source::Saves::Model::SaveFile file(4);
    WrittenSave written;
    // A file that does not open gives version 0 and empty lists instead of an error.
    if (!file.Open()) {
        return written;
    }
    written.version = file.SaveVersionFromFile();
    for (const auto& pointer : file.FileIndex()) {
        // Both lists grow in the same pass, so order[i] names the chunk in chunks[i].
        written.order.emplace_back(pointer.DataId());
        written.chunks.push_back(file.Get(pointer.DataId(), true));
    }
    return written;
}

/// Stores `view` into a new save file of `version`, writes it and reads it back.
inline WrittenSave WriteAndRead(Source::Saves::Data::ISaveData& view, std::int32_t version = 4) {
    Source::Saves::Model::SaveFile file(version);
    view.StoreSaveData(file);
    file.Save();
    return ReadWrittenSave();
}

/// An aircraft definition as the save sees it.
class FakeAircraft final : public Source::Saves::Data::ISaveableAircraft {
public:
    FakeAircraft(std::int32_t aircraftId, std::string vehicleName, bool unlockedAtStart = false,
                 bool needsBlueprint = false)
        : id(aircraftId), name(std::move(vehicleName)), startUnlocked(unlockedAtStart),
          requireBlueprint(needsBlueprint) {}

    std::int32_t Id() const override { return id; }
    std::string_view DisplayName() const override { return name; }
    bool StartUnlocked() const override { return startUnlocked; }
    bool RequireBlueprint() const override { return requireBlueprint; }
    const std::shared_ptr<Source::Saves::Data::AircraftSaveStatus>& SavedState() const override { return state; }
    void SetSavedState(std::shared_ptr<Source::Saves::Data::AircraftSaveStatus> status) override {
        state = std::move(status);
    }

private:
    std::int32_t id;
    std::string name;
    bool startUnlocked;
    bool requireBlueprint;
    // Starts as a default status and not as null, because RecordingLevelUp writes through it even
    // when SetSavedState was never called.
    std::shared_ptr<Source::Saves::Data::AircraftSaveStatus> state =
        std::make_shared<Source::Saves::Data::AircraftSaveStatus>();
};

/// Records the level-ups asked for and, like the game mode, raises the level by one.
class RecordingLevelUp final : public Source::Saves::Data::IAircraftLevelUp {
public:
    void HandleAircraftLevelUp(Source::Saves::Data::ISaveableAircraft& aircraft, bool deductParts) override {
        calls.emplace_back(aircraft.Id(), deductParts);
        // Writes through the shared status, so every holder of the same pointer sees the new
        // level.
        aircraft.SavedState()->currentLevel += 1;
    }
    std::vector<std::pair<std::int32_t, bool>> calls;
};

/// A map whose route progress is one int "best".
class FakeMap final : public Source::Saves::Data::ISaveableMap {
public:
    explicit FakeMap(std::string id) : mapId(std::move(id)) {}
    std::string_view MapId() const override { return mapId; }
    void RestoreRouteProgress(const Engine::NbtCompound& saved) override { best = saved.GetInt("best"); }
    // Builds a new compound on each call, so a later change to best does not reach one already
    // stored.
    std::shared_ptr<Engine::NbtCompound> StoreRouteProgress() const override {
        auto routes = std::make_shared<Engine::NbtCompound>();
        routes->SetInt("best", best);
        return routes;
    }
    std::int32_t best = 0;

private:
    std::string mapId;
};

} // namespace Tests
