// The event controller as the program's gateway to the system: the platform
// start, the platform interfaces for loaded components, what the system asks
// of the application (open documents, quit, preferences), special folders,
// timers, sleeping and the user's and machine's names.
#include "values/ucontroller.h"

#include "base/cmlinkedlist.h"
#include "drawing/ufont.h"
#include "files/fnpath.h"
#include "files/ufileselector.h"
#include "platform/clock/clock.h"
#include "platform/folders/standardfolder.h"
#include "platform/folders/userfolders.h"
#include "platform/system/keepawake.h"
#include "platform/system/names.h"
#include "platform/ui/input.h"
#include "platform/ui/ui.h"
#include "platform/ui/uitime.h"
#include "storage/hostclasses.h"
#include "values/utimer.h"
#include "windows/eventpump.h"
#include "windows/uapplication.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace {

// The system version the program's feature gates read: high enough for
// every feature gated on it.
constexpr int32 kSystemVersion = 0x1040;

struct ProcessValues {
    FNPath applicationFolder{FNPath::kFolder};
    FNPath temporaryFolder{FNPath::kFolder};
    FNPath preferencesFolder{FNPath::kFolder};
    FNPath spareFolder{FNPath::kFolder};
    Orvanta::String bundleName;
    Orvanta::String applicationName;
    Orvanta::String companyName{"Orvanta"};
    int32 systemVersion = 0;
};

ProcessValues& values() {
    static ProcessValues process;
    return process;
}

UController::PreferencesCommand gPreferencesCommand = nullptr;

// Nothing in the system moves it yet; callers compare against it.
constexpr int32 kReferenceTime = -1;

bool isRegularFile(const std::string& path) {
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

FNPath* copyOf(const FNPath& path) { return new FNPath(path); }

FNPath* userFolderPath(plat::folders::UserFolder kind) {
    const std::optional<std::string> found = plat::folders::userFolder(kind, true);
    return found ? new FNPath(found->c_str(), FNPath::kFolder) : nullptr;
}

Orvanta::FUnknown* platformOfInstance() {
    if (!UController::instance) return nullptr;
    return UController::instance->getPlatformInterface();
}

void registerPlatformInterfaces() {
    FHostClasses::registerClass(Orvanta::IPlatform::iid.toTUID(), &platformOfInstance);
    FHostClasses::registerClass(Orvanta::IPlatform2::iid.toTUID(), &platformOfInstance);
}

FDeferredRegistrar platformRegistration(&registerPlatformInterfaces);

}  // namespace

// ---- the platform start ------------------------------------------------------------------

bool UController::initPlatform() {
    if (!plat::ui::start()) return false;
    ProcessValues& process = values();
    process.systemVersion = kSystemVersion;
    if (hostKind == 0) plat::ui::setThemeCursor(plat::ui::kArrowCursor);
    const std::string programFolder = plat::folders::standardFolder(plat::folders::kProgramFolder);
    if (!programFolder.empty()) process.applicationFolder.setNativePath(programFolder.c_str());
    process.bundleName = program_invocation_short_name;
    const std::string temporary = plat::folders::standardFolder(plat::folders::kTemporaryItemsFolder);
    if (!temporary.empty()) process.temporaryFolder.setNativePath(temporary.c_str());
    process.preferencesFolder = FNPath(FNPath::kFolder);
    process.preferencesFolder.setToStandardFolder(plat::folders::kPreferencesFolder, nullptr, true);
    UFont::initStandardFonts();
    return true;
}

int32 UController::getSystemVersion() { return values().systemVersion; }

// ---- the platform interfaces -----------------------------------------------------------------

