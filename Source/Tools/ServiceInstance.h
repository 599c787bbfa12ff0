#pragma once

#include <memory>

namespace Source::Tools {

/// The process-wide object behind the service interface I (the audio, ads, analytics and attribution services):
/// the service installs itself, and the slot forgets it when the object is gone, so a caller never reaches a
/// dead service. Main thread only.
template <class I>
class ServiceInstance {
public:
    /// The installed service; null when none is installed or it is gone.
    static std::shared_ptr<I> Get() { return slot().lock(); }
    static bool Exists() { return !slot().expired(); }
    /// Replaces the installed service (null uninstalls).
    static void Install(const std::shared_ptr<I>& service) { slot() = service; }

private:
    static std::weak_ptr<I>& slot() {
        static std::weak_ptr<I> installed;
        return installed;
    }
};

} // namespace Source::Tools
