// UBaseView, the base of the composite views built from GUI descriptions. So
// far it holds its name and the controller it was built for.
#pragma once

#include "base/fstring.h"
#include "values/uview.h"

class IController;

class UBaseView : public UView {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UBaseView, UView)

public:
    UBaseView() = default;
    // Releases the controller.
    ~UBaseView() override;

    // [main-thread] Retains controller and releases the previous one; a view
    // without a name takes the class name of the controller's object.
    void setController(IController* controller);
    IController* getController() const { return controller; }

    // Empty when the view has none.
    const FString& getName() const { return name; }
    void setName(const char* newName) { name.assign(newName); }

private:
    FString name;
    IController* controller = nullptr;
};
