// UConverter, the registry of import/export and conversion helpers. Commands,
// drag and drop and the file menus ask it which file types an object can be
// exported to, which filter imports a class from a file type, and to export,
// import or convert objects. Filters are consulted in the order of
// registration. Main thread only.
//
// Registering a filter hands its reference to the converter, which keeps it
// until the filter is removed (the caller gets the reference back) or the
// converter goes, which releases every filter once.
#pragma once

#include "base/cmlinkedlist.h"

class FFileType;
class FStream;
class UFileFilter;
class UObjectFilter;

class UConverter : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UConverter, CmObject)

public:
    UConverter();
    UConverter(const UConverter&) = delete;
    UConverter& operator=(const UConverter&) = delete;
    ~UConverter() override;

    // [main-thread] The converter of the process, made on first use; the
    // start-up routine "UConverter" registers the text filter with it.
    static UConverter& instance();

    // False for null.
    bool addFileFilter(UFileFilter* filter);
    bool removeFileFilter(UFileFilter* filter);
    bool addObjectFilter(UObjectFilter* filter);
    bool removeObjectFilter(UObjectFilter* filter);

    // The first filter of the class (when given) whose type matches type (when
    // given); null when none, and when neither is given.
    UFileFilter* findFileFilter(const char* className, const FFileType* type) const;
    // The first filter that accepts object (when given) whose type matches
    // type (when given); null when none, and when neither is given.
    UFileFilter* findFileFilterForObject(const CmObject* object, const FFileType* type) const;
    // A new list the caller owns (mode 1) of copies of the file types object
    // can be exported to, each once; null when there are none.
    CmLinkedList* exportFileTypes(const CmObject* object) const;
    bool canExport(const CmObject* object, const FFileType* type = nullptr) const;
    bool canHandleObject(bool import, const CmObject* object, const FFileType* type) const;
    // Through the filter for object and the stream's file type.
    bool exportObject(CmObject* object, FStream* stream);
    // A new object of the class (the caller owns it) read from the stream by
    // the filter for the class and the stream's file type; null when there is
    // none or the import fails.
    CmObject* importObject(FStream* stream, const char* className);

    // The first object filter from object's exact class to a registered class
    // that is a kind of targetClass, and that can convert this object.
    UObjectFilter* findObjectFilter(CmObject* object, const char* targetClass) const;
    bool canConvert(CmObject* object, const char* targetClass) const;
    // The first object such a filter makes (the caller owns it); null when none.
    CmObject* convertObject(CmObject* object, const char* targetClass) const;

private:
    CmLinkedList objectFilters;
    CmLinkedList fileFilters;
};
