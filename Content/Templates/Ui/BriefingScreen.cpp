/*
 * Builds the card shown after a flight and fills the fields of an existing TransportBriefingPanel
 * with the labels, rows and buttons it will update. The card is a vertical stack of heading, rows
 * and buttons that takes its height from its contents, so hiding a row closes the gap. Inside the
 * heading and inside a row, parts are placed by hand with fixed offsets. Texts that depend on the
 * flight are left empty or at a neutral value, and no click handler is attached here.
 */
#include "Content/Templates/Ui/FlightScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Data/Resources.h"
#include "Engine/Ui/ContentSizeFitter.h"
#include "Engine/Ui/FeedbackPlayer.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Source/Purchasing/RewardCatalog.h"
#include "Source/Ui/Stars/StaticFlightStarProgress.h"

namespace Content::Templates::Ui::Flight {

namespace {

/// A line of the briefing: the term on the left, the value (returned) on the right.
Ref<Engine::Label> Line(SceneObject& parent, const std::string& name, std::string_view term, float width,
                        Ref<SceneObject>* lineObject = nullptr) {
    // Term and value get half the width each, so they meet in the middle without overlapping: 416
    // and 416 in the card's 832.
    auto line = UiFactory::CreateRect(parent, name, {width, 60});
    auto key = Text(line->GetSceneObject(), "Term", Translate(term), UiLook::BodySize, FontFace::Sans,
                    UiLook::TextMuted, {width / 2, 60});
    key->SetAlignment(Engine::Alignment::Left);
    Pin(*key, {0, 0.5f}, {0, 0});
    auto value = Text(line->GetSceneObject(), "Value", "", UiLook::BodySize, FontFace::SansBold, UiLook::TextDark,
                      {width / 2, 60});
    value->SetAlignment(Engine::Alignment::Right);
    Pin(*value, {1, 0.5f}, {0, 0});
    // Optional, for callers that need to hide the whole row; the returned label alone would leave
    // the term standing.
    if (lineObject != nullptr) {
        *lineObject = line->GetSceneObject();
    }
    return value;
}

/// A column of its children, `spacing` apart from the top down, as tall as they are (their sizes their own).
Ref<Engine::RectTransform> Column(SceneObject& parent, const std::string& name, float width, float spacing,
                                  Engine::Padding padding = {}) {
    // The height of 0 is only a start value: the fitter replaces it with the layout group's
    // preferred height, which is the children, the spacing between them and the padding.
    auto column = UiFactory::CreateRect(parent, name, {width, 0});
    auto& object = column->GetSceneObject();
    auto stack = object.AddComponent<Engine::VerticalLayoutGroup>();
    stack->SetSpacing(spacing);
    stack->SetPadding(padding);
    stack->SetChildAlignment(Engine::Alignment::Top);
    object.AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    return column;
}

} // namespace

// The panel component must already exist; this only fills it in and builds its canvas under
// `root`. The values and the catalog are set first, then the widgets from top to bottom, which is
// also the order of the stack.
void BuildBriefing(SceneObject& root, Source::Ui::PostFlight::TransportBriefingPanel& panelOwner) {
    const Ref<Source::Ui::PostFlight::TransportBriefingPanel> briefing(panelOwner);
    briefing->rewardMultiplier = Settings()->rewardMultiplier;
    briefing->rewardCatalog = Engine::Resources::Load<Source::Purchasing::RewardCatalog>("RewardCatalog");
    auto canvas = Canvas(root, BriefingOrder);
    UiFactory::CreateBackdrop(*canvas);
    // The card is as tall as what it shows: the heading, the rows and the buttons, one under the other.
    constexpr float Width = 960;
    constexpr float Inner = Width - 2 * 64;
    auto panel = UiFactory::CreatePanel(*canvas, "Panel", {Width, 0});
    auto& body = panel->GetSceneObject();
    auto card = body.AddComponent<Engine::VerticalLayoutGroup>();
    card->SetSpacing(36);
    // No side padding is needed: the children are 832 wide in a card of 960 and centred, which
    // leaves 64 on either side.
    card->SetPadding({.top = UiLook::PanelPadding, .bottom = UiLook::PanelPadding});
    card->SetChildAlignment(Engine::Alignment::Top);
    body.AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);

