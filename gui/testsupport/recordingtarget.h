// Test support: a value target that writes down, in order, every change it
// is told of ("update <tag> <value>") and every message it receives (its id,
// "TD Mouse Down" and the like), and answers messages with a set result.
#pragma once

#include "base/fmessage.h"
#include "services/uvalue.h"

#include <algorithm>

#include <string>
#include <vector>

class RecordingTarget : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(RecordingTarget, CmObject)

public:
    void update(CmObject* sender, int32 code) override {
        if (code != UValue::kChanged) return;
        auto* value = sender && sender->isTypeOf("UValue") ? static_cast<UValue*>(sender) : nullptr;
        log.push_back(value ? "update " + std::to_string(value->getTag()) + " " + std::to_string(value->getIntValue())
                            : std::string("update"));
    }

    int32 receiveMessage(FMessage* message) override {
        log.push_back(message->getMessageId());
        return answer;
    }

    // How often an entry was written.
    int count(const std::string& entry) const { return int(std::count(log.begin(), log.end(), entry)); }

    std::vector<std::string> log;
    int32 answer = 1;
};
