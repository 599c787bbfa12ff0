#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/VectorSprite.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Slider.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Season/SeasonData.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/MainMenu/SeasonPassReward.h"

#include <cstdint>
#include <memory>

namespace Source::Ui::MainMenu {

/// One level row of the season track: its points, a bar from the previous level's points to its own, a mark lit
/// once reached, and the free and gold slots. A claim grants through the season with its reward popup.
class SeasonPassRewardSegment : public Ovreline::Core::Actor {
public:
    Engine::Ref<SeasonPassReward> freeReward, goldenReward;
    Engine::Ref<Engine::Slider> progressSlider;
    Engine::Ref<Engine::Label> progressText;
    Engine::Ref<Engine::Image> pointImage;
    std::shared_ptr<const Engine::VectorSprite> enabledPointSprite, disabledPointSprite;
    /// The part of the first row's bar already filled at 0 points.
    float sliderBenchmark = 0.2f;

    void BeginPlay() override;
    void Setup(std::shared_ptr<Season::SeasonData> seasonData, int levelIdx, float previousRequiredPoints,
               float currentPoints);
    /// The slots from the season's last known total, the bar and mark from `currentPoints`.
    void UpdateDisplay(float currentPoints);
    void UpdateProgressDisplay(float currentPoints);
    /// 0 before the previous level's points, 1 once past `required`, the share between them otherwise; the first
    /// row starts at `sliderBenchmark`.
    float GetSliderValue(float required, float current) const;
    /// The points lie past the previous level's and up to this one's.
    bool IsInProgress(float currentPoints) const;
    float PrevRequiredPoints() const { return prevRequiredPoints; }
    const Season::Level* LevelShown() const;

protected:
    void OnDestroyed() override;

private:
    void RewardClaim(SeasonPassReward& slot, const Season::SeasonRewardInfo& rewardInfo);

    System::UiGameRef gameMode;
    std::shared_ptr<Season::SeasonData> season;
    int levelIndex = 0;
    float prevRequiredPoints = 0;
    std::uint64_t freeClaim = 0, goldClaim = 0;
};

} // namespace Source::Ui::MainMenu
