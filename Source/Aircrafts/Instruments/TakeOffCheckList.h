#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

#include <memory>

namespace Engine {
class Image;
class SceneObject;
class Toggle;
class VectorSprite;
} // namespace Engine
namespace Source::Aircrafts::Events {
class EngineOnEvent;
}
namespace Source::Aircrafts::Tracking::Events {
class TakeOffEvent;
}

namespace Source::Aircrafts::Instruments {

class Throttle;
class Yoke;

/// Four things to do before take-off, each ticked off once done and never cleared: engine on, flaps set, full
/// throttle, the yoke pulled at take-off speed. Gone for good once the aircraft has taken off; the tutorial,
/// which guides the player itself, has none.
class TakeOffCheckList : public Instrument {
public:
    // Set by the cockpit template.
    ::Engine::Ref<::Engine::Image> checklistImage;
    std::shared_ptr<const ::Engine::VectorSprite> checklistActiveSprite;
    std::shared_ptr<const ::Engine::VectorSprite> checklistInactiveSprite;
    ::Engine::Ref<::Engine::SceneObject> checklistTaskTogglesHolder;
    ::Engine::Ref<::Engine::Toggle> engineOnToggle;
    ::Engine::Ref<::Engine::Toggle> flapsToggle;
    ::Engine::Ref<::Engine::Toggle> throttleToggle;
    ::Engine::Ref<::Engine::Toggle> yokeToggle;
    int appropriateYokePullValue = 1;
    int appropriateFlapValue = 1;
    /// m/s; 0 takes the aircraft's wing-lift minimum speed at preparation.
    float appropriateTakeOffSpeed = 0;

    TakeOffCheckList();

    bool ChecklistContainerActive() const { return checklistContainerActive; }
    bool ChecklistActive() const { return checklistActive; }

    void BeginPlay() override;
    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void TransferData(InstrumentCluster& from) override;
    void DestroyInstrument() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    void OnChecklistButtonClick();
    void OnEngineTurnOnTriggers(const Events::EngineOnEvent& event);
    void OnPlaneTakeOff(const Tracking::Events::TakeOffEvent& event);

private:
    void CheckForGameMode();
    void SetupChecklist();
    void RegisterEvents();
    void UnregisterEvents();
    void ResetToggles();
    void SetCheckListActive(bool isActive);

    ::Engine::Ref<Yoke> yoke;
    ::Engine::Ref<Throttle> throttle;
    bool checklistContainerActive = false;
    bool checklistActive = false;
    bool subscribed = false;
};

} // namespace Source::Aircrafts::Instruments
