// The elements that give a description its outline: the root "skin", its
// sections, "controller", "comment", "include" and "translations"
// references, "info" records and "script" elements.
#pragma once

#include "description/ftagnode.h"

class CmObject;

class FHeaderNode : public FTagNode {
    LUMORA_ELEMENT(FHeaderNode, FTagNode, 3)
};
class FResourcesNode : public FTagNode {
    LUMORA_ELEMENT(FResourcesNode, FTagNode, 6)
};
class FSchemeNode : public FTagNode {
    LUMORA_ELEMENT(FSchemeNode, FTagNode, 21)
};
class FScriptsNode : public FTagNode {
    LUMORA_ELEMENT(FScriptsNode, FTagNode, 27)
};
class FDefinitionsNode : public FTagNode {
    LUMORA_ELEMENT(FDefinitionsNode, FTagNode, 29)
};
class FTemplatesNode : public FTagNode {
    LUMORA_ELEMENT(FTemplatesNode, FTagNode, 34)
};
class FControllerNode : public FTagNode {
    LUMORA_ELEMENT(FControllerNode, FTagNode, 40)
};

// The root: keeps one node per section, made on demand and owned as a child.
class FSkinNode : public FTagNode {
    LUMORA_ELEMENT(FSkinNode, FTagNode, 2)

public:
    explicit FSkinNode(UIDescription* owner = nullptr) : owner(owner) {}

    UIDescription* getDescription() const override { return owner; }

    // [main-thread] Never null: the first child of the section's kind, else a new one.
    FHeaderNode* getHeaderNode() { return section(header); }
    FResourcesNode* getResourcesNode() { return section(resources); }
    FSchemeNode* getSchemeNode() { return section(scheme); }
    FTemplatesNode* getTemplatesNode() { return section(templates); }
    FScriptsNode* getScriptsNode() { return section(scripts); }
    FDefinitionsNode* getDefinitionsNode() { return section(definitions); }
    // Destroys the section kept so far and keeps node, appended as a child.
    void setHeaderNode(FHeaderNode* node) { replaceSection(header, node); }
    void setSchemeNode(FSchemeNode* node) { replaceSection(scheme, node); }

private:
    template <typename Section>
    Section* section(Section*& field);
    template <typename Section>
    void replaceSection(Section*& field, Section* node);

    UIDescription* owner;
    FHeaderNode* header = nullptr;
    FResourcesNode* resources = nullptr;
    FSchemeNode* scheme = nullptr;
    FTemplatesNode* templates = nullptr;
    FScriptsNode* scripts = nullptr;
    FDefinitionsNode* definitions = nullptr;
};

// The comment text is kept in the name.
class FCommentNode : public FTagNode {
    LUMORA_ELEMENT(FCommentNode, FTagNode, 1)

public:
    explicit FCommentNode(const char* text = nullptr) : FTagNode(text) {}
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
};

// A further description file, read when the condition is empty or holds. The
// path is kept in the name with "/"; the XML text uses backslashes.
class FIncludeNode : public FTagNode {
    LUMORA_ELEMENT(FIncludeNode, FTagNode, 5)

public:
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    const FString& getCondition() const { return condition; }

private:
    FString condition;
};

class FTranslationsNode : public FIncludeNode {
    LUMORA_ELEMENT(FTranslationsNode, FIncludeNode, 26)
};

class FInfoNode : public FTagNode {
    LUMORA_ELEMENT(FInfoNode, FTagNode, 4)

public:
    explicit FInfoNode(const char* name = nullptr, const char* value = nullptr) : FTagNode(name), value(value) {}
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    const FString& getValue() const { return value; }

private:
    FString value;
};

// Script source as character data, with the compiled form made on first use;
// any change of the source drops the compiled form.
class FScriptNode : public FTagNode {
    LUMORA_ELEMENT(FScriptNode, FTagNode, 28)

public:
    FScriptNode() = default;
    ~FScriptNode() override;
    void readAttributes(const FXmlAttributeList& attributes) override;
    void setText(const char* text) override;
    const char* getText() const override { return text.text(); }
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;

    CmObject* getCompiledScript() const { return compiled; }
    // Takes over the caller's reference.
    void setCompiledScript(CmObject* script);

private:
    FString text;
    CmObject* compiled = nullptr;
};

template <typename Section>
Section* FSkinNode::section(Section*& field) {
    if (field) return field;
    for (FTagNode* child : getChildren())
        if (child->getKind() == Section::kKind) return field = static_cast<Section*>(child);
    field = new Section;
    addChild(field);
    return field;
}

template <typename Section>
void FSkinNode::replaceSection(Section*& field, Section* node) {
    if (field) {
        removeChild(field);
        delete field;
    }
    field = node;
    if (node) addChild(node);
}
