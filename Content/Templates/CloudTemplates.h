#pragma once

#include <array>

namespace Content::Templates {

/// The cloud templates the "CloudMaker" template places, narrowest first.
inline constexpr std::array<const char*, 4> CloudTemplates{"CloudSmall", "CloudMedium", "CloudLarge", "CloudBank"};

/// Registers the cloud drawings, the cloud templates and the "CloudMaker" template that holds them.
void RegisterCloudTemplates();

} // namespace Content::Templates
