#include "Source/Environment/Calendar.h"

#include "Source/Analytics/IAnalyticsManager.h"
#include "Source/Tools/ServiceInstance.h"

#include <limits>

namespace Source::Environment {

Calendar& Calendar::Shared() {
    static Calendar shared;
    return shared;
}

void Calendar::CycleTimeOfDay(bool inTutorial) {
    if (inTutorial || isDayTime) {
        isDayTime = false;
        return;
    }
    // A day number from a damaged save may already be the last one; counting on would overflow.
    if (day < std::numeric_limits<std::int32_t>::max()) {
        ++day;
    }
    if (auto analytics = Tools::ServiceInstance<Analytics::IAnalyticsManager>::Get()) {
        analytics->TriggerProgressionDayEvent(day);
    }
    isDayTime = true;
}

} // namespace Source::Environment
