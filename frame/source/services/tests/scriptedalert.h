// A test stand-in for the alert presenter: answers every alert with the
// button it was given and records what was asked. It is registered for its
// lifetime and puts the previous presenter back when it goes.
#pragma once

#include "services/ualert.h"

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

    explicit ScriptedAlert(int32 answer) : answer(answer), previous(UAlert::setPresenter(this)) {}
    ScriptedAlert(const ScriptedAlert&) = delete;
    ScriptedAlert& operator=(const ScriptedAlert&) = delete;
    ~ScriptedAlert() override { UAlert::setPresenter(previous); }

    int32 showWarning(const char* message, const char* button1, const char* button2, const char* button3,
                      int32) override {
        return record(Kind::warning, message, button1, button2, button3);
    }

    int32 showInformation(const char* message, const char* button1, const char* button2, const char* button3,
                          int32) override {
        return record(Kind::information, message, button1, button2, button3);
    }

    std::vector<Question> asked;

private:
    int32 record(Kind kind, const char* message, const char* button1, const char* button2, const char* button3) {
        Question question{kind, message ? message : "", {}};
        for (const char* button : {button1, button2, button3})
            if (button) question.buttons.emplace_back(button);
        asked.push_back(question);
        return answer;
    }

    int32 answer;
    IAlertPresenter* previous;
};
