#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Data/SupportSettings.h"
#include "Source/Saves/Events/LoadingSaveFailedEvent.h"
#include "Source/Saves/Events/SavingSaveFailedEvent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Source::Ui {

/// Tells the player that the save could not be read or written, and why, and offers a prefilled error report by
/// mail. Subscribed from its creation, so it hears the load that its own scene's game mode makes at begin-play.
/// Made inside a game mode's template it stays outside the world and starts hidden, as its begin-play would
/// leave it without a failure.
class SaveLoadErrorPanel : public Ovreline::Core::Actor {
public:
    Engine::Ref<Engine::Label> errorDescription;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> sendEmailButton;
    /// Where the report goes.
    std::shared_ptr<const Data::SupportSettings> support;

    /// The report of the last failure, the mail's body after its first line; empty before one.
    const std::string& LoadException() const { return loadException; }
    /// "Please DON'T REMOVE:" on its own line, then the report.
    std::string MailBody() const;

    /// Shown exactly when a failure is recorded.
    void BeginPlay() override;
    void OnCloseButtonClick();
    void OnSendEmailButtonClick();
    void OnLoadFailed(const Saves::Events::LoadingSaveFailedEvent& hook);
    void OnSaveFailed(const Saves::Events::SavingSaveFailedEvent& hook);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    struct Texts;
    void ShowFailure(const Saves::Events::SaveFailure& failure, const Texts& texts);

    std::string loadException;
    std::uint64_t closeListener = 0;
    std::uint64_t mailListener = 0;
    bool subscribed = false;
};

} // namespace Source::Ui