tresult UController::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IPlatform::iid.matches(id) || Orvanta::IPlatform2::iid.matches(id)) {
        *obj = &platformInterface;
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

tresult UController::PlatformInterface::queryInterface(const Orvanta::TUID id, void** obj) {
    return owner.queryInterface(id, obj);
}

// ---- what the system asks ----------------------------------------------------------------------

int32 UController::handleOpenDocuments(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (path.empty() || path.front() != '/' || !isRegularFile(path)) continue;
        if (!pendingDocuments) {
            pendingDocuments = new CmLinkedList;
            pendingDocuments->setOwnership(CmContainer::kOwned);
        }
        pendingDocuments->add(new FNPath(path.c_str(), FNPath::kFile));
    }
    if (!UFileSelector::isDialogOpen() && application) openPendingDocuments();
    return 0;
}

void UController::openPendingDocuments() {
    if (!pendingDocuments || !application) return;
    CmLinkedList* documents = pendingDocuments;
    pendingDocuments = nullptr;
    application->openDocuments(documents);
    documents->release();
}

int32 UController::handleQuitEvent() {
    if (application && !application->canQuit()) return -128;
    quitRequested = true;
    return 0;
}

void UController::setPreferencesCommand(PreferencesCommand command) { gPreferencesCommand = command; }

bool UController::handlePreferencesEvent() {
    if (!gPreferencesCommand) return false;
    gPreferencesCommand();
    return true;
}

// ---- system services ------------------------------------------------------------------------

void UController::sleep(int32 milliseconds) {
    if (milliseconds >= 0) {
        plat::ui::sleepMs(milliseconds);
        return;
    }
    for (;;) plat::clock::sleepMs(INT32_MAX);
}

int32 UController::sleepUntil(int32 time) {
    const int32 remaining = int32(uint32_t(time) - uint32_t(getSystemTime()));
    if (remaining > 0) sleep(remaining);
    return remaining;
}

bool UController::userCancelled() { return plat::ui::userCancelPending(); }

void UController::setSleepAllowed(bool allowed) {
    keepAwake = !allowed;
    plat::system::keepAwake(keepAwake);
}

bool UController::getUserName(Orvanta::String& out) {
    const std::string name = plat::system::userFullName();
    if (name.empty()) return false;
    out = name.c_str();
    return true;
}

bool UController::getMachineName(Orvanta::String& out) {
    const std::string name = plat::system::machineName();
    if (name.empty()) return false;
    out = name.c_str();
    return true;
}

FNPath* UController::getSpecialFolder(int32 kind) {
    using plat::folders::UserFolder;
    switch (kind) {
        case 1: return copyOf(values().applicationFolder);
        case 2: return copyOf(values().spareFolder);
        case 3: return copyOf(values().temporaryFolder);
        case 4: return copyOf(values().preferencesFolder);
        case 5: return userFolderPath(UserFolder::Home);
        case 6: return userFolderPath(UserFolder::Music);
        case 7: return userFolderPath(UserFolder::Documents);
        case 8: return userFolderPath(UserFolder::Videos);
        case 9: return userFolderPath(UserFolder::Pictures);
        default: return nullptr;
    }
}

FNPath& UController::getApplicationFolder() { return values().applicationFolder; }
FNPath& UController::getTemporaryFolder() { return values().temporaryFolder; }
FNPath& UController::getPreferencesFolder() { return values().preferencesFolder; }
FNPath& UController::getSpareFolder() { return values().spareFolder; }

const char* UController::getBundleName() { return values().bundleName.text(); }
const char* UController::getApplicationName() { return values().applicationName.text(); }
void UController::setApplicationName(const char* name) { values().applicationName = name ? name : ""; }
const char* UController::getCompanyName() { return values().companyName.text(); }
void UController::setCompanyName(const char* name) { values().companyName = name ? name : ""; }
int32 UController::getReferenceTime() { return kReferenceTime; }

UTimer* UController::createTimer(CmObject* receiver, int32 userValue, int32 periodMs) {
    return new UTimer(receiver, userValue, periodMs);
}

void UController::destroyTimer(UTimer* timer) {
    if (timer) timer->decRef();
}