    // The stack places just its direct children, so this fixed box holds parts set by hand: the
    // outcome from 0 to 90, the arrival from 94 to 154, the stars from 174 to 324. Its height has
    // to follow if one of them grows.
    auto heading = UiFactory::CreateRect(body, "Heading", {Inner, 324});
    auto& top = heading->GetSceneObject();
    briefing->targetAirportReachedStatus =
        Text(top, "Outcome", "", 72, FontFace::SansBold, UiLook::TextDark, {Inner, 90});
    briefing->targetAirportReachedStatus->SetAlignment(Engine::Alignment::Center);
    Pin(*briefing->targetAirportReachedStatus, {0.5f, 1}, {0, 0});
    auto arrival = UiFactory::CreateRect(top, "Arrival", {Inner, 60});
    Pin(*arrival, {0.5f, 1}, {0, -94});
    auto pin = UiFactory::CreateIcon(arrival->GetSceneObject(), "Icon", UiIcon::MapPin, 52);
    // With the city's box running from -160 to 200 about the middle, the pin's right edge at -174
    // leaves 14 between them.
    Pin(*pin, {0.5f, 0.5f}, {-200, 0});
    briefing->targetAirportName = Text(arrival->GetSceneObject(), "City", "", UiLook::BodySize + 4, FontFace::SansBold,
                                       UiLook::Primary, {360, 60});
    Pin(*briefing->targetAirportName, {0.5f, 0.5f}, {20, 0});

    auto starsObject = UiFactory::CreateRect(top, "Flight Stars", {480, 150});
    Pin(*starsObject, {0.5f, 1}, {0, -174});
    auto stars = starsObject->GetSceneObject().AddComponent<Source::Ui::Stars::StaticFlightStarProgress>();
    for (int i = 0; i < 3; ++i) {
        auto star = BuildFlightStar(starsObject->GetSceneObject(), "Star " + std::to_string(i + 1), 110);
        // The index is taken relative to the middle star, giving x = -160, 0 and 160.
        Pin(*star, {0.5f, 1}, {static_cast<float>(i - 1) * 160, 0});
        // Pushed from left to right, so index 0 is the leftmost star.
        stars->stars.push_back(star);
    }
    briefing->flightStarProgress = stars;

    // The rows from the score to the landing bonus; a row not shown (the gear of a fixed gear, a task or a bonus
    // not earned) takes no room.
    auto rows = Column(body, "Rows", Inner, 16);
    auto& list = rows->GetSceneObject();
    // Despite its name this field holds the value of the SCORE row, so the score is what has to be
    // written to it.
    briefing->fuelLeftStatus = Line(list, "Score Line", "SCORE", Inner);
    briefing->fuelLeftStatus->SetFontSize(UiLook::HeadingSize);
    briefing->engineStatus = Line(list, "Engine Line", "ENGINE", Inner);
    briefing->wingFlapsStatus = Line(list, "Flaps Line", "FLAPS", Inner);
    // Receives the gear's whole row, which the panel keeps beside the value label so that term and
    // value can be hidden together.
    Ref<SceneObject> gearLine;
    briefing->landingGearStatus = Line(list, "Gear Line", "GEAR", Inner, &gearLine);
    briefing->gearSlotSceneObject = gearLine;

    // Across the 832 the amount runs from 426 to 686, the coin ends at 412 and the 2X mark starts
    // at 712. A longer amount has little room before it meets the mark.
    auto earned = UiFactory::CreatePanel(list, "Earned", {Inner, 150});
    earned->SetShadow(std::nullopt);
    earned->SetColor(UiLook::Well);
    auto earnedTerm = Text(earned->GetSceneObject(), "Term", Translate("EARNED"), UiLook::BodySize, FontFace::Sans,
                           UiLook::TextMuted, {300, 60});
    earnedTerm->SetAlignment(Engine::Alignment::Left);
    Pin(*earnedTerm, {0, 0.5f}, {32, 0});
    auto earnedCoin = UiFactory::CreateIcon(earned->GetSceneObject(), "Icon", UiIcon::Coin, 72);
    Pin(*earnedCoin, {0.5f, 0.5f}, {-40, 0});
    briefing->earnedCash =
        Text(earned->GetSceneObject(), "Earned Cash", "+0", 64, FontFace::SansBold, UiLook::TextDark, {260, 80});
    briefing->earnedCash->SetAlignment(Engine::Alignment::Left);
    Pin(*briefing->earnedCash, {0.5f, 0.5f}, {140, 0});
    auto twice = UiFactory::CreatePanel(earned->GetSceneObject(), "Earned Cash 2x Mark", {96, 56});
    twice->SetShadow(std::nullopt);
    twice->SetCornerRadius(16);
    twice->SetColor(UiLook::Positive);
    Pin(*twice, {1, 0.5f}, {-24, 0});
    auto twiceText = Text(twice->GetSceneObject(), "Label", "2X", 34, FontFace::SansBold, UiLook::TextLight, {96, 56});
    twiceText->SetAlignment(Engine::Alignment::Center);
    Stretch(*twiceText);
    // Kept as an object so that plate and text are switched together.
    briefing->earnedCash2xMark = twice->GetSceneObject();
    briefing->earnedCashFeedback = earned->GetSceneObject().AddComponent<Engine::FeedbackPlayer>();

