#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };
enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };
enum class NotificationPermission {
    NotRequested = 0,
    Allowed = 1,
    Denied = 2,
    DeniedDontAskAgain = 3,
    RequestPending = 4,
    NotificationsBlockedForApp = 5
};

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct Notification {
    std::string title;
    std::string text;
    std::string largeIcon;
    bool autoCancel = false;
    std::chrono::system_clock::time_point fireTime;
};

/// Local notifications, here a local stand-in: a table id -> {channel, notification, status}, logged at every
/// change and written to "notifications.json" in the data folder at the end of the frame (or of the engine) in
/// which it changed. A notification is Scheduled until the clock (Engine::Clock) passes its fire time, then
/// Delivered; an id it does not hold is Unavailable. A permission request stays RequestPending for PendingFrames
/// frames, then gives the set answer (Allowed unless set). The state lives as long as the engine that runs. Main
/// thread only.
class NotificationService {
public:
    struct Entry {
        std::string channel;
        Notification notification;
        NotificationStatus status = NotificationStatus::Scheduled;
    };

    /// A request for the permission to post notifications; its status moves on with the frames.
    class PermissionRequest {
    public:
        NotificationPermission Status() const { return status; }

    private:
        friend class NotificationService;
        NotificationPermission status = NotificationPermission::RequestPending;
        int framesLeft = 0;
    };

    static constexpr int PendingFrames = 30;

    static void CancelAll();
    static void RegisterChannel(const NotificationChannel& channel);
    static NotificationStatus Status(std::int32_t id);
    static void Cancel(std::int32_t id);
    /// Replaces what `id` held. Unknown channels are taken as they come (the platform would refuse them).
    static void Send(const Notification& notification, const std::string& channelId, std::int32_t id);
    static std::shared_ptr<const PermissionRequest> RequestPermission();

    static void SetPermissionAnswer(NotificationPermission answer);
    static const std::map<std::int32_t, Entry>& Table();
    static const std::vector<NotificationChannel>& Channels();

    /// The platform's, at the end of every frame.
    static void Update();
};

} // namespace Engine
