#pragma once

namespace Source::Ui {

/// Registers the screens' data-asset types with the resource loader.
void RegisterUiTypes();

} // namespace Source::Ui
