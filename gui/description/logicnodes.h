// Elements that carry values and build-time logic: "define", "property",
// "variant", "set", "mutable" and "for". They hold and keep these values;
// the view builder evaluates them.
#pragma once

#include "description/ftagnode.h"
#include "drawing/upoint.h"

// A named integer constant.
class FDefinitionNode : public FTagNode {
    LUMORA_ELEMENT(FDefinitionNode, FTagNode, 30)

public:
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    int32 getValue() const { return value; }

private:
    int32 value = 0;
};

// A named text value of its parent: name = the property name, data = its value.
class FPropertyNode : public FTagNode {
    LUMORA_ELEMENT(FPropertyNode, FTagNode, 42)

public:
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
};

// The condition is kept in the name.
class FConditionalNode : public FTagNode {
public:
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
};

class FVariantNode : public FConditionalNode {
    LUMORA_ELEMENT(FVariantNode, FTagNode, 39)
};

class FConditionNode : public FConditionalNode {
    LUMORA_ELEMENT(FConditionNode, FTagNode, 44)
};

// A variable bound to a setting under a condition.
class FMutableNode : public FTagNode {
    LUMORA_ELEMENT(FMutableNode, FTagNode, 45)

public:
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    const FString& getVariable() const { return variable; }
    const FString& getSetting() const { return setting; }
    const FString& getCondition() const { return condition; }

private:
    FString variable;
    FString setting;
    FString condition;
};

// A loop over an integer range that repeats its children; the loop
// variable's name is kept in the node name.
class FForLoopNode : public FTagNode {
    LUMORA_ELEMENT(FForLoopNode, FTagNode, 43)

public:
    static constexpr uint32 kFailSkip = 0x1;
    static constexpr uint32 kFailSpace = 0x2;

    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    const UPoint& getRange() const { return range; }
    const UPoint& getOffset() const { return offset; }
    int32 getStep() const { return step; }
    const FString& getCondition() const { return condition; }
    uint32 getStyle() const { return style; }

private:
    UPoint range;
    UPoint offset;
    FString condition;
    int32 step = 0;
    uint32 style = 0;
};
