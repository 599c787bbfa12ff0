#pragma once

namespace Source::Analytics {

/// The process-wide attribution service that analytics reports go to (Tools::ServiceInstance<IAttributionService>);
/// the base game mode clones its template when none is installed.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;
};

} // namespace Source::Analytics
