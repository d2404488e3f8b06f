// CPluginFactory: a class list grown ten entries at a time, searched by
// class identifier when the host asks for an object.
#include "services/cpluginfactory.h"

#include <cstdlib>
#include <cstring>

namespace Orvanta {

CPluginFactory* gPluginFactory = nullptr;

CPluginFactory::CPluginFactory(const PluginFactoryInfo& info) : factoryInfo(info) {}

CPluginFactory::~CPluginFactory() {
    std::free(classes);
    if (gPluginFactory == this) gPluginFactory = nullptr;
}

bool CPluginFactory::registerClass(const PluginClassInfo2* info, CreateFunction create, void* context) {
    if (!info || !create) return false;
    if (classCount == capacity) {
        const int32 grown = capacity + kGrowth;
        void* larger = std::realloc(classes, sizeof(ClassEntry) * size_t(grown));
        if (!larger) return false;
        classes = static_cast<ClassEntry*>(larger);
        capacity = grown;
    }
    classes[classCount++] = ClassEntry{*info, create, context};
    return true;
}

tresult CPluginFactory::queryInterface(const TUID id, void** obj) {
    if (FUnknown::iid.matches(id) || IPluginFactory::iid.matches(id) || IPluginFactory2::iid.matches(id)) {
        addRef();
        *obj = this;
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

int32 CPluginFactory::addRef() { return ++references; }

int32 CPluginFactory::release() {
    const int32 left = --references;
    if (left == 0) delete this;
    return left;
}

tresult CPluginFactory::getFactoryInfo(PluginFactoryInfo* info) {
    if (!info) return kInvalidArgument;
    *info = factoryInfo;
    return kResultOk;
}

int32 CPluginFactory::countClasses() { return classCount; }

const CPluginFactory::ClassEntry* CPluginFactory::entryAt(int32 index) const {
    return index >= 0 && index < classCount ? &classes[index] : nullptr;
}

tresult CPluginFactory::getClassInfo(int32 index, PluginClassInfo* info) {
    const ClassEntry* entry = entryAt(index);
    if (!entry || !info) return kInvalidArgument;
    // The short record is the first part of the whole one.
    std::memcpy(info, &entry->info, sizeof(PluginClassInfo));
    return kResultOk;
}

tresult CPluginFactory::getClassInfo2(int32 index, PluginClassInfo2* info) {
    const ClassEntry* entry = entryAt(index);
    if (!entry || !info) return kInvalidArgument;
    *info = entry->info;
    return kResultOk;
}

tresult CPluginFactory::createInstance(const TUID classId, const TUID interfaceId, void** object) {
    *object = nullptr;
    for (int32 index = 0; index < classCount; ++index) {
        const ClassEntry& entry = classes[index];
        if (std::memcmp(entry.info.classId, classId, sizeof(TUID)) != 0) continue;
        FUnknown* made = entry.create(entry.context);
        if (!made) return kNoInterface;
        const tresult answer = made->queryInterface(interfaceId, object);
        made->release();
        return answer == kResultOk ? kResultOk : kNoInterface;
    }
    return kNoInterface;
}

}  // namespace Orvanta
