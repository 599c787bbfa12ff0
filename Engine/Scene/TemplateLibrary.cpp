/*
 * Keeps templates in one process-wide list with at most one entry per name, and resolves names
 * found in JSON data to copies of them. Register fills the list, and Read looks names up through
 * Find. The pointer Find returns points into that list, so a later Register can leave it dangling.
 */
#include "Engine/Scene/TemplateLibrary.h"

#include "Engine/Data/JsonReader.h"

#include <string>
#include <vector>

namespace Engine {

namespace {

std::vector<Template>& Registered() {
    static std::vector<Template> templates;
    return templates;
}

} // namespace

void TemplateLibrary::Register(Template source) {
    auto& templates = Registered();
    std::erase_if(templates, [&](const Template& t) { return t.GetName() == source.GetName(); });
    templates.push_back(std::move(source));
}

const Template* TemplateLibrary::Find(std::string_view name) {
    for (const auto& source : Registered()) {
        if (source.GetName() == name) {
            return &source;
        }
    }
    return nullptr;
}

void TemplateLibrary::Read(const JsonReader& fields, std::string_view key, Template& out) {
    if (!fields.Has(key)) {
        return;
    }
    if (fields.GetJson().at(std::string(key)).is_null()) {
        out = {};
        return;
    }
    std::string name;
    fields.Read(key, name);
    if (name.empty()) {
        out = {};
        return;
    }
    const Template* found = Find(name);
    if (found == nullptr) {
        // Fail must not return here, because the null pointer would be dereferenced just below.
        fields.Fail(fields.GetPath().empty() ? std::string(key) : fields.GetPath() + "." + std::string(key),
                    "no template named \"" + name + "\" is registered");
    }
    out = *found;
}

} // namespace Engine
