#pragma once

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"

#include <optional>
#include <string>
#include <vector>

namespace Source::Analytics {

/// Recognises the developers' test devices by their advertising identifier, per platform. The identifier itself is
/// never logged: only whether the device is a test device.
class TestingDeviceEvaluator : public Engine::DataAsset {
public:
    // Authored (Fields() lists the keys); empty by default.
    std::vector<std::string> androidTestDevicesIds;
    std::vector<std::string> iOSTestDevicesIds;

    static const Engine::AuthoredFields<TestingDeviceEvaluator>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    /// The running platform's list holds the device's advertising identifier, exactly.
    bool IsTestingDevice();

private:
    void SetupAccordingToPlatform();
    /// An identifier query that throws leaves none: the device is then no test device.
    void GetAndroidAdvertiserId();
    bool EvaluateCurrentDevice() const;

    std::optional<std::vector<std::string>> currentPlatformTestingDeviceIds;
    bool isAndroidPlatform = false;
    std::optional<std::string> currentDeviceID;
};

} // namespace Source::Analytics
