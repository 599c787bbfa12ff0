/*
 * Builds the dialog that asks whether the player likes the game and a second page that asks for
 * feedback. Both pages lie in the same place on one backdrop, and an InAppReviewer on the root
 * gets the pages, their buttons and the support settings. No clicks are bound and no page is
 * hidden here, so the flow between them belongs to the reviewer. Each page has to be built before
 * its buttons, which are made as its children.
 */
#include "Content/Templates/Ui/ReviewDialogScreen.h"

#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Data/Resources.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiFactory.h"
#include "Source/InAppReviewer.h"

namespace Content::Templates::Ui {

namespace {

using Engine::ButtonStyle;
using Engine::UiFactory;
using Engine::UiLook;

constexpr Engine::Vec2 PageSize{980, 520};
// Above the airport screen and the briefing that the flight's end opens.
constexpr int DialogSortingOrder = 400;

Engine::RectTransform& Rect(const Engine::Component& component) {
    return *Engine::RectTransform::Of(component.GetSceneObject());
}

/// A page: a panel with a heading, a wrapped message and a close button in its corner.
Engine::Ref<Engine::SceneObject> BuildPage(Engine::SceneObject& dialog, const std::string& name,
                                           std::string_view heading, std::string_view message,
                                           Source::InAppReviewer& reviewer) {
    auto panel = UiFactory::CreatePanel(dialog, name, PageSize);
    Place(Rect(*panel), {0.5f, 0.5f}, {0, 0}, PageSize);
    Engine::SceneObject& page = panel->GetSceneObject();
    // The heading is 120 narrower than the message, 60 on each side. It stays centred while
    // leaving room for the close button, which takes up the outer 92 units of the top right
    // corner.
    const float width = PageSize.x - 2 * UiLook::PanelPadding - 120;
    auto title = UiFactory::CreateLabel(page, "Title", Translate(heading), UiLook::HeadingSize,
                                        Engine::FontFace::SansBold, UiLook::TextDark, {width, 80});
    title->SetAlignment(Engine::Alignment::Center);
    Place(Rect(*title), {0.5f, 1}, {0, -UiLook::PanelPadding}, {width, 80});
    auto text = UiFactory::CreateLabel(page, "Message", Translate(message), UiLook::BodySize, Engine::FontFace::Sans,
                                       UiLook::TextMuted, {PageSize.x - 2 * UiLook::PanelPadding, 150});
    text->SetAlignment(Engine::Alignment::Center);
    // The message can run over several lines within its height of 150; the heading is given no
    // such setting.
    text->SetWrap(true);
    Place(Rect(*text), {0.5f, 1}, {0, -UiLook::PanelPadding - 100}, {PageSize.x - 2 * UiLook::PanelPadding, 150});
    auto close = UiFactory::CreateIconButton(page, "CloseButton", Engine::UiIcon::Close, ButtonStyle::Neutral, 72);
    Place(Rect(*close), {1, 1}, {-20, -20}, {72, 72});
    // Each page adds its own close button to one shared list, so after both builds it holds two,
    // the question page's first.
    reviewer.closeButtons.push_back(close);
    return Engine::Ref<Engine::SceneObject>(page);
}

// The button is centred on x. With a width of 400, the pair at -220 and 220 spans -420 to -20 and
// 20 to 420, a gap of 40 that fits the page's 980; a single button uses 0.
Engine::Ref<Engine::Button> BuildPageButton(Engine::SceneObject& page, const std::string& name, std::string_view term,
                                            ButtonStyle style, float x) {
    constexpr float width = 400;
    auto button = UiFactory::CreateButton(page, name, Translate(term), style, {width, UiLook::ButtonHeight});
    Place(Rect(*button), {0.5f, 0}, {x, UiLook::PanelPadding + UiLook::ButtonHeight / 2},
          {width, UiLook::ButtonHeight});
    return button;
}

} // namespace

void BuildReviewDialog(Engine::SceneObject& root) {
    auto reviewer = root.AddComponent<Source::InAppReviewer>();
    reviewer->support = Engine::Resources::Load<Source::Data::SupportSettings>("Services/Support");
    auto canvas = UiFactory::CreateCanvas("ReviewDialog", DialogSortingOrder, Engine::Ref<Engine::SceneObject>(root));
    Engine::SceneObject& dialog = UiFactory::CreateBackdrop(canvas->GetSceneObject(), "Backdrop")->GetSceneObject();
    // The canvas object is stored, not the backdrop or a page, so switching it covers the backdrop
    // and both pages at once.
    reviewer->reviewDialogPanel = canvas->GetSceneObject();

    reviewer->likeTheGame = BuildPage(dialog, "LikeTheGame", "REVIEW QUESTION", "REVIEW MESSAGE", *reviewer);
    reviewer->noButton = BuildPageButton(*reviewer->likeTheGame, "NoButton", "NOT REALLY", ButtonStyle::Neutral, -220);
    reviewer->yesButton = BuildPageButton(*reviewer->likeTheGame, "YesButton", "YES", ButtonStyle::Positive, 220);

    // Built second in the same place, so it is drawn over the question page whenever both are
    // active.
    reviewer->pleaseGiveFeedback =
        BuildPage(dialog, "PleaseGiveFeedback", "FEEDBACK QUESTION", "FEEDBACK MESSAGE", *reviewer);
    reviewer->sendFeedbackButton =
        BuildPageButton(*reviewer->pleaseGiveFeedback, "SendFeedbackButton", "SEND FEEDBACK", ButtonStyle::Primary, 0);
}

} // namespace Content::Templates::Ui
