// Test kit: a stand-in for the alert presenter. It records every alert asked
// (kind, text, buttons) and answers from a script: the answers queued with
// then(), in order, and the default answer once they are used up. An action
// set with whileShown runs inside each alert, as the event loop of a real
// modal alert would. It is registered for its lifetime and puts the previous
// presenter back when it goes.
#pragma once

#include "services/ualert.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedAlert : public IAlertPresenter {
public:
    enum class Kind { warning, information };

    struct Question {
        Kind kind;
        std::string message;
        std::vector<std::string> buttons;
    };

    explicit ScriptedAlert(int32 answer = 1) : answer(answer), previous(UAlert::setPresenter(this)) {}
    ScriptedAlert(const ScriptedAlert&) = delete;
    ScriptedAlert& operator=(const ScriptedAlert&) = delete;
    ~ScriptedAlert() override { UAlert::setPresenter(previous); }

    // Queues the answer to the next alert not yet answered.
    ScriptedAlert& then(int32 button) {
        queued.push_back(button);
        return *this;
    }
    // Runs inside every alert while it is up.
    void whileShown(std::function<void()> action) { shown = std::move(action); }

    int32 showWarning(const char* message, const char* button1, const char* button2, const char* button3,
                      int32) override {
        return record(Kind::warning, message, button1, button2, button3);
    }

    int32 showInformation(const char* message, const char* button1, const char* button2, const char* button3,
                          int32) override {
        return record(Kind::information, message, button1, button2, button3);
    }

    // The texts of the alerts asked so far, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const Question& question : asked) texts.push_back(question.message);
        return texts;
    }

    std::vector<Question> asked;

private:
    int32 record(Kind kind, const char* message, const char* button1, const char* button2, const char* button3) {
        Question question{kind, message ? message : "", {}};
        for (const char* button : {button1, button2, button3})
            if (button) question.buttons.emplace_back(button);
        asked.push_back(question);
        if (shown) shown();
        if (queued.empty()) return answer;
        const int32 next = queued.front();
        queued.pop_front();
        return next;
    }

    int32 answer;
    IAlertPresenter* previous;
    std::deque<int32> queued;
    std::function<void()> shown;
};
