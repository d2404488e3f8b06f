// The application's start, its start-up lists, its names and its answers to
// the application-wide messages.
#include "windows/uapplication.h"

#include "drawing/uscheme.h"

#include "base/cmcontainer.h"
#include "base/cmlinkedlist.h"
#include "base/cmstring.h"
#include "base/fmessage.h"
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "services/fdefaultpool.h"
#include "services/fdefaults.h"
#include "services/fthread.h"
#include "platform/ui/input.h"
#include "services/finitializer.h"
#include "services/fpostinitializer.h"
#include "services/fpreinitializer.h"
#include "services/fstartuplist.h"
#include "services/translatedtext.h"
#include "services/ualert.h"
#include "services/utranslator.h"
#include "storage/hostclasses.h"
#include "values/ucontroller.h"
#include "windows/ucommandmenuitem.h"
#include "windows/umenu.h"
#include "windows/umenubar.h"
#include "windows/uwindow.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <mutex>
#include <thread>

namespace {

UApplication* gApplication = nullptr;
FString gApplicationName("Uninitialized");
FString gVersionText("Uninitialized");
FString gBuildText;
FString gSettingsName;
int32 gApplicationCode = -1;
int32 gMinimumSplashTime = 8000;
constexpr int32 kSplashPollMs = 20;

TranslatedText kApplication{"Application"};
TranslatedText kInitializing{"Initializing: "};

}  // namespace

UApplication::UApplication(int32 controllerMode, const char* name, bool optionFlag)
    : optionFlag(optionFlag),
      ownController(UController::instance ? nullptr : std::make_unique<UController>(controllerMode)),
      controller(ownController ? ownController.get() : UController::instance) {
    gApplicationName = name ? name : TranslatedText::get(kApplication);
    gApplication = this;
    previousRegistryApplication = IRegistryApplication::set(this);
    if (controller->isQuitting())
        failed = true;
    else
        runDeferredRegistrations();
}

UApplication::~UApplication() {
    waitForSkinLoad();
    closeSplash();
    ownController.reset();
    UScheme::releaseSchemes();
    discardStartupLists();
    discardDeferredRegistrations();
    IRegistryApplication::set(previousRegistryApplication);
    if (gApplication == this) gApplication = nullptr;
}

UApplication* UApplication::getInstance() { return gApplication; }

// ---- the start -----------------------------------------------------------------------------

void UApplication::run() {
    if (controller->isQuitting()) {
        failed = true;
        return;
    }
    initSchemes();
    if (!UTranslator::isTranslationSuppressed()) {
        static std::once_flag loaded;
        std::call_once(loaded, [] { UTranslator::instance().load(); });
    }
    const int32 startTime = UController::getSystemTime();
    showSplash();
    startup();
    if (failed || !FInitializer::runAll()) {
        abandonStart();
        return;
    }
    if (UMenuBar* bar = createMenuBar()) controller->setMenuBar(bar);
    waitForSplash(startTime);
    controller->run(this);
}

void UApplication::showSplash() {
    showAbout(true);
    if (!splash) return;
    // Lets the splash draw before the start-up work.
    while (controller->hasPendingEvents()) controller->processEvents();
    controller->processEventsIfPending();
}

void UApplication::waitForSplash(int32 startTime) {
    while (splash) {
        if (plat::ui::buttons() != 0 || plat::ui::modifiers().any()) return;
        if (UController::getSystemTime() - startTime > gMinimumSplashTime) return;
        pauseSplashWait(kSplashPollMs);
    }
}

