// The outline elements: their attributes and binary fields.
#include "description/structurenodes.h"

#include "base/cmobject.h"
#include "description/attributevalues.h"
#include "storage/fstream.h"

void FCommentNode::readAttributes(const FXmlAttributeList& attributes) {
    readTextAttribute(attributes, "comment", name);
}

void FCommentNode::writeAttributes(FXmlAttributeList& attributes) const {
    setAttribute(attributes, "comment", name.text());
}

void FIncludeNode::readAttributes(const FXmlAttributeList& attributes) {
    readTextAttribute(attributes, "file", name);
    name.replaceText("\\", "/", true);
    readTextAttribute(attributes, "condition", condition);
}

void FIncludeNode::writeAttributes(FXmlAttributeList& attributes) const {
    FString file(name);
    file.replaceText("/", "\\", true);
    setAttribute(attributes, "file", file.text());
    setAttribute(attributes, "condition", condition.text());
}

void FInfoNode::readAttributes(const FXmlAttributeList& attributes) {
    FTagNode::readAttributes(attributes);
    readTextAttribute(attributes, "value", value);
}

void FInfoNode::writeAttributes(FXmlAttributeList& attributes) const {
    FTagNode::writeAttributes(attributes);
    setAttribute(attributes, "value", value.text());
}

bool FInfoNode::read(FStream& stream) { return FTagNode::read(stream) && value.readFromStream(stream); }

bool FInfoNode::write(FStream& stream) const { return FTagNode::write(stream) && value.writeToStream(stream); }

FScriptNode::~FScriptNode() { setCompiledScript(nullptr); }

void FScriptNode::setCompiledScript(CmObject* script) {
    if (compiled) compiled->release();
    compiled = script;
}

void FScriptNode::readAttributes(const FXmlAttributeList& attributes) {
    setCompiledScript(nullptr);
    FTagNode::readAttributes(attributes);
}

void FScriptNode::setText(const char* source) {
    text.assign(source ? source : "");
    setCompiledScript(nullptr);
}

bool FScriptNode::read(FStream& stream) {
    setCompiledScript(nullptr);
    if (name.readFromStream(stream)) data.readFromStream(stream);
    return text.readFromStream(stream);
}

bool FScriptNode::write(FStream& stream) const {
    if (name.writeToStream(stream)) data.writeToStream(stream);
    return text.writeToStream(stream);
}
