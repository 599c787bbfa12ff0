#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"
#include "Source/Data/Changelog.h"
#include "Source/Ui/ModalWindow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Source::Ui::MainMenu {

/// Every version's changes, newest first, written once per scene.
class ChangeLogsPanel : public ModalWindow {
public:
    std::shared_ptr<Data::Changelog> changelogSource;
    Engine::Ref<Engine::Label> changelogField;
    Engine::Ref<Engine::Button> closeChangeLogPanel;

    /// A bold "VORN v" line with the version, the change list, then an empty line, per entry, newest first.
    static std::string Text(const Data::Changelog& changelog);

    void BeginPlay() override;
    void OnCloseChangeLogButtonClick();

protected:
    void OnDestroyed() override;

private:
    std::uint64_t closeListener = 0;
};

} // namespace Source::Ui::MainMenu
