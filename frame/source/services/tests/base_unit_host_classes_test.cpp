// What plug-ins get when they ask the host for the interfaces of the base
// units: shared services answer the one process-wide object, value and pool
// interfaces a new object per request, each of its own class.
#include "base/cmobject.h"
#include "services/idate.h"
#include "services/idefaultpool.h"
#include "services/itime.h"
#include "services/itranslator.h"
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BaseUnitHostClasses, EachIdentifierGivesItsObject) {
    runDeferredRegistrations();
    const struct {
        Orvanta::FUID id;
        const char* className;  // null: not a CmObject
        bool shared;
    } cases[] = {
        {Orvanta::IDefaultPool::iid, "FDefaultPool", true},
        {Orvanta::IDefaultPool2::iid, "FDefaultPool", true},
        {Orvanta::IPlugDefaults::iid, "FDefaultPool", false},
        {Orvanta::ITranslator::iid, nullptr, true},
        {Orvanta::ITranslator::kSecondIID, nullptr, true},
        {Orvanta::ITime::iid, "CmTime", false},
        {Orvanta::IDate::iid, "CmDate", false},
    };
    for (const auto& c : cases) {
        const std::string id = c.id.toString();
        Orvanta::FUnknown* first = FHostClasses::createObject(c.id.toTUID());
        Orvanta::FUnknown* second = FHostClasses::createObject(c.id.toTUID());
        ASSERT_NE(first, nullptr) << id;
        ASSERT_NE(second, nullptr) << id;
        EXPECT_EQ(first == second, c.shared) << id;
        if (c.className) {
            EXPECT_NE(cmObjectCast(first, c.className), nullptr) << id;
        }

        // The object answers the identifier it was made for with the same part.
        void* asked = nullptr;
        EXPECT_EQ(first->queryInterface(c.id.toTUID(), &asked), kResultOk) << id;
        EXPECT_EQ(asked, first) << id;
        if (asked) first->release();
        first->release();
        second->release();
    }
}

}  // namespace
