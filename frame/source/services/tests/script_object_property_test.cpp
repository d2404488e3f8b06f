// Script objects: properties kept by identifier once the object has a
// property list, foreign objects wrapped with a reference of their own, and
// the engine's view through Orvanta::IScriptObject.
#include "base/cmstring.h"
#include "services/fscriptobject.h"
#include "services/iscriptengine.h"
#include "services/tests/countedforeign.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class PropertyObject : public FScriptObject {
public:
    PropertyObject() { makePropertyList(); }
};

TEST(ScriptObject, WithoutAPropertyListNothingIsHandled) {
    FScriptObject object;
    FVariantValue value;
    value.setInt(1);
    EXPECT_EQ(object.setProperty(1, value), Orvanta::IScriptObject::kNotHandled);
    EXPECT_EQ(object.getProperty(1, value), Orvanta::IScriptObject::kNotHandled);
    EXPECT_EQ(value.intValue, 1);
    FScriptArguments none;
    EXPECT_EQ(object.invoke(0, none, value), Orvanta::IScriptObject::kNotHandled);
    EXPECT_EQ(object.getClassDescription(), nullptr);
}

TEST(ScriptObject, KeepsNumbersAndTextsByIdentifier) {
    PropertyObject object;
    FVariantValue value;
    value.setInt(-3);
    EXPECT_EQ(object.setProperty(1, value), Orvanta::IScriptObject::kHandled);
    value.setFloat(2.5);
    object.setProperty(2, value);
    char text[] = "title";
    value.setString(text, false);
    object.setProperty(3, value);
    value.setString(nullptr, false);
    object.setProperty(4, value);
    text[0] = 'X';

    FVariantValue out;
    EXPECT_EQ(object.getProperty(1, out), Orvanta::IScriptObject::kHandled);
    EXPECT_EQ(out.type, FVariantValue::kInteger);
    EXPECT_EQ(out.intValue, -3);
    object.getProperty(2, out);
    EXPECT_EQ(out.type, FVariantValue::kFloat);
    EXPECT_EQ(out.floatValue, 2.5);
    object.getProperty(3, out);
    EXPECT_EQ(out.type, FVariantValue::kString);  // pointing into the object, not owned
    EXPECT_STREQ(out.string, "title");
    object.getProperty(4, out);
    EXPECT_STREQ(out.string, "");
    EXPECT_EQ(object.getProperty(9, out), Orvanta::IScriptObject::kNotHandled);
}

TEST(ScriptObject, ValuesOfOtherTypesAreAcceptedAndIgnored) {
    PropertyObject object;
    FVariantValue value;
    value.type = kScriptFunction;
    value.intValue = 12;
    EXPECT_EQ(object.setProperty(5, value), Orvanta::IScriptObject::kHandled);
    FVariantValue out;
    EXPECT_EQ(object.getProperty(5, out), Orvanta::IScriptObject::kNotHandled);
}

TEST(ScriptObject, ForeignObjectsAreWrappedWithAReferenceOfTheirOwn) {
    CountedForeign foreign;
    {
        PropertyObject object;
        FVariantValue value;
        value.setObject(&foreign, false);
        EXPECT_EQ(object.setProperty(1, value), Orvanta::IScriptObject::kHandled);
        EXPECT_EQ(foreign.references, 2);

        FVariantValue out;
        ASSERT_EQ(object.getProperty(1, out), Orvanta::IScriptObject::kHandled);
        ASSERT_EQ(out.type, FVariantValue::kObject);
        void* found = nullptr;
        ASSERT_EQ(out.object->queryInterface(Orvanta::FUnknown::iid.toTUID(), &found), kResultOk);
        EXPECT_EQ(found, &foreign);
        foreign.release();

        value.setObject(nullptr, false);
        object.setProperty(1, value);
        EXPECT_EQ(foreign.references, 1);
        EXPECT_EQ(object.getProperty(1, out), Orvanta::IScriptObject::kNotHandled);
        value.setObject(&foreign, false);
        object.setProperty(2, value);
    }
    EXPECT_EQ(foreign.references, 1);
}

TEST(ScriptObject, TheEngineSeesItThroughItsInterface) {
    auto* object = new PropertyObject;
    void* found = nullptr;
    ASSERT_EQ(object->queryInterface(Orvanta::IScriptObject::iid.toTUID(), &found), kResultOk);
    auto* face = static_cast<Orvanta::IScriptObject*>(found);
    EXPECT_EQ(object->getRefCount(), 2);
    FVariantValue value;
    value.setInt(8);
    face->setProperty(6, value);
    FVariantValue out;
    EXPECT_EQ(face->getProperty(6, out), Orvanta::IScriptObject::kHandled);
    EXPECT_EQ(out.intValue, 8);
    face->release();

    EXPECT_EQ(object->queryInterface(Orvanta::kCmObjectIID.toTUID(), &found), kResultOk);
    EXPECT_EQ(found, static_cast<CmObject*>(object));
    EXPECT_TRUE(object->isTypeOf("FScriptObject"));
    object->release();
}

}  // namespace
