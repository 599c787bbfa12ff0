/*
 * Registers builders that assemble the base game mode and the objects it depends on: reward
 * flyers, sounds, ads and attribution. Each builder adds one component to a root object and fills
 * its fields from the sound library, the resources or other templates. The base mode's builder
 * looks up the flyer manager and the three services by name, so it relies on those registrations
 * being in place when it runs. SetServiceTemplates is shared with other modes' builders, which
 * call it on their own mode.
 */
#include "Content/Templates/GameModeTemplates.h"

#include "Content/Templates/Ui/RewardFlyerTemplates.h"
#include "Engine/Audio/SoundLibrary.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Ads/AdsManager.h"
#include "Source/Analytics/AttributionService.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Data/MapManager.h"
#include "Source/System/AudioManager.h"
#include "Source/System/BaseGameMode.h"
#include "Source/Ui/Flyers/FlyerManager.h"

namespace Content::Templates {

namespace {

// The sounds are looked up by name, and these names differ from the fields in places: gameFailed
// takes "Failure" and receiveGift takes "GiftReceived".
void BuildAudioManager(Engine::SceneObject& root) {
    using Engine::SoundLibrary;
    auto audio = root.AddComponent<Source::System::AudioManager>();
    audio->uiClick = SoundLibrary::Get("Click");
    audio->purchaseSuccess = SoundLibrary::Get("PurchaseSuccess");
    audio->purchaseFailed = SoundLibrary::Get("PurchaseFailed");
    audio->gameSuccess = SoundLibrary::Get("Success");
    audio->gameFailed = SoundLibrary::Get("Failure");
    audio->receiveGift = SoundLibrary::Get("GiftReceived");
}

} // namespace

// Each lookup result is dereferenced without a null check, so all three names must be in the
// library before a mode is built.
void SetServiceTemplates(Source::System::BaseGameMode& mode) {
    mode.audioManagerTemplate = *Engine::TemplateLibrary::Find(AudioManagerTemplate);
    mode.adsManager = *Engine::TemplateLibrary::Find(AdsManagerTemplate);
    mode.attributionServiceTemplate = *Engine::TemplateLibrary::Find(AttributionServiceTemplate);
}

// The reward flyers come first because the flyer manager's builder dereferences their template.
void RegisterGameModeTemplates() {
    Ui::RegisterRewardFlyerTemplates();
    Engine::TemplateLibrary::Register(Engine::Template(FlyerManagerTemplate, [](Engine::SceneObject& root) {
        root.AddComponent<Source::Ui::Flyers::FlyerManager>()->rewardCollectionFlyerTemplate =
            Ovreline::Core::ActorTemplate<Source::Ui::Flyers::RewardCollectionFlyer>(
                *Engine::TemplateLibrary::Find(Ui::RewardCollectionFlyerTemplate));
    }));
    Engine::TemplateLibrary::Register(Engine::Template(AudioManagerTemplate, BuildAudioManager));
    Engine::TemplateLibrary::Register(Engine::Template(AdsManagerTemplate, [](Engine::SceneObject& root) {
        root.AddComponent<Source::Ads::AdsManager>()->settings =
            Engine::Resources::Load<Source::Ads::AdsSettings>("Services/Ads");
    }));
    Engine::TemplateLibrary::Register(Engine::Template(AttributionServiceTemplate, [](Engine::SceneObject& root) {
        root.AddComponent<Source::Analytics::AttributionService>()->testingDeviceEvaluator =
            Engine::Resources::Load<Source::Analytics::TestingDeviceEvaluator>("Services/TestingDevices");
    }));
    Engine::TemplateLibrary::Register(Engine::Template(BaseGameModeTemplate, [](Engine::SceneObject& root) {
        auto mode = root.AddComponent<Source::System::BaseGameMode>();
        mode->flyerManager = Ovreline::Core::ActorTemplate<Source::Ui::Flyers::FlyerManager>(
            *Engine::TemplateLibrary::Find(FlyerManagerTemplate));
        mode->aircraftData = Engine::Resources::Load<Source::Data::AircraftLibrary>("AircraftLibrary");
        mode->mapManager = Engine::Resources::Load<Source::Data::MapManager>("MapManager");
        SetServiceTemplates(*mode);
    }));
}

} // namespace Content::Templates
