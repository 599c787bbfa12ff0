#pragma once

#include "Engine/Scene/Template.h"

#include <string_view>

namespace Engine {

class JsonReader;

/// Templates by name, so data assets can name the templates they spawn. Registrations are process-wide, like
/// scene registrations: content registers its templates once at start-up, before data assets are loaded.
class TemplateLibrary {
public:
    /// Registers (or replaces) a template under its name.
    static void Register(Template source);
    /// The registered template of that name; nullptr when none.
    static const Template* Find(std::string_view name);
    /// A data-asset field naming a template: a missing field keeps `out`, "" or null gives the missing template,
    /// and a name nobody registered is a DataError naming the field.
    static void Read(const JsonReader& fields, std::string_view key, Template& out);
};

} // namespace Engine
