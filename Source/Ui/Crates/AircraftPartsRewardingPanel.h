#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Crates/DrawDetails.h"
#include "Source/Ui/ModalWindow.h"

namespace Source::Ui::Crates {

class DrawDetailsUi;
class PartsAssignmentToAircraftCraftUi;

/// The modal that shows a bought parts package as one draw. The purchase has added the parts already: the
/// progress card counts up to what the aircraft owns now.
class AircraftPartsRewardingPanel : public ModalWindow {
public:
    Engine::Ref<PartsAssignmentToAircraftCraftUi> partsAssignmentToAircraftCraftUi;
    Engine::Ref<DrawDetailsUi> drawDetailsUi;

    /// Shows the draw; changes nothing.
    void Setup(const Source::Crates::DrawDetails& drawDetails);
    void Close();

    using ModalWindow::Setup;
};

} // namespace Source::Ui::Crates
