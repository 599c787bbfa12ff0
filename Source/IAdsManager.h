#pragma once

namespace Source {

/// The process-wide rewarded-ad manager (Tools::ServiceInstance<IAdsManager>); the base game mode clones its
/// template when none is installed. The screens show the ads; the game modes only make sure it exists.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;
};

} // namespace Source
