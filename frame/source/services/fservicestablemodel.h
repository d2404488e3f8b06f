// FServicesTableModel, what the services table shows and does, without the
// drawing: one row per component of the service manager's categories, eight
// columns (a switch, the name, vendor, file, folder, web address, contact and
// version), switching a service on and off, and the links of the web and
// mail columns. The table view of the GUI layer draws the cells, measures the
// columns and shows the alert when a service cannot be switched on.
//
// Links are only ever http, https or mailto addresses; the mail's subject is
// percent-encoded, so that no text of a plug-in can change the link.
//
// Main thread only.
#pragma once

#include "base/cmarray.h"
#include "base/orvantastring.h"
#include "services/translatedtext.h"

class FComponentDescription;
class FServiceManager;

class FServicesTableModel {
public:
    enum Column : int32 {
        kActiveColumn = 0,
        kNameColumn,
        kVendorColumn,
        kFileColumn,
        kPathColumn,
        kWebsiteColumn,
        kContactColumn,
        kVersionColumn,
        kColumnCount
    };

    // What switching a row did.
    enum class Toggle {
        kNoRow,
        kStarted,
        // The view tells the user with failedToInitialize(); the switch stays off.
        kStartFailed,
        kStopped,
        // The service refused to stop; the switch stays on.
        kStopRefused,
    };

    // Collects the rows from manager's categories, in category order.
    explicit FServicesTableModel(FServiceManager& manager);

    // Appends every component of the manager's categories to components (not owned).
    static void collectComponents(FServiceManager& manager, CmArray& components);

    int32 countRows() const { return components.size(); }
    // Null outside the rows.
    FComponentDescription* componentAt(int32 row) const;

    // [main-thread] The translated title of the column.
    static const char* columnTitle(int32 column);
    // [main-thread] The translated "The Component failed to initialize!".
    static const char* failedToInitialize();

    // The text shown in a cell of columns 1 to 7: the folder without its
    // final '/', the web address without "http://", the contact without
    // "mailto:". False outside the rows and for column 0.
    bool getCellText(int32 column, int32 row, Orvanta::String& out) const;
    // Column 0: the component's available flag.
    bool isChecked(int32 row) const;
    // The address a click on the cell opens ("http(s)://..." or
    // "mailto:<contact>?subject=<name>"); false when the cell holds no link.
    bool getLink(int32 column, int32 row, Orvanta::String& out) const;

    // [main-thread] Switches the row's service on (starting it) or off
    // (stopping it), then saves the flags of every service category.
    Toggle toggle(int32 row);

    // A web address: "http://", "https://" or "www." and no blanks or controls.
    static bool isWebAddress(const char* text);
    // One '@' with text on both sides and no blanks, controls or link syntax,
    // with or without "mailto:" in front.
    static bool isMailAddress(const char* text);

private:
    FServiceManager& manager;
    CmArray components{0, 10};
};
