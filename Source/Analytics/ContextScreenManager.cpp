/*
 * Writes one log line and does nothing else, so no panel appears from here.
 */
#include "Source/Analytics/ContextScreenManager.h"

#include "Engine/Core/Log.h"

namespace Source::Analytics {

void ContextScreenManager::CheckAndDisplayIDFAPanel() {
    Engine::Log::Info("The tracking-transparency status is not queried: the platform is not iOS");
}

} // namespace Source::Analytics
