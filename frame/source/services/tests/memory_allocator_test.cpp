// The allocator objects: the process-wide FAllocator and its named kinds, and
// the static allocator that plug-ins obtain by the interface's identifier.
#include "base/classregistry.h"
#include "services/fallocator.h"
#include "services/fmemoryallocatorimp.h"
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(MemoryAllocator, AnswersOnlyItsTwoIdentifiers) {
    FMemoryAllocatorImp* allocator = FMemoryAllocatorImp::getInstance();
    const struct {
        Orvanta::FUID id;
        bool answered;
    } cases[] = {
        {Orvanta::FUnknown::iid, true},
        {Orvanta::IMemoryAllocator::iid, true},
        {Orvanta::kCmObjectIID, false},
        {Orvanta::FUID(0x306627A6, 0x94D04879, 0x828E0215, 0x647EA9A4), false},
    };
    for (const auto& c : cases) {
        void* found = &found;
        EXPECT_EQ(allocator->queryInterface(c.id.toTUID(), &found), c.answered ? kResultOk : kNoInterface);
        EXPECT_EQ(found, c.answered ? static_cast<void*>(allocator) : nullptr);
    }
    EXPECT_EQ(allocator->addRef(), 1);
    EXPECT_EQ(allocator->release(), 1);
}

TEST(MemoryAllocator, AllocatesResizesAndFreesOnTheHeap) {
    Orvanta::IMemoryAllocator* allocator = FMemoryAllocatorImp::getInstance();
    auto* text = static_cast<char*>(allocator->allocate(6));
    ASSERT_NE(text, nullptr);
    std::memcpy(text, "hello", 6);
    text = static_cast<char*>(allocator->reallocate(text, 4096));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "hello");
    allocator->free(text);
    allocator->free(nullptr);
}

TEST(MemoryAllocator, IsTheHostClassOfItsIdentifier) {
    FMemoryAllocatorImp::registerHostClass();
    Orvanta::FUnknown* created = FHostClasses::createObject(Orvanta::IMemoryAllocator::iid.toTUID());
    EXPECT_EQ(created, FMemoryAllocatorImp::getInstance());
}

TEST(Allocator, TheDefaultAllocatorUsesTheHeap) {
    FAllocator* allocator = FAllocator::defaultAllocator;
    ASSERT_NE(allocator, nullptr);
    EXPECT_TRUE(allocator->isExactType("FAllocator"));
    void* memory = allocator->allocate(16);
    ASSERT_NE(memory, nullptr);
    memory = allocator->reallocate(memory, 32);
    EXPECT_TRUE(allocator->free(memory));
}

TEST(Allocator, KindsAreRegisteredUnderTheirNames) {
    for (const char* name : {"FAllocator", "FSharedAllocator", "FLockedAllocator"}) {
        const ClassRecord* record = FClassRegistry::instance().findClass(name);
        ASSERT_NE(record, nullptr) << name;
        CmObject* object = FClassRegistry::instance().createObject(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_TRUE(object->isExactType(name));
        EXPECT_TRUE(object->isTypeOf("FAllocator"));
        CmObject* copy = object->clone();
        EXPECT_TRUE(copy->isExactType(name));
        copy->release();
        object->release();
    }
    EXPECT_STREQ(FClassRegistry::instance().findClass("FLockedAllocator")->getParent()->getName(), "FAllocator");
}

}  // namespace
