/*
 * Checks how a cluster gathers, prepares, hands over and destroys its instruments under a headless
 * engine. Recorders placed on child objects write the calls they get into one log owned by the
 * fixture, so comparing a list of strings proves both the calls and their order. The lookup test
 * uses empty button and throttle subclasses instead, to tell a derived type from its base.
 * Instruments have to be added before PrepareInstruments runs, as lookups find nothing until then.
 */
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"

#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Instruments/ControlButton.h"
#include "Source/Aircrafts/Instruments/FlipButton.h"
#include "Source/Aircrafts/Instruments/Throttle.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Source::Aircrafts::Instruments;
using Engine::Ref;
using Engine::SceneObject;

namespace {

// Writes what reaches it, in order, into one shared log.
class Recorder : public Instrument {
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void PrepareInstrument(Source::Aircrafts::BodyControlModule& bcm, InstrumentCluster& cluster) override {
        // The base call has to stay: Bcm() and Cluster() are checked later, and this override
        // stores neither itself.
        Instrument::PrepareInstrument(bcm, cluster);
        log->push_back("prepare " + tag);
    }
    void UpdateSettings() override { log->push_back("settings " + tag); }
    void TransferData(InstrumentCluster& from) override {
        // Looks up the source cluster's first recorder by type, so the entry shows whose data
        // would be taken; if there is none, the suffix is left out.
        log->push_back("transfer " + tag +
                       (from.GetInstrument<Recorder>() ? " from " + from.GetInstrument<Recorder>()->tag : ""));
    }
    void DestroyInstrument() override { log->push_back("destroy " + tag); }
};

class OtherButton : public ControlButton {
public:
    void OnButtonPressed() override {}
};

// Adds nothing to Throttle; the distinct type alone lets a test ask for a subclass while only the
// base is present.
class SpecialThrottle : public Throttle {};

class Cluster : public ::testing::Test {
protected:
    Cluster() {
        auto aircraft = SceneObject::Create("Aircraft");
        aircraft->AddComponent<Ovreline::Core::Actor>();
        bcm = aircraft->AddComponent<Source::Aircrafts::BodyControlModule>();
    }

    Ref<InstrumentCluster> MakeCluster(const std::string& name) {
        auto root = SceneObject::Create(name);
        return root->AddComponent<InstrumentCluster>();
    }
    template <class T>
    Ref<T> Add(InstrumentCluster& cluster, const std::string& path, bool active = true) {
        auto object = SceneObject::Create(path, Ref<SceneObject>(cluster.GetSceneObject()));
        // Set before the component is added, so a hidden instrument never exists on an active
        // object.
        object->SetActive(active);
        return object->AddComponent<T>();
    }
    Ref<Recorder> Record(InstrumentCluster& cluster, const std::string& tag, bool active = true) {
        auto recorder = Add<Recorder>(cluster, tag, active);
        // A new recorder's log is null and its handlers use it unchecked, so this must be set
        // before the cluster is prepared.
        recorder->log = &log;
        recorder->tag = tag;
        return recorder;
    }

    std::vector<std::string> log; // outlives the engine, whose end destroys what is left
    Tests::HeadlessEngine engine;
    Ref<Source::Aircrafts::BodyControlModule> bcm;
};

} // namespace

TEST_F(Cluster, PreparesEveryInstrumentOnceInHierarchyOrderHiddenOnesTooBeforeAnySettings) {
    auto cockpit = MakeCluster("Cockpit");
    Record(*cockpit, "a");
    Record(*cockpit, "b", false);
    cockpit->PrepareInstruments(*bcm);
    EXPECT_EQ(log, (std::vector<std::string>{"prepare a", "prepare b", "settings a", "settings b"}));
    EXPECT_EQ(cockpit->GetInstrument<Recorder>()->Bcm(), bcm);
    EXPECT_EQ(cockpit->GetInstrument<Recorder>()->Cluster(), cockpit);

    auto other = MakeCluster("Other");
    Record(*other, "c");
    other->PrepareInstruments(*bcm);
    log.clear();
    other->TransferData(*cockpit);
    EXPECT_EQ(log, (std::vector<std::string>{"transfer c from a", "settings c"})) << "the first of a type answers";
    log.clear();
    // Destroying the root takes its children along: b gets its call though inactive, and c, under
    // the other root, gets none.
    Engine::DestroyImmediate(cockpit->GetSceneObject());
    EXPECT_EQ(log, (std::vector<std::string>{"destroy a", "destroy b"}));
}

TEST_F(Cluster, GetInstrumentFindsTheFirstOfATypeOrOfATypeDerivedFromItNeverABase) {
    auto cockpit = MakeCluster("Cockpit");
    auto other = Add<OtherButton>(*cockpit, "OtherButton");
    // The inactive throttle is created first, so the lookup has to prefer it to the active second
    // one.
    auto hidden = Add<Throttle>(*cockpit, "Throttle", false);
    Add<Throttle>(*cockpit, "Second Throttle");
    auto flip = Add<FlipButton>(*cockpit, "FlipButton");
    EXPECT_FALSE(cockpit->GetInstrument<Throttle>()) << "nothing before preparation";
    cockpit->PrepareInstruments(*bcm);
    EXPECT_EQ(cockpit->GetInstrument<Throttle>(), hidden);
    EXPECT_EQ(cockpit->GetInstrument<ControlButton>(), Ref<ControlButton>(other));
    EXPECT_EQ(cockpit->GetInstrument<FlipButton>(), flip);
    EXPECT_FALSE(cockpit->GetInstrument<Recorder>());

    EXPECT_FALSE(cockpit->GetInstrument<SpecialThrottle>()) << "a plain throttle is only its base";
    auto special = Add<SpecialThrottle>(*cockpit, "Special Throttle");
    // Instruments added after a preparation are found only once the cluster is prepared again.
    cockpit->PrepareInstruments(*bcm);
    EXPECT_EQ(cockpit->GetInstrument<SpecialThrottle>(), special);
}
