// ZozFactory: stands for one optional library that may serve a module with
// processor-specific code. The factory opens the library by file name (see
// SharedLibrary: "Name.bundle", then "Name.so", beside the executable), asks
// its "Check<Class>" entry for the interface version and keeps the library
// and its "Create<Class>" entry only when the version is the one required.
// create then hands the portable object to the library, or gives it back
// unchanged when there is no usable library. Nothing here is reported: every
// path leaves a working module.
//
// Factories live on the main thread, from start-up to shut-down; the module
// objects they make are used from any thread.
#pragma once

#include "curves/optimised/basemodule.h"

class Brastel;
class IntFloatConverter;
class Quenlow;
class SharedLibrary;
class ZozChannelSplitter;

class ZozFactory {
public:
    ZozFactory() = default;
    ~ZozFactory();
    ZozFactory(const ZozFactory&) = delete;
    ZozFactory& operator=(const ZozFactory&) = delete;

    // [main-thread] Binds the factory to its library; the base does nothing.
    virtual void load(const char* folder);
    // [main-thread] Closes and forgets the library, when there is one.
    virtual void unload();
    // [main-thread] The module to use: the library's, or generic itself.
    virtual BaseModule* create(BaseModule* generic, int32_t argument);
    // [main-thread] A description of an implementation; none is written.
    virtual int32_t describe(int32_t implementationId, char* text, int32_t size);
    // [main-thread] Whether a library is bound.
    virtual bool isLoaded() const { return library != nullptr; }

    // Longest class name the entry names can carry, and longest path.
    static constexpr int32_t kMaxClassName = 248;
    static constexpr int32_t kMaxPath = 1023;

protected:
    // Opens folder/fileName (fileName alone without a folder) and keeps it
    // when "Check<className>" answers requiredVersion.
    void load(const char* folder, const char* fileName, const char* className, int32_t requiredVersion);
    BaseModule* create(const char* className, BaseModule* generic, int32_t argument);
    int32_t describe(const char* className, int32_t implementationId, char* text, int32_t size);

private:
    SharedLibrary* library = nullptr;
    ZozCreateEntry createEntry = nullptr;
};

// The four factories differ only in the library file, the class name and the
// interface version they require; each loads at construction.
template <class Module, const char* FileName, const char* ClassName, int32_t RequiredVersion>
class ZozModuleFactory final : public ZozFactory {
public:
    explicit ZozModuleFactory(const char* folder) { ZozModuleFactory::load(folder); }

    void load(const char* folder) override { ZozFactory::load(folder, FileName, ClassName, RequiredVersion); }
    BaseModule* create(BaseModule* generic, int32_t argument) override {
        return ZozFactory::create(ClassName, generic, argument);
    }
    int32_t describe(int32_t implementationId, char* text, int32_t size) override {
        return ZozFactory::describe(ClassName, implementationId, text, size);
    }
    // [main-thread] The module to use, typed.
    Module* create(Module* generic, int32_t argument) {
        return static_cast<Module*>(create(static_cast<BaseModule*>(generic), argument));
    }
};

namespace zozlibraries {
inline constexpr char kDorrance[] = "Dorrance";
inline constexpr char kBrastel[] = "Brastel";
inline constexpr char kFennick[] = "Fennick";
inline constexpr char kQuenlow[] = "Quenlow";
inline constexpr char kIntFloatConverterClass[] = "IntFloatConverter";
inline constexpr char kBrastelClass[] = "Brastel";
inline constexpr char kZozChannelSplitterClass[] = "ZozChannelSplitter";
inline constexpr char kQuenlowClass[] = "Quenlow";
}  // namespace zozlibraries

using ZozIntFloatConvFactory = ZozModuleFactory<IntFloatConverter, zozlibraries::kDorrance,
                                                zozlibraries::kIntFloatConverterClass, 3>;
using BrastelFactory = ZozModuleFactory<Brastel, zozlibraries::kBrastel, zozlibraries::kBrastelClass, 3>;
using ZozChannelSplitterFactory = ZozModuleFactory<ZozChannelSplitter, zozlibraries::kFennick,
                                                   zozlibraries::kZozChannelSplitterClass, 2>;
using QuenlowFactory = ZozModuleFactory<Quenlow, zozlibraries::kQuenlow, zozlibraries::kQuenlowClass, 3>;
