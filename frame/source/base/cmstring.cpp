// The string objects, splitString and StringResult.
#include "base/cmstring.h"

#include "base/cmcontainer.h"
#include "base/fattributes.h"
#include "storage/farchive.h"

CM_DEFINE_CLASS(CmString)

// ---- CmString -------------------------------------------------------------------

CmString::CmString(int32 count, char c) { assignChars(c, count); }

const CmString* CmString::asString(const CmObject* other) const {
    return other && other->isTypeOf(kClassName) ? static_cast<const CmString*>(other) : nullptr;
}

bool CmString::isEqual(const CmObject* other) const {
    const CmString* string = asString(other);
    return string ? Orvanta::String::compare(*string, 0) == 0 : other == this;
}

int32 CmString::compare(const CmObject* other) const {
    const CmString* string = asString(other);
    return string ? Orvanta::String::compare(*string, 0) : CmObject::compare(other);
}

uint32 CmString::hash(uint32 tableSize) const {
    if (tableSize == 0)
        return 0;
    uint32 h = 0;
    for (const char* p = text(); *p; ++p)
        h = (h * 64 + static_cast<unsigned char>(toLowerChar(*p))) % tableSize;
    return h;
}

bool CmString::read(FArchive* archive) { return archive && Orvanta::String::read(*archive); }

bool CmString::write(FArchive* archive) const { return archive && Orvanta::String::write(*archive); }

bool CmString::storeAttributes(FAttributes* attributes) const {
    return attributes && attributes->setString(kTextKey, *this, false);
}

bool CmString::restoreAttributes(FAttributes* attributes) {
    return attributes && attributes->getString(kTextKey, *this);
}

// ---- CmTmpString ----------------------------------------------------------------

CmTmpString::CmTmpString(const char* text) { adopt(const_cast<char*>(text)); }

CmTmpString::~CmTmpString() {
    if (!ownsText)
        detach();
}

// ---- splitString ----------------------------------------------------------------

namespace {

void addPiece(CmContainer* container, CmString* piece, bool trimPiece) {
    if (trimPiece)
        piece->trim();
    if (piece->isEmpty() || !container->add(piece))
        piece->release();
}

}  // namespace

int32 splitString(const char* text, CmContainer* container, char separator, bool trimPieces) {
    if (!container)
        return 0;
    container->setOwnership(CmContainer::kOwned);
    Orvanta::String rest(text);
    for (int32 at = rest.indexOf(separator, 0); at >= 0; at = rest.indexOf(separator, 0)) {
        addPiece(container, new CmString(rest.text(), at), trimPieces);
        rest.remove(0, at + 1);
    }
    addPiece(container, new CmString(rest), trimPieces);
    return container->size();
}

// ---- Orvanta::StringResult ------------------------------------------------------

namespace Orvanta {

tresult StringResult::queryInterface(const TUID id, void** obj) {
    if (kFUnknownIID.matches(id) || IStringResult::iid.matches(id)) {
        addRef();
        *obj = static_cast<IStringResult*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

int32 StringResult::release() {
    if (--refCount > 0)
        return refCount;
    delete this;
    return 0;
}

void StringResult::setText(const char* newText) {
    if (newText != text.text())
        text.assign(newText, -1);
}

}  // namespace Orvanta
