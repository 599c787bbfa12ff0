#pragma once

#include <stdexcept>
#include <string>

namespace Source::Saves::Migrations {

/// Save data that cannot be brought to the running game's format.
class SaveMigrationException : public std::runtime_error {
public:
    explicit SaveMigrationException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Source::Saves::Migrations