    auto cashLine = UiFactory::CreateRect(list, "Cash Line", {Inner, 80});
    auto cashTerm = Text(cashLine->GetSceneObject(), "Term", Translate("CASH"), UiLook::BodySize, FontFace::Sans,
                         UiLook::TextMuted, {300, 60});
    cashTerm->SetAlignment(Engine::Alignment::Left);
    Pin(*cashTerm, {0, 0.5f}, {0, 0});
    briefing->cashUpdater =
        BuildResourceCounter(cashLine->GetSceneObject(), "Cash Counter", Source::Tools::CurrencyType::Cash, 280);
    Pin(*briefing->cashUpdater, {1, 0.5f}, {0, 0});
    // Recolours the counter's own background to match the card. It relies on BuildResourceCounter
    // putting an Image on the counter's object.
    briefing->cashUpdater->GetSceneObject().GetComponent<Engine::Image>()->SetColor(UiLook::Well);
    // The same label the counter writes to, not a copy: text set through currentCash and text set
    // by the counter replace each other.
    briefing->currentCash = briefing->cashUpdater->amountText;
    // Falls back to the whole cash line when the counter has no icon, so cashIcon refers to an
    // object in either case.
    briefing->cashIcon = briefing->cashUpdater->currencyIcon
                             ? Ref<SceneObject>(briefing->cashUpdater->currencyIcon->GetSceneObject())
                             : Ref<SceneObject>(cashLine->GetSceneObject());

    auto tasks = UiFactory::CreateRect(list, "Task Completed Panel", {Inner, 70});
    briefing->taskCompletedText = Text(tasks->GetSceneObject(), "Task Completed", "", 30, FontFace::SansBold,
                                       UiLook::Positive, {Inner - 200, 60});
    briefing->taskCompletedText->SetAlignment(Engine::Alignment::Left);
    Pin(*briefing->taskCompletedText, {0, 0.5f}, {0, 0});
    briefing->dailyTaskRewardText = Text(tasks->GetSceneObject(), "Daily Task Reward", "", UiLook::BodySize,
                                         FontFace::SansBold, UiLook::TextDark, {180, 60});
    briefing->dailyTaskRewardText->SetAlignment(Engine::Alignment::Right);
    // Ends 64 before the right edge, which leaves the 52 wide star its place and a gap of 12. The
    // landing bonus below uses the same figures, so amounts and icons line up.
    Pin(*briefing->dailyTaskRewardText, {1, 0.5f}, {-64, 0});
    auto seasonal = UiFactory::CreateIcon(tasks->GetSceneObject(), "Icon", UiIcon::Star, 52);
    Pin(*seasonal, {1, 0.5f}, {0, 0});
    // The panel keeps the row and not just its texts: switching the row off also removes its
    // height and spacing from the column.
    briefing->taskCompletedPanel = tasks->GetSceneObject();

    auto bonus = UiFactory::CreateRect(list, "Landing Bonus", {Inner, 70});
    auto bonusTerm = Text(bonus->GetSceneObject(), "Term", Translate("LANDING BONUS"), 30, FontFace::SansBold,
                          UiLook::Tokens, {Inner - 200, 60});
    bonusTerm->SetAlignment(Engine::Alignment::Left);
    Pin(*bonusTerm, {0, 0.5f}, {0, 0});
    briefing->landingBonusRewardAmount =
        Text(bonus->GetSceneObject(), "Amount", "", UiLook::BodySize, FontFace::SansBold, UiLook::TextDark, {180, 60});
    briefing->landingBonusRewardAmount->SetAlignment(Engine::Alignment::Right);
    Pin(*briefing->landingBonusRewardAmount, {1, 0.5f}, {-64, 0});
    auto token = UiFactory::CreateIcon(bonus->GetSceneObject(), "Icon", UiIcon::Token, 52);
    Pin(*token, {1, 0.5f}, {0, 0});
    briefing->landingBonusObject = bonus->GetSceneObject();

    // The offer over the small NEXT, or the wide NEXT alone.
    auto buttons = Column(body, "Buttons", Inner, 32);
    auto& row = buttons->GetSceneObject();
    briefing->doubleRouteRewardAdButton =
        UiFactory::CreateButton(row, "Double Route Reward Ad Button", Translate("DOUBLE CASH"), ButtonStyle::Warning,
                                {Inner, UiLook::ButtonHeight + 8});
    briefing->adIcon = AdMark(briefing->doubleRouteRewardAdButton->GetSceneObject());
    briefing->smallNextButton =
        UiFactory::CreateButton(row, "Small Next Button", Translate("NEXT"), ButtonStyle::Neutral, {320, 88});
    // The same size as the offer button, so it fills that place when it stands alone. The choice
    // between the two arrangements is not made here.
    briefing->routeRewardAdReplacementNextButton = UiFactory::CreateButton(
        row, "Next Button", Translate("NEXT"), ButtonStyle::Primary, {Inner, UiLook::ButtonHeight + 8});
}

} // namespace Content::Templates::Ui::Flight
