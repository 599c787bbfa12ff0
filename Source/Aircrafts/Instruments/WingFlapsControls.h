#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/VectorSprite.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

#include <array>
#include <memory>

namespace Engine {
class Image;
class Slider;
} // namespace Engine

namespace Source::Aircrafts::Instruments {

/// The flap lever (retracted at the top, full flaps at the bottom) with two rows of stage lights: the stage asked
/// for and the stage the flaps have reached.
class WingFlapsControls : public Instrument {
public:
    ::Engine::Ref<::Engine::Slider> slider;
    std::shared_ptr<const ::Engine::VectorSprite> stageActiveSprite;
    std::shared_ptr<const ::Engine::VectorSprite> stageInactiveSprite;
    std::array<::Engine::Ref<::Engine::Image>, 4> stage;
    std::array<::Engine::Ref<::Engine::Image>, 4> targetStage;

    /// The lever's stage.
    int CurrentValue() const;
    int LastFlapStage() const { return lastFlapStage; }
    void OnFlapsSliderChanged(float newVal);
    void SetTargetStageLight(int stageNumber, bool withSound);
    void SetCurrentFlapStageLight(int stageNumber);

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void TransferData(InstrumentCluster& from) override;
    void Enable() override;
    void Disable() override;
    void OnFrame() override;

private:
    void Light(std::array<::Engine::Ref<::Engine::Image>, 4>& row, int stageNumber);

    int lastFlapStage = -1;
};

} // namespace Source::Aircrafts::Instruments