void UApplication::pauseSplashWait(int32 ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void UApplication::abandonStart() {
    failed = true;
    closeSplash();
    discardStartupLists();
}

void UApplication::postStartup() {
    FPostInitializer::runAll();
    // The current folder stays the one the program was started in, so that
    // relative paths given on the command line keep their meaning.
    waitForSkinLoad();
    if (skinLoadState.load(std::memory_order_acquire) == kSkinLoadFailed) controller->quit();
    closeSplash();
    if (UMenuBar* bar = controller->getMenuBar()) bar->install();
}

bool UApplication::startup() { return FPreInitializer::runAll(); }

// ---- the default menus ----------------------------------------------------------------------

namespace {

struct StandardItem {
    TranslatedText* title;  // null: a separator
    int32 tag;
    char key;               // with the command modifier; 0: none
    uint8 virtualKey;       // a key without character
    uint32 flags;
    const char* name;
};

TranslatedText kFile{"File"}, kNew{"New"}, kOpen{"Open..."}, kClose{"Close"}, kSave{"Save"},
    kSaveAs{"Save As..."}, kRevert{"Revert"}, kQuit{"Quit"}, kEdit{"Edit"}, kUndo{"Undo"}, kRedo{"Redo"},
    kCut{"Cut"}, kCopy{"Copy"}, kPaste{"Paste"}, kDelete{"Delete"}, kSelectAll{"Select All"},
    kSelectNone{"Select None"};

constexpr uint8 kForwardDelete = 22;
constexpr uint32 kFixedDisabled = UMenuItem::kFixedState;

UMenu* buildMenu(const char* name, TranslatedText& title, std::initializer_list<StandardItem> items,
                 CmObject* target) {
    auto* menu = new UMenu(TranslatedText::get(title));
    menu->setName(name);
    for (const StandardItem& entry : items) {
        if (!entry.title) {
            menu->appendItem(UCommandMenuItem::kSeparatorTitle, 0, nullptr, nullptr, 0);
            continue;
        }
        UCommandMenuItem* item = menu->appendItem(TranslatedText::get(*entry.title), entry.tag, target, nullptr,
                                                  entry.flags);
        // Keys carry the virtual key the event glue gives them, so that they match.
        if (entry.key) item->setKey(UKeyCode{uint8(entry.key), uint8(entry.key + UKeyCode::kCharacterCodeOffset), UKeyCode::kCommand});
        if (entry.virtualKey) item->setKey(UKeyCode{0, entry.virtualKey, 0});
        if (entry.flags & kFixedDisabled) item->setEnabled(false);
        if (entry.name) item->setName(entry.name);
    }
    return menu;
}

}  // namespace

bool UApplication::createSchemes() {
    auto* scheme = new UScheme;
    UScheme::defaultScheme = scheme;
    UScheme::dialogScheme = scheme;
    UScheme::systemScheme = scheme;
    scheme->incRef();
    scheme->incRef();
    return true;
}

bool UApplication::initSchemes() {
    if (!createSchemes()) return false;
    UScheme* const main = UScheme::defaultScheme;
    UScheme* const dialog = UScheme::dialogScheme;
    UScheme* const system = UScheme::systemScheme;
    // One object stored more than once gets its colours and fonts once.
    for (UScheme* scheme : {main, dialog != main ? dialog : nullptr,
                            system != main && system != dialog ? system : nullptr}) {
        if (!scheme) continue;
        scheme->initColors();
        scheme->initFonts();
    }
    return true;
}

UMenuBar* UApplication::createMenuBar() {
    auto* bar = new UMenuBar;
    fileMenu = buildMenu("File", kFile,
                         {{&kNew, kNewTag, 'N', 0, 0, nullptr},
                          {&kOpen, kOpenTag, 'O', 0, 0, nullptr},
                          {&kClose, kCloseTag, 'W', 0, 0, nullptr},
                          {nullptr, 0, 0, 0, 0, nullptr},
                          {&kSave, kSaveTag, 'S', 0, 0, nullptr},
                          {&kSaveAs, kSaveAsTag, 0, 0, 0, nullptr},
                          {&kRevert, kRevertTag, 0, 0, 0, nullptr},
                          {nullptr, 0, 0, 0, 0, nullptr},
                          {&kQuit, kQuitTag, 'Q', 0, 0, "quit item"}},
                         this);
    editMenu = buildMenu("Edit", kEdit,
                         {{&kUndo, kUndoTag, 'Z', 0, kFixedDisabled, nullptr},
                          {&kRedo, kRedoTag, 'Y', 0, kFixedDisabled, nullptr},
                          {nullptr, 0, 0, 0, 0, nullptr},
                          {&kCut, kCutTag, 'X', 0, 0, nullptr},
                          {&kCopy, kCopyTag, 'C', 0, 0, nullptr},
                          {&kPaste, kPasteTag, 'V', 0, 0, nullptr},
                          {&kDelete, kDeleteTag, 0, kForwardDelete, 0, nullptr},
                          {nullptr, 0, 0, 0, 0, nullptr},
                          {&kSelectAll, kSelectAllTag, 'A', 0, 0, nullptr},
                          {&kSelectNone, kSelectNoneTag, 0, 0, 0, nullptr}},
                         this);
    editMenu->setFlags(UMenuItem::kNotDisabled, true);
    bar->addMenu(fileMenu);
    bar->addMenu(editMenu);
    return bar;
}

UMenuItem* UApplication::findStandardMenuItem(int32 tag) {
    if (tag >= kNewTag && tag <= kQuitTag) return fileMenu ? fileMenu->findItem(tag) : nullptr;
    if (tag >= kUndoTag && tag <= kSelectNoneTag) return editMenu ? editMenu->findItem(tag) : nullptr;
    // About sits in the application menu, the help menu or wherever a program put it.
    if (tag == kAboutTag) return controller->getMenuBar() ? controller->getMenuBar()->findItem(tag) : nullptr;
    return nullptr;
}

bool UApplication::handleKey(const UKeyCode& key) {
    if (key.character == 0 && key.virtualKey == 0) return false;
    UMenuBar* bar = controller->getMenuBar();
    return bar && bar->handleKey(key);
}

bool UApplication::canQuit() { return true; }

// ---- names and versions --------------------------------------------------------------------

const char* UApplication::getName() const { return gApplicationName.text(); }

void UApplication::setName(const char* text) { gApplicationName = text; }

const char* UApplication::getVersionText() const { return gVersionText.text(); }

const char* UApplication::getBuildText() const { return gBuildText.text(); }

void UApplication::setVersion(const char* version, const char* build) {
    gVersionText = version;
    gBuildText = build;
}

void UApplication::setApplicationCode(int32 code) { gApplicationCode = code; }

int32 UApplication::getApplicationCode() const { return gApplicationCode; }

void UApplication::setSettingsName(const char* text) { gSettingsName = text; }

void UApplication::getSettingsName(FString& out) const {
    out = gSettingsName.isEmpty() ? gApplicationName : gSettingsName;
}

// ---- splash --------------------------------------------------------------------------------

void UApplication::showAbout(bool asSplash) {
    if (!asSplash) UAlert::showInformation(getName());
}

void UApplication::closeSplash() {
    UWindow* window = std::exchange(splash, nullptr);
    if (window) window->close();
}

void UApplication::setSplashText(const char* text) {
    if (!splash) return;
    splashText = TranslatedText::get(kInitializing);
    splashText.append(text ? text : "");
    splash->setTitle(splashText.text());
    controller->onIdle();
}

void UApplication::setMinimumSplashTime(int32 ms) { gMinimumSplashTime = ms; }

void UApplication::showStartupStatus(const char* text) { setSplashText(text); }

void UApplication::componentRegistered(FComponentDescription* description) { componentAdded(description); }

// ---- documents -----------------------------------------------------------------------------

bool UApplication::openFile(const FNPath&, int32) { return false; }

bool UApplication::openDocuments(CmLinkedList* paths) {
    if (!paths) return false;
    bool opened = false;
    for (int32 index = 0; index < paths->count(); ++index) {
        CmObject* element = paths->at(index);
        if (element && element->isTypeOf("FNPath")) opened |= openFile(*static_cast<FNPath*>(element), 0);
    }
    return opened;
}

bool UApplication::openFileByName(const char* text) { return openFile(FNPath(text ? text : "", FPath::kFile), 0); }

// ---- messages ------------------------------------------------------------------------------

int32 UApplication::receiveMessage(FMessage* message) {
    if (!message) return 0;
    if (message->hasId("MenuSelect")) {
        const int64 tag = message->intValue("Tag");
        if (tag == kQuitTag) {
            if (canQuit()) controller->quit();
            return 1;
        }
        if (tag == kAboutTag) {
            showAbout(false);
            return 1;
        }
        return 0;
    }
    if (message->hasId("MenuCanSelect")) {
        const int64 tag = message->intValue("Tag");
        return (tag == kQuitTag || tag == kAboutTag) ? 1 : 0;
    }
    if (message->hasId("AppStartedTwice")) {
        CmObject* commandLine = message->getCmObject("CommandLine");
        if (commandLine && commandLine->isTypeOf("CmString")) {
            FString text(*static_cast<CmString*>(commandLine));
            text.trim();
            text.removeChar('"');
            openFileByName(text.text());
        }
        return 1;
    }
    return 0;
}

// ---- the skin ---------------------------------------------------------------------------------

namespace {

constexpr const char* kSkinGroup = "UApplication";
constexpr const char* kLastSkinKey = "LastSkinfile";

std::string nativeText(const FNPath& path) {
    char native[FNPath::kMaxNativePath];
    return path.getNativePath(native, sizeof native) ? native : "";
}

// Reads the candidates' descriptions off the main thread until one parses;
// the main thread applies it once the thread ended (storeSkin).
class SkinLoadThread : public Orvanta::FThread {
public:
    using Reader = std::function<bool(const FNPath&)>;
    SkinLoadThread(std::vector<FNPath> candidates, Reader reader, std::atomic<int32>& state)
        : candidates(std::move(candidates)), reader(std::move(reader)), state(state) {}
    int32 run() override {
        for (size_t index = 0; index < candidates.size(); ++index) {
            if (reader(candidates[index])) {
                chosen = int32(index);
                state.store(UApplication::kSkinLoadDone, std::memory_order_release);
                return 0;
            }
        }
        state.store(UApplication::kSkinLoadFailed, std::memory_order_release);
        return 0;
    }
    // Read by the owner after the end.
    const FNPath* getChosen() const { return chosen >= 0 ? &candidates[chosen] : nullptr; }

private:
    std::vector<FNPath> candidates;
    Reader reader;
    std::atomic<int32>& state;
    int32 chosen = -1;
};

}  // namespace

bool UApplication::readSkinDescription(const FNPath&, FString& error, FString& context) {
    error = "No description reader";
    context = "";
    return false;
}

bool UApplication::loadSkin(const FNPath& file, bool showErrors) {
    FNPath path(file);
    if (!FNFileSystem::instance()->fileExists(&path)) {
        if (showErrors) {
            const std::string text = "Skin file '" + nativeText(file) + "' not found!";
            UAlert::showInformation(text.c_str());
        }
        return false;
    }
    FString error, context;
    if (!readSkinDescription(file, error, context)) {
        if (showErrors) {
            std::string text = "Skin parsing failed";
            if (!error.isEmpty()) text += std::string(": ") + error.text();
            if (!context.isEmpty()) text += std::string("\nContext: ") + context.text();
            UAlert::showInformation(text.c_str());
        }
        return false;
    }
    if (!acceptSkin()) return false;
    storeSkin(file);
    return true;
}

std::vector<FNPath> UApplication::defaultSkinCandidates() const {
    // The last skin while its file exists. There is no skin manager yet to
    // offer its default and its first skin.
    std::vector<FNPath> candidates;
    FDefaults* group = FDefaultPool::instance().getGroup(kSkinGroup, 0, false);
    if (auto* last = group ? static_cast<FNPath*>(group->getObject(kLastSkinKey, "FNPath")) : nullptr) {
        FNPath candidate(*last);
        if (FNFileSystem::instance()->fileExists(&candidate)) candidates.push_back(candidate);
    }
    return candidates;
}

bool UApplication::loadDefaultSkin(bool showErrors) {
    std::vector<std::string> tried;
    for (const FNPath& candidate : defaultSkinCandidates()) {
        const std::string text = nativeText(candidate);
        if (std::find(tried.begin(), tried.end(), text) != tried.end()) continue;
        tried.push_back(text);
        if (loadSkin(candidate, showErrors)) return true;
    }
    return false;
}

void UApplication::storeSkin(const FNPath& file) {
    if (FDefaults* group = FDefaultPool::instance().getGroup(kSkinGroup, 0, true))
        group->setObject(kLastSkinKey, new FNPath(file));
}

void UApplication::startSkinLoadThread() {
    waitForSkinLoad();
    skinLoadState.store(kSkinLoadRunning, std::memory_order_release);
    auto reader = [this](const FNPath& file) {
        FNPath path(file);
        FString error, context;
        return FNFileSystem::instance()->fileExists(&path) && readSkinDescription(file, error, context);
    };
    skinLoadThread = std::make_unique<SkinLoadThread>(defaultSkinCandidates(), reader, skinLoadState);
    if (!skinLoadThread->start()) {
        skinLoadThread.reset();
        skinLoadState.store(kSkinLoadFailed, std::memory_order_release);
    }
}

void UApplication::waitForSkinLoad() {
    if (!skinLoadThread) return;
    skinLoadThread->waitForEnd(-1);
    const FNPath* chosen = static_cast<SkinLoadThread*>(skinLoadThread.get())->getChosen();
    if (chosen) {
        if (acceptSkin())
            storeSkin(*chosen);
        else
            skinLoadState.store(kSkinLoadFailed, std::memory_order_release);
    }
    skinLoadThread.reset();
}

uint64 UApplication::getUniqueTimeStamp() {
    static std::mutex stampLock;
    static uint64 lastStamp = 0;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    uint64 stamp = uint64(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    std::lock_guard lock(stampLock);
    if (stamp <= lastStamp) stamp = lastStamp + 1;
    lastStamp = stamp;
    return stamp;
}
