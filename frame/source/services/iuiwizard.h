// What the translator asks of the view builder that loads the program's user
// interface descriptions: conditions that its "variant" nodes test. The
// description loader registers its main view builder when it exists.
#pragma once

class IUIWizard {
public:
    virtual ~IUIWizard() = default;

    // [main-thread] Adds a condition name unless it is there already; "MAC"
    // is ignored.
    virtual void addCondition(const char* name) = 0;

    // [main-thread] The main view builder; null while there is none.
    static IUIWizard* getMain();
    // [main-thread] Registers the main view builder (null: none); answers the
    // one registered before.
    static IUIWizard* setMain(IUIWizard* wizard);
};
