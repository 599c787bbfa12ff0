/*
 * Backs the version-0 save view, which wraps one in-memory record. Of the members defined here
 * only the constructor and the two accessors of the last daily mission's date do work; the date is
 * converted between the record's binary form and DateTime. The rest end in one of two helpers that
 * throw std::logic_error before touching an argument or the record.
 */
#include "Source/Saves/Data/LegacySaveData.h"

#include <stdexcept>

namespace Source::Saves::Data {

using Engine::DateTime;
using Engine::NbtCompound;

namespace {

// Marked [[noreturn]] so that members with a return value can use it as their whole body, with no
// dummy value to return.
[[noreturn]] void NotInTheRecord() {
    throw std::logic_error("not implemented");
}

// Throws the same type as NotInTheRecord, so a handler can tell the two cases apart only by the
// message.
[[noreturn]] void NeverCalled() {
    throw std::logic_error("This should not be called and it shouldn't need to either.");
}

} // namespace

// The record is taken by value and moved in, so the setters change this view's own record and not
// the caller's.
LegacySaveData::LegacySaveData(Source::Saves::Legacy::LegacySaveRecord legacy, bool firstTime)
    : record(std::move(legacy)), isFirstTimePlayer(firstTime) {}

// Decoded on each call. The setter must keep using ToBinary, the counterpart of FromBinary, or a
// stored date would not read back as the same date.
DateTime LegacySaveData::DateOfLastDailyMission() const {
    return DateTime::FromBinary(record.dateOfLastDailyMission);
}
void LegacySaveData::SetDateOfLastDailyMission(DateTime value) {
    record.dateOfLastDailyMission = value.ToBinary();
}

std::vector<std::string> LegacySaveData::CurrentAircraftPackages() const {
    NotInTheRecord();
}
void LegacySaveData::SetCurrentAircraftPackages(const std::vector<std::string>&) {
    NotInTheRecord();
}
std::vector<bool> LegacySaveData::AircraftPackagesBought() const {
    NotInTheRecord();
}
void LegacySaveData::SetAircraftPackagesBought(const std::vector<bool>&) {
    NotInTheRecord();
}
DateTime LegacySaveData::DateOfLastAircraftPackageGeneration() const {
    NotInTheRecord();
}
void LegacySaveData::SetDateOfLastAircraftPackageGeneration(DateTime) {
    NotInTheRecord();
}
DateTime LegacySaveData::DateOfFreeCrateGeneration() const {
    NotInTheRecord();
}
void LegacySaveData::SetDateOfFreeCrateGeneration(DateTime) {
    NotInTheRecord();
}
bool LegacySaveData::IsFreeCrateClaimed() const {
    NotInTheRecord();
}
void LegacySaveData::SetIsFreeCrateClaimed(bool) {
    NotInTheRecord();
}
std::int32_t LegacySaveData::AvailableFreeCrates() const {
    NotInTheRecord();
}
void LegacySaveData::SetAvailableFreeCrates(std::int32_t) {
    NotInTheRecord();
}
std::vector<std::string> LegacySaveData::CompletedTutorials() const {
    NotInTheRecord();
}
void LegacySaveData::SetCompletedTutorials(const std::vector<std::string>&) {
    NotInTheRecord();
}
std::shared_ptr<NbtCompound> LegacySaveData::DailyTaskData() const {
    NotInTheRecord();
}
void LegacySaveData::SetDailyTaskData(std::shared_ptr<NbtCompound>) {
    NotInTheRecord();
}
std::shared_ptr<NbtCompound> LegacySaveData::SeasonPassData() const {
    NotInTheRecord();
}
void LegacySaveData::SetSeasonPassData(std::shared_ptr<NbtCompound>) {
    NotInTheRecord();
}
std::shared_ptr<NbtCompound> LegacySaveData::ShopData() const {
    NotInTheRecord();
}
void LegacySaveData::SetShopData(std::shared_ptr<NbtCompound>) {
    NotInTheRecord();
}
std::shared_ptr<NbtCompound> LegacySaveData::QuestsData() const {
    NotInTheRecord();
}
void LegacySaveData::SetQuestsData(std::shared_ptr<NbtCompound>) {
    NotInTheRecord();
}
void LegacySaveData::RestoreSavedMapStatus(ISaveableMap&) {
    NotInTheRecord();
}
void LegacySaveData::SaveMapStatus(ISaveableMap&) {
    NotInTheRecord();
}
void LegacySaveData::SaveCurrency(Source::Tools::CurrencyType, std::int32_t) {
    NotInTheRecord();
}
std::int32_t LegacySaveData::GetCurrency(Source::Tools::CurrencyType) const {
    NotInTheRecord();
}
void LegacySaveData::RestoreSavedAircraftStatus(ISaveableAircraft&, IAircraftLevelUp&) {
    NeverCalled();
}
void LegacySaveData::SaveAircraftStatus(ISaveableAircraft&) {
    NeverCalled();
}
// Nothing is added to the save file before the throw. The values leave this view through its
// getters or Record().
void LegacySaveData::StoreSaveData(Source::Saves::Model::SaveFile&) {
    NeverCalled();
}

} // namespace Source::Saves::Data
