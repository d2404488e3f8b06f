// Receivers and messages for the messenger tests: a receiver that logs what it
// gets (and can react to it), and a message that counts its living copies.
#pragma once

#include "base/fmessage.h"
#include "base/fmessenger.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

using MessageLog = std::vector<std::string>;

class LoggingReceiver : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(LoggingReceiver, CmObject)

public:
    LoggingReceiver(MessageLog* log, std::string name) : log(log), name(std::move(name)) {}
    ~LoggingReceiver() override {
        if (FMessenger* messenger = FMessenger::instance()) messenger->cancelMessages(this);
    }

    int32 receiveMessage(FMessage* message) override {
        log->push_back(name + ":" + message->getMessageId());
        if (onMessage) onMessage(message);
        return 1;
    }

    std::function<void(FMessage*)> onMessage;

private:
    MessageLog* log;
    std::string name;
};

class CountedMessage : public FMessage {
public:
    explicit CountedMessage(const char* id) : FMessage(id) { alive.fetch_add(1); }
    ~CountedMessage() override { alive.fetch_sub(1); }

    static inline std::atomic<int> alive{0};
};

inline FMessenger& messenger() { return *FMessenger::instance(); }
