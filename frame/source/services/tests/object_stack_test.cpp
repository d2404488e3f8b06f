// The object stack: last in, first out, with the list's ownership rules.
#include "services/cmstack.h"
#include "storage/fmemorystream.h"
#include "storage/tests/testobjectarchive.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Plate : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(Plate, CmObject)

public:
    explicit Plate(int32 number = 0) : number(number) {}
    Plate(const Plate& other) : CmObject(other), number(other.number) {}
    ~Plate() override { ++destroyed; }

    int32 number;
    static inline int destroyed = 0;
};

// A persistent element: its number is its record.
class StackedNumber : public CmObject {
    CM_DECLARE_CLASS(StackedNumber, CmObject)

public:
    explicit StackedNumber(int32 number = 0) : number(number) {}
    bool write(FArchive* archive) const override { return archive->getStream()->writeInt32(number); }
    bool read(FArchive* archive) override { return archive->getStream()->readInt32(number); }

    int32 number;
};

CM_DEFINE_CLASS(StackedNumber)

TEST(ObjectStack, PopsInReverseOrderOfPushing) {
    Plate a(1);
    Plate b(2);
    CmStack stack;
    EXPECT_TRUE(stack.push(&a));
    EXPECT_TRUE(stack.push(&b));
    EXPECT_EQ(stack.top(), &b);
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(stack.pop(), &b);
    EXPECT_EQ(stack.pop(), &a);
    EXPECT_EQ(stack.pop(), nullptr);
    EXPECT_EQ(stack.top(), nullptr);
}

TEST(ObjectStack, RefusesNull) {
    Plate a;
    CmStack stack;
    stack.push(&a);
    EXPECT_FALSE(stack.push(nullptr));
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.top(), &a);
}

TEST(ObjectStack, IteratesFromTheTopDown) {
    Plate a(1);
    Plate b(2);
    Plate c(3);
    CmStack stack;
    for (Plate* plate : {&a, &b, &c}) stack.push(plate);
    CmIterator* iterator = stack.newIterator();
    EXPECT_EQ(iterator->next(), &c);
    EXPECT_EQ(iterator->next(), &b);
    EXPECT_EQ(iterator->next(), &a);
    EXPECT_TRUE(iterator->isDone());
    delete iterator;
}

TEST(ObjectStack, RetainingStackHoldsAReferenceThatPopHandsOver) {
    auto* plate = new Plate;
    CmStack stack;
    stack.setOwnership(CmContainer::kRetained);
    stack.push(plate);
    EXPECT_EQ(plate->getRefCount(), 2);
    CmObject* popped = stack.pop();
    EXPECT_EQ(plate->getRefCount(), 2);
    popped->release();
    EXPECT_EQ(plate->release(), 0);
}

TEST(ObjectStack, OwningStackReleasesWhatIsLeft) {
    Plate::destroyed = 0;
    auto* stack = new CmStack;
    stack->setOwnership(CmContainer::kOwned);
    stack->push(new Plate(1));
    stack->push(new Plate(2));
    CmObject* taken = stack->pop();
    stack->release();
    EXPECT_EQ(Plate::destroyed, 1);
    taken->release();
    EXPECT_EQ(Plate::destroyed, 2);
}

TEST(ObjectStack, CopyKeepsTheTopAndClonesWhenOwning) {
    CmStack stack;
    stack.setOwnership(CmContainer::kOwned);
    stack.push(new Plate(1));
    stack.push(new Plate(2));
    CmStack copy(stack);
    EXPECT_EQ(copy.getOwnership(), CmContainer::kOwned);
    ASSERT_EQ(copy.count(), 2);
    EXPECT_NE(copy.top(), stack.top());
    EXPECT_EQ(static_cast<Plate*>(copy.top())->number, 2);
    EXPECT_EQ(static_cast<Plate*>(copy.at(1))->number, 1);
}

TEST(ObjectStack, ReadsBackWithTheSameTop) {
    CmStack stack;
    stack.setOwnership(CmContainer::kOwned);
    for (int32 number : {1, 2, 3}) stack.push(new StackedNumber(number));

    FMemoryStream stream;
    {
        TestObjectArchive writer(&stream, true);
        ASSERT_TRUE(writer.writeObject(&stack));
    }
    stream.rewind();
    TestObjectArchive reader(&stream, false);
    std::unique_ptr<CmObject, void (*)(CmObject*)> read(reader.readObject("CmStack"),
                                                        [](CmObject* object) { object->release(); });
    ASSERT_NE(read, nullptr);
    auto* back = static_cast<CmStack*>(read.get());
    EXPECT_EQ(back->getOwnership(), CmContainer::kOwned);
    ASSERT_EQ(back->count(), 3);
    for (int32 expected : {3, 2, 1}) {
        auto* top = static_cast<StackedNumber*>(back->pop());
        EXPECT_EQ(top->number, expected);
        top->release();
    }
}

TEST(ObjectStack, IsAListCreatedByName) {
    CmStack stack;
    EXPECT_STREQ(stack.getClassName(), "CmStack");
    EXPECT_TRUE(stack.isExactType("CmStack"));
    EXPECT_FALSE(stack.isExactType("CmLinkedList"));
    EXPECT_TRUE(stack.isTypeOf("CmLinkedList"));
    EXPECT_TRUE(stack.isTypeOf("CmContainer"));
    EXPECT_EQ(CmStack::classRecord.getParent(), &CmLinkedList::classRecord);
    CmObject* made = CmStack::classRecord.createInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isExactType("CmStack"));
    made->release();
    CmStack* clone = stack.clone();
    EXPECT_TRUE(clone->isExactType("CmStack"));
    clone->release();
}

}  // namespace
