// A small object archive for tests of object records. Each object is stored
// as kNewObject, its counted class name and its own record; an object written
// before (with the register flag) is stored as kReference and its number.
// Reading makes objects by class name through the class registry and keeps one
// reference to each registered object until the archive goes.
#pragma once

#include "base/classregistry.h"
#include "base/cmobject.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

class TestObjectArchive : public FArchive {
public:
    static constexpr int32 kNewObject = 1;
    static constexpr int32 kReference = 2;

    using FArchive::FArchive;
    using FArchive::readObject;
    using FArchive::writeObject;

    ~TestObjectArchive() override {
        for (CmObject* object : known) object->release();
    }

    bool writeObject(CmObject* object, bool registerObject) override {
        const auto found = std::find(written.begin(), written.end(), object);
        if (found != written.end())
            return stream->writeInt32(kReference) && stream->writeInt32(int32(found - written.begin()));
        if (registerObject) written.push_back(object);
        return stream->writeInt32(kNewObject) && stream->writeCString(object->getClassName()) &&
               object->write(this);
    }

    CmObject* readObject(const char* className, bool registerObject) override {
        int32 kind = 0;
        if (!stream->readInt32(kind)) return fail(kResultNoObject);
        if (kind == kReference) return resolveReference();
        std::unique_ptr<char, decltype(&std::free)> name(stream->readCString(), &std::free);
        CmObject* object = name ? FClassRegistry::instance().createObject(name.get()) : nullptr;
        if (!object) return fail(kResultNoObject);
        if (className && !object->isTypeOf(className)) return fail(kResultWrongClass, object);
        if (!object->read(this)) return fail(kResultObjectSkipped, object);
        if (registerObject) {
            object->addRef();
            known.push_back(object);
        }
        return object;
    }

private:
    CmObject* fail(int32 code, CmObject* object = nullptr) {
        if (result == kResultGood) result = code;
        if (object) object->release();
        return nullptr;
    }

    CmObject* resolveReference() {
        int32 number = -1;
        stream->readInt32(number);
        if (number < 0 || number >= int32(known.size())) return fail(kResultNoObject);
        known[size_t(number)]->addRef();
        return known[size_t(number)];
    }

    std::vector<CmObject*> written;
    std::vector<CmObject*> known;
};
