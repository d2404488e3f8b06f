// Elements of user-customisable layouts: "customsettings" (one layout),
// "customgroup" (a group of items) and "customitem" (one item with its
// command and shortcut).
#pragma once

#include "controls/ukeycode.h"
#include "description/ftagnode.h"

class FCustomSettingsNode : public FTagNode {
    LUMORA_ELEMENT(FCustomSettingsNode, FTagNode, 31)

public:
    using FTagNode::FTagNode;
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    uint32 getStyle() const { return style; }
    const FString& getTitle() const { return title; }
    const FString& getCategory() const { return category; }

private:
    uint32 style = 0;
    FString title;
    FString category;
};

class FCustomGroupNode : public FTagNode {
    LUMORA_ELEMENT(FCustomGroupNode, FTagNode, 33)

public:
    static constexpr uint32 kVertical = 0x1;
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    const FString& getParentGroup() const { return parentGroup; }
    uint32 getStyle() const { return style; }
    int32 getAttach() const { return attach; }

private:
    FString parentGroup;
    uint32 style = 0;
    int32 attach = 0;
};

class FCustomItemNode : public FTagNode {
    LUMORA_ELEMENT(FCustomItemNode, FTagNode, 32)

public:
    using FTagNode::FTagNode;
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    const FString& getTitle() const { return title; }
    const FString& getAlternative() const { return alternative; }
    const FString& getGroup() const { return group; }
    uint32 getStyle() const { return style; }
    const FString& getCondition() const { return condition; }
    const FString& getCommand() const { return command; }
    const UKeyCode& getShortcut() const { return shortcut; }

private:
    FString title;
    FString alternative;
    FString group;
    uint32 style = 0;
    FString condition;
    FString command;
    UKeyCode shortcut;
};
