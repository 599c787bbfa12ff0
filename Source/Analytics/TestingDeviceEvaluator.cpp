/*
 * Decides whether the running device is listed as a test device for its platform. Each check
 * starts by clearing the last result, picks the list for the platform and, on Android, queries the
 * advertising identifier, then looks that identifier up in the list. The steps share their state
 * through member fields, so they must run in the order IsTestingDevice calls them. A missing list
 * or identifier gives a plain false.
 */
#include "Source/Analytics/TestingDeviceEvaluator.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Device/AttributionService.h"
#include "Engine/Device/DevicePlatform.h"

#include <algorithm>

namespace Source::Analytics {

const Engine::AuthoredFields<TestingDeviceEvaluator>& TestingDeviceEvaluator::Fields() {
    static const Engine::AuthoredFields<TestingDeviceEvaluator> fields{
        Engine::Field("androidTestDevicesIds", &TestingDeviceEvaluator::androidTestDevicesIds),
        Engine::Field("iOSTestDevicesIds", &TestingDeviceEvaluator::iOSTestDevicesIds),
    };
    return fields;
}

void TestingDeviceEvaluator::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

bool TestingDeviceEvaluator::IsTestingDevice() {
    SetupAccordingToPlatform();
    if (isAndroidPlatform) {
        GetAndroidAdvertiserId();
    }
    return EvaluateCurrentDevice();
}

void TestingDeviceEvaluator::SetupAccordingToPlatform() {
    // Cleared first so that a repeated check cannot reuse the identifier or list of an earlier
    // one.
    currentDeviceID.reset();
    currentPlatformTestingDeviceIds.reset();
    isAndroidPlatform = false;
    const std::string& platform = Engine::DevicePlatform::Name();
    if (platform == "iOS") {
        currentPlatformTestingDeviceIds = iOSTestDevicesIds;
    } else if (Engine::DevicePlatform::IsAndroid()) {
        currentPlatformTestingDeviceIds = androidTestDevicesIds;
        isAndroidPlatform = true;
    } else {
        Engine::Log::Info("Running on a platform other than Android and iOS");
    }
}

void TestingDeviceEvaluator::GetAndroidAdvertiserId() {
    try {
        // When the query throws, the assignment never happens and the identifier stays empty from
        // the reset.
        currentDeviceID = Engine::AttributionService::AdvertisingId();
    } catch (const std::exception& error) {
        Engine::Log::Info(std::string("Reason = ") + error.what());
    }
    // The identifier stays out of the log: it names the player's device.
}

bool TestingDeviceEvaluator::EvaluateCurrentDevice() const {
    if (!currentPlatformTestingDeviceIds || !currentDeviceID) {
        Engine::Log::Info("Could not Evaluate the device, if platform is iOS, pls Allow Tracking first and test device "
                          "check will happen again");
        return false;
    }
    const auto& ids = *currentPlatformTestingDeviceIds;
    // The match is exact, so an entry "AB-1" does not match the identifier "ab-1".
    if (std::find(ids.begin(), ids.end(), *currentDeviceID) != ids.end()) {
        Engine::Log::Info("This is a testing device");
        return true;
    }
    return false;
}

} // namespace Source::Analytics
