/*
 * Queues each simulated token or message and passes it to the matching handler when the queued
 * work runs.
 */
#include "platform/services/app/FakePushMessaging.h"

namespace wl {

FakePushMessaging::FakePushMessaging(MainThreadQueue& queue) : work_(queue) {}

void FakePushMessaging::SetTokenReceivedHandler(std::function<void(const std::string& token)> handler) {
    onToken_ = std::move(handler);
}

void FakePushMessaging::SetMessageReceivedHandler(std::function<void(const std::string& from)> handler) {
    onMessage_ = std::move(handler);
}

void FakePushMessaging::SimulateTokenReceived(const std::string& token) {
    // The handler is looked up when the work runs, so one set after this call still gets the
    // token; with none, it is dropped.
    work_.Post([this, token] {
        if (onToken_) onToken_(token);
    });
}

void FakePushMessaging::SimulateMessageReceived(const std::string& from) {
    work_.Post([this, from] {
        if (onMessage_) onMessage_(from);
    });
}

}  // namespace wl
