#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Ovreline::Core::Exceptions {

/// An argument outside the values a framework call supports; carries the parameter's name and the value given.
class ArgumentOutOfRangeException : public std::out_of_range {
public:
    ArgumentOutOfRangeException(std::string parameter, std::int64_t value, const std::string& message)
        : std::out_of_range(message), paramName(std::move(parameter)), actualValue(value) {}

    const std::string& ParamName() const { return paramName; }
    std::int64_t ActualValue() const { return actualValue; }

private:
    std::string paramName;
    std::int64_t actualValue;
};

} // namespace Ovreline::Core::Exceptions
