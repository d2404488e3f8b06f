// FNPlugFileIterator: the interface answer, and the host class plug-ins make it by.
#include "files/fnplugfileiterator.h"

#include "storage/hostclasses.h"

namespace {

void registerHostClass() {
    FHostClasses::registerClass(Orvanta::IFileIterator::iid.toTUID(), []() -> Orvanta::FUnknown* {
        return (new FNPlugFileIterator)->getIteratorInterface();
    });
}

FDeferredRegistrar hostClass(&registerHostClass);

}  // namespace

tresult FNPlugFileIterator::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IFileIterator::iid.matches(id)) {
        addRef();
        *obj = getIteratorInterface();
        return kResultOk;
    }
    return FNFileIterator::queryInterface(id, obj);
}
