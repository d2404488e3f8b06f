// A small object archive for tests of object records: each object is stored
// as its counted class name followed by its own record, null as an empty name.
// Reading makes objects by class name through the class registry.
#pragma once

#include "base/classregistry.h"
#include "base/cmobject.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

#include <cstdlib>
#include <memory>

class RecordArchive : public FArchive {
public:
    using FArchive::FArchive;
    using FArchive::readObject;
    using FArchive::writeObject;

    bool writeObject(CmObject* object, bool) override {
        return stream->writeCString(object ? object->getClassName() : nullptr) && (!object || object->write(this));
    }

    CmObject* readObject(const char* className, bool) override {
        std::unique_ptr<char, decltype(&std::free)> name(stream->readCString(), &std::free);
        CmObject* object = name ? FClassRegistry::instance().createObject(name.get()) : nullptr;
        if (object && (!className || object->isTypeOf(className)) && object->read(this))
            return object;
        if (object)
            object->release();
        return nullptr;
    }
};
