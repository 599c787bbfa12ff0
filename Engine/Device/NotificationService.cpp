/*
 * Keeps the notification table, channels and permission requests in one state object owned by the
 * running engine, which the service's static functions reach through State(). Calls that change
 * the table alter memory only and mark it unwritten. Update, run once a frame, answers permission
 * requests, delivers what is due and then writes the table as JSON if anything changed.
 */
#include "Engine/Device/NotificationService.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/Clock.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Device/FileSystem.h"
#include "Engine/Loop/Runtime.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

struct NotificationState;
// Declared ahead because the destructor of NotificationState calls it.
void Write(NotificationState& state);

struct NotificationState : IRuntimeState {
    NotificationState() = default;
    NotificationState(const NotificationState&) = delete;
    NotificationState& operator=(const NotificationState&) = delete;
    ~NotificationState() override {
        // Catches changes made after the last Update, which no later frame would write.
        if (unwritten) {
            Write(*this);
        }
    }

    std::map<std::int32_t, NotificationService::Entry> table;
    std::vector<NotificationChannel> channels;
    std::vector<std::shared_ptr<NotificationService::PermissionRequest>> requests;
    // Read when a request's wait ends, not when it is made, so changing it meanwhile also decides
    // requests already pending.
    NotificationPermission answer = NotificationPermission::Allowed;
    // Changed since the file was written: a frame's changes (a cancel-all and the schedule after it) are written
    // once, at its end.
    bool unwritten = false;
};

NotificationState& State() {
    return Runtime::Current().StateOf<NotificationState>();
}

const char* StatusName(NotificationStatus status) {
    return status == NotificationStatus::Delivered ? "Delivered" : "Scheduled";
}

void Write(NotificationState& state) {
    // Cleared before the attempt: a failed write logs one warning and is tried again only after
    // the next change, not every frame.
    state.unwritten = false;
    nlohmann::ordered_json notifications = nlohmann::ordered_json::array();
    for (const auto& [id, entry] : state.table) {
        notifications.push_back({{"id", id},
                                 {"channel", entry.channel},
                                 {"title", entry.notification.title},
                                 {"text", entry.notification.text},
                                 {"largeIcon", entry.notification.largeIcon},
                                 {"fireTime", Clock::LocalText(entry.notification.fireTime)},
                                 {"autoCancel", entry.notification.autoCancel},
                                 {"status", StatusName(entry.status)}});
    }
    const std::string text = nlohmann::ordered_json{{"notifications", notifications}}.dump(2) + "\n";
    try {
        // Cancelling everything and scheduling the same notifications again within a frame gives
        // the same text, so the file is left alone.
        FileSystem::WriteAllAtomicUnlessSame(
            DataFolder::Path() / "notifications.json",
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& error) {
        Log::Warning(fmt::format("notification stand-in: {}", error.what()));
    }
}

} // namespace

void NotificationService::CancelAll() {
    State().table.clear();
    Log::Info("notifications: all cancelled");
    State().unwritten = true;
}

void NotificationService::RegisterChannel(const NotificationChannel& channel) {
    auto& channels = State().channels;
    // A channel registered again replaces the one with its id and moves to the end. Channels are
    // not part of the file, so nothing is marked unwritten.
    std::erase_if(channels, [&](const NotificationChannel& held) { return held.id == channel.id; });
    channels.push_back(channel);
    Log::Info(fmt::format("notifications: channel '{}' registered", channel.id));
}

NotificationStatus NotificationService::Status(std::int32_t id) {
    const auto& table = State().table;
    auto found = table.find(id);
    return found == table.end() ? NotificationStatus::Unavailable : found->second.status;
}

void NotificationService::Cancel(std::int32_t id) {
    if (State().table.erase(id) > 0) {
        Log::Info(fmt::format("notification {} cancelled", id));
        State().unwritten = true;
    }
}

void NotificationService::Send(const Notification& notification, const std::string& channelId, std::int32_t id) {
    // Sending an id that was already delivered makes it Scheduled again. A fire time in the past
    // still waits for the next Update.
    State().table[id] = Entry{channelId, notification, NotificationStatus::Scheduled};
    Log::Info(fmt::format("notification {} '{}' scheduled for {}", id, notification.title,
                          Clock::LocalText(notification.fireTime)));
    State().unwritten = true;
}

// The caller shares the object that Update counts down, so it sees the answer by polling Status().
std::shared_ptr<const NotificationService::PermissionRequest> NotificationService::RequestPermission() {
    auto request = std::make_shared<PermissionRequest>();
    request->framesLeft = PendingFrames;
    State().requests.push_back(request);
    return request;
}

void NotificationService::SetPermissionAnswer(NotificationPermission answer) {
    State().answer = answer;
}

const std::map<std::int32_t, NotificationService::Entry>& NotificationService::Table() {
    return State().table;
}

const std::vector<NotificationChannel>& NotificationService::Channels() {
    return State().channels;
}

void NotificationService::Update() {
    NotificationState& state = State();
    for (const auto& request : state.requests) {
        // With PendingFrames at 30, the first Update leaves 29 and the thirtieth reaches 0 and
        // sets the answer.
        if (--request->framesLeft <= 0) {
            request->status = state.answer;
        }
    }
    // Drops only the service's share; a caller still holding the request keeps its final status.
    std::erase_if(state.requests, [](const auto& request) { return request->framesLeft <= 0; });
    const auto now = Clock::Now();
    bool changed = false;
    for (auto& [id, entry] : state.table) {
        // A fire time equal to now counts as due. Entries already Delivered are skipped, so each
        // scheduling is delivered and logged once.
        if (entry.status == NotificationStatus::Scheduled && now >= entry.notification.fireTime) {
            entry.status = NotificationStatus::Delivered;
            Log::Info(fmt::format("notification {} '{}' delivered", id, entry.notification.title));
            changed = true;
        }
    }
    if (changed || state.unwritten) {
        Write(state);
    }
}

} // namespace Engine
