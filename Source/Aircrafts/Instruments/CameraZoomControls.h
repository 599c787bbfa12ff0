#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

#include <cstdint>

namespace Engine {
class Button;
class Camera;
class RectTransform;
class VirtualCamera;
} // namespace Engine

namespace Source::Aircrafts::Instruments {

/// The zoom buttons: each press widens or narrows the flight's follow camera by one step, a frame after the press.
class CameraZoomControls : public Instrument {
public:
    static constexpr float ZoomStep = 8;

    // Set by the cockpit template.
    ::Engine::Ref<::Engine::Button> zoomIn;
    ::Engine::Ref<::Engine::Button> zoomOut;
    int minZoom = 20;
    int maxZoom = 60;

    /// The camera's size when this cockpit was prepared; 0 until then.
    int DefaultZoom() const { return defaultZoom; }
    bool MaxZoomedIn() const;
    const ::Engine::Ref<::Engine::VirtualCamera>& CameraHandle() const { return cameraHandle; }

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void TransferData(InstrumentCluster& from) override;
    void DestroyInstrument() override;

    void OnZoomIn();
    void OnZoomOut();

private:
    void ZoomAfterAFrame(float change);

    ::Engine::Ref<::Engine::VirtualCamera> cameraHandle;
    int defaultZoom = 0;
    std::uint64_t zoomInListener = 0;
    std::uint64_t zoomOutListener = 0;
};

/// A cockpit panel shown only while the flight has the ground view: its camera draws the ground under the aircraft
/// into the panel's frame.
class GroundView : public Instrument {
public:
    // Set by the cockpit template.
    ::Engine::Ref<::Engine::Camera> groundCamera;
    /// Where on the screen the camera draws.
    ::Engine::Ref<::Engine::RectTransform> frame;

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void UpdateSettings() override;
    void OnLateFrame() override;

private:
    void Show(bool shown);
};

} // namespace Source::Aircrafts::Instruments
