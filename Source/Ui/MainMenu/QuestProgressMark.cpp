/*
 * Draws the state of one quest as a mark, in a basic form with indicators and a timed form with a
 * countdown. Init stores borrowed pointers to the collection and the quest, and must come before
 * RefreshDisplay for the mark to show anything of the quest. The timed form ticks to keep its text
 * up to date, and RefreshDisplay decides whether it should.
 */
#include "Source/Ui/MainMenu/QuestProgressMark.h"

#include "Engine/Core/Format.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Source/Quests/QuestCollection.h"
#include "Source/Tools/TimeSpanExtensions.h"

namespace Source::Ui::MainMenu {

namespace {

void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void QuestProgressMark::Init(Quests::QuestCollection* collection, Quests::Quest* markedQuest) {
    questCollection = collection;
    quest = markedQuest;
}

bool QuestProgressMark::IsCurrent() const {
    // Compares addresses, not contents, so Init must be given the collection's own quest object.
    return questCollection != nullptr && quest != nullptr && questCollection->GetCurrentQuest() == quest;
}

bool QuestProgressMark::IsFinished() const {
    return quest != nullptr && quest->IsFinished();
}

void QuestProgressMark::RefreshDisplay() {
    SetShown(progressLine, IsFinished());
}

void BasicQuestProgressMark::RefreshDisplay() {
    QuestProgressMark::RefreshDisplay();
    const bool finished = IsFinished();
    const bool current = IsCurrent();
    SetShown(completedQuestIndicator, finished);
    SetShown(currentQuestIndicator, current);
    // Shown when neither of the others applies: with the first quest finished and the second
    // current, the third shows this one.
    SetShown(disabledQuestIndicator, !finished && !current);
}

void TimedQuestProgressMark::Init(Quests::QuestCollection* collection, Quests::Quest* markedQuest) {
    QuestProgressMark::Init(collection, markedQuest);
    localizedTimerText = Engine::TranslationService::Instance().GetTranslation("UNLOCKS IN");
    // Null for a quest of another type; RefreshDisplay then stops after the base's progress line.
    timedQuestType = markedQuest != nullptr ? dynamic_cast<Quests::TimedQuestType*>(markedQuest->QuestType()) : nullptr;
    if (timedQuestType != nullptr) {
        ComponentTick().SetStartWithTickEnabled(true);
    }
}

void TimedQuestProgressMark::RefreshDisplay() {
    QuestProgressMark::RefreshDisplay();
    if (timedQuestType == nullptr) {
        return;
    }
    const bool current = IsCurrent();
    // A current quest whose condition is met stops counting down. IsCurrent is tested first
    // because it is false for a null quest.
    const bool ticking = current && !quest->IsCompleted();
    SetEnableTick(ticking);
    if (timerText) {
        timerText->GetSceneObject().SetActive(ticking);
    }
    SetShown(disabledObject, !IsFinished() && !current);
    // No null check on quest is needed: timedQuestType is set only from a quest that exists. A
    // sprite that isn't found leaves the icon as it was.
    if (rewardIcon && quest->Reward()) {
        if (auto sprite = Engine::VectorSpriteRegistry::Shared().Find(quest->Reward()->DisplaySprite())) {
            rewardIcon->SetSprite(std::move(sprite));
        }
    }
    // Writes the text now, so the label just shown does not wait for the next tick with old text.
    if (ticking) {
        UpdateTimer();
    }
}

void TimedQuestProgressMark::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    QuestProgressMark::ProcessTick(deltaTime, tickGroup);
    UpdateTimer();
}

void TimedQuestProgressMark::UpdateTimer() {
    if (timerText && timedQuestType != nullptr) {
        const std::string left = Tools::TimeSpanExtensions::ToLimitedString(timedQuestType->GetTimeLeft(), 3, false);
        // Over but not yet marked met by the quests' tick: no "unlocks in" with nothing after it.
        timerText->SetText(left.empty() ? std::string() : Engine::Format(localizedTimerText, left));
    }
}

} // namespace Source::Ui::MainMenu
