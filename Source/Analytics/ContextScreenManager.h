#pragma once

#include "Engine/Scene/Component.h"

namespace Source::Analytics {

/// The entry point of the tracking-permission context screen of the privacy-policy state. Only one platform asks
/// for tracking consent; here it only says so in the log.
class ContextScreenManager : public Engine::Component {
public:
    void CheckAndDisplayIDFAPanel();
};

} // namespace Source::Analytics
