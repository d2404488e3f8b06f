// What the dictionaries do to the reference counts of keys, values and
// associations in modes 0, 1 and 2: every association is held once and let go
// by remove and removeAll; keys and values are handed over in modes 1 and 2.
#include "base/cmbtreedictionary.h"
#include "base/cmdictionary.h"
#include "base/cmhashdictionary.h"
#include "containertestvalue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Kind {
    const char* name;
    std::function<CmContainer*()> make;
};

template <class Dictionary>
Kind kindOf(const char* name) {
    return {name, [] { return new Dictionary; }};
}

const Kind kKinds[] = {kindOf<CmDictionary>("List"), kindOf<CmHashDictionary>("Hash"),
                       kindOf<CmBTreeDictionary>("BTree")};

// The protocol is the same template over each base; this reaches it through
// the one interface the three share.
template <class Operation>
auto withDictionary(CmContainer* container, Operation operation) {
    if (auto* list = dynamic_cast<CmDictionary*>(container)) return operation(*list);
    if (auto* hashed = dynamic_cast<CmHashDictionary*>(container)) return operation(*hashed);
    return operation(*static_cast<CmBTreeDictionary*>(container));
}

enum class Removal { kRemove, kRemoveAll, kDestroy };

struct Mode {
    uint16 mode;
    int32 keptKey;  // count of a key (and of a value) that one other holder keeps, after removal
};

const Mode kModes[] = {{CmContainer::kPointed, 2}, {CmContainer::kOwned, 1}, {CmContainer::kRetained, 1}};

using Case = std::tuple<Kind, Mode, Removal>;

class DictionaryOwnership : public testing::TestWithParam<Case> {};

TEST_P(DictionaryOwnership, RemovalReleasesAssociationKeyAndValueOnce) {
    const auto& [kind, mode, removal] = GetParam();
    int32 destroyed = 0;
    CmContainer* dictionary = kind.make();
    dictionary->setOwnership(mode.mode);
    auto* key = new ContainerTestValue(1, 0, &destroyed);
    auto* value = new ContainerTestValue(2, 0, &destroyed);
    key->incRef();
    value->incRef();
    ASSERT_TRUE(withDictionary(dictionary, [&](auto& d) { return d.add(key, value); }));
    CmAssociation* association = withDictionary(dictionary, [&](auto& d) { return d.findAssociation(key); });
    association->incRef();  // to watch it
    EXPECT_EQ(association->getRefCount(), 2);
    EXPECT_EQ(key->getRefCount(), 2);

    switch (removal) {
        case Removal::kRemove:
            EXPECT_TRUE(withDictionary(dictionary, [&](auto& d) { return d.remove(key); }));
            break;
        case Removal::kRemoveAll: dictionary->removeAll(); break;
        case Removal::kDestroy: dictionary->release(); dictionary = nullptr; break;
    }
    EXPECT_EQ(association->getRefCount(), 1);
    EXPECT_EQ(key->getRefCount(), mode.keptKey);
    EXPECT_EQ(value->getRefCount(), mode.keptKey);
    if (dictionary) {
        EXPECT_EQ(dictionary->getOwnership(), mode.mode);
    }

    association->release();
    for (CmObject* object : {static_cast<CmObject*>(key), static_cast<CmObject*>(value)}) {
        while (object->getRefCount() > 1) object->release();
        object->release();
    }
    EXPECT_EQ(destroyed, 2);
    if (dictionary) dictionary->release();
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
    static const char* const removals[] = {"Remove", "RemoveAll", "Destroy"};
    const auto& [kind, mode, removal] = info.param;
    return std::string(kind.name) + "Mode" + std::to_string(mode.mode) + removals[int(removal)];
}

INSTANTIATE_TEST_SUITE_P(Table, DictionaryOwnership,
                         testing::Combine(testing::ValuesIn(kKinds), testing::ValuesIn(kModes),
                                          testing::Values(Removal::kRemove, Removal::kRemoveAll,
                                                          Removal::kDestroy)),
                         caseName);

class DictionaryAssociationOwnership : public testing::TestWithParam<std::tuple<Kind, Mode>> {};

// A caller's association: modes 0 and 1 take the caller's reference, mode 2
// adds one of its own.
TEST_P(DictionaryAssociationOwnership, CallersAssociationIsHeldOnce) {
    const auto& [kind, mode] = GetParam();
    CmContainer* dictionary = kind.make();
    dictionary->setOwnership(mode.mode);
    ContainerTestValue key(1);
    auto* association = new CmAssociation(mode.mode == CmContainer::kPointed ? &key : new ContainerTestValue(1),
                                          nullptr);
    association->incRef();  // to watch it
    ASSERT_TRUE(dictionary->add(association));
    EXPECT_EQ(association->getRefCount(), mode.mode == CmContainer::kRetained ? 3 : 2);
    ContainerTestValue probe(1);
    EXPECT_TRUE(withDictionary(dictionary, [&](auto& d) { return d.remove(&probe); }));
    EXPECT_EQ(association->getRefCount(), mode.mode == CmContainer::kRetained ? 2 : 1);
    while (association->getRefCount() > 1) association->release();
    association->release();
    dictionary->release();
}

TEST_P(DictionaryAssociationOwnership, ReplacedValueIsReleasedWhenHandedOver) {
    const auto& [kind, mode] = GetParam();
    CmContainer* dictionary = kind.make();
    dictionary->setOwnership(mode.mode);
    ContainerTestValue key(1);
    auto* old = new ContainerTestValue(2);
    old->incRef();
    key.incRef();  // the dictionary may release the key it was handed
    withDictionary(dictionary, [&](auto& d) { return d.add(&key, old); });
    EXPECT_TRUE(withDictionary(dictionary, [&](auto& d) { return d.replaceValue(&key, nullptr); }));
    EXPECT_EQ(old->getRefCount(), mode.keptKey);
    while (old->getRefCount() > 1) old->release();
    old->release();
    dictionary->release();
}

std::string kindAndModeName(const testing::TestParamInfo<std::tuple<Kind, Mode>>& info) {
    return std::string(std::get<0>(info.param).name) + "Mode" + std::to_string(std::get<1>(info.param).mode);
}

INSTANTIATE_TEST_SUITE_P(Table, DictionaryAssociationOwnership,
                         testing::Combine(testing::ValuesIn(kKinds), testing::ValuesIn(kModes)), kindAndModeName);

}  // namespace
