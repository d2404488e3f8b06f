// Definitions, properties, conditions and loops: their attributes and binary fields.
#include "description/logicnodes.h"

#include "description/attributevalues.h"
#include "storage/fstream.h"

namespace {

constexpr StyleWord kLoopStyleWords[] = {{"failskip", FForLoopNode::kFailSkip}, {"failspace", FForLoopNode::kFailSpace}};

}  // namespace

void FDefinitionNode::readAttributes(const FXmlAttributeList& attributes) {
    FTagNode::readAttributes(attributes);
    value = getIntAttribute(attributes, "value", 0);
}

void FDefinitionNode::writeAttributes(FXmlAttributeList& attributes) const {
    FTagNode::writeAttributes(attributes);
    setIntAttribute(attributes, "value", value);
}

// Success whatever the stream did, so a definition survives a short record.
bool FDefinitionNode::read(FStream& stream) {
    if (name.readFromStream(stream)) data.readFromStream(stream);
    stream.readInt32(value);
    return true;
}

bool FDefinitionNode::write(FStream& stream) const {
    if (name.writeToStream(stream)) data.writeToStream(stream);
    stream.writeInt32(value);
    return true;
}

void FPropertyNode::readAttributes(const FXmlAttributeList& attributes) {
    readTextAttribute(attributes, "name", name);
    readTextAttribute(attributes, "value", data);
}

void FPropertyNode::writeAttributes(FXmlAttributeList& attributes) const {
    setAttribute(attributes, "name", name.text());
    setAttribute(attributes, "value", data.text());
}

void FConditionalNode::readAttributes(const FXmlAttributeList& attributes) {
    readTextAttribute(attributes, "condition", name);
}

void FConditionalNode::writeAttributes(FXmlAttributeList& attributes) const {
    setAttribute(attributes, "condition", name.text());
}

void FMutableNode::readAttributes(const FXmlAttributeList& attributes) {
    readTextAttribute(attributes, "variable", variable);
    readTextAttribute(attributes, "setting", setting);
    readTextAttribute(attributes, "condition", condition);
}

void FMutableNode::writeAttributes(FXmlAttributeList& attributes) const {
    setAttribute(attributes, "variable", variable.text());
    setAttribute(attributes, "setting", setting.text());
    setAttribute(attributes, "condition", condition.text());
}

void FForLoopNode::readAttributes(const FXmlAttributeList& attributes) {
    readTextAttribute(attributes, "variable", name);
    readPointAttribute(attributes, "range", range);
    readPointAttribute(attributes, "offset", offset);
    step = getIntAttribute(attributes, "step", 1);
    readTextAttribute(attributes, "condition", condition);
    style = parseStyleWords(findAttribute(attributes, "style"), kLoopStyleWords);
}

// The style is written too, so that a saved loop keeps it.
void FForLoopNode::writeAttributes(FXmlAttributeList& attributes) const {
    setAttribute(attributes, "variable", name.text());
    setPointAttribute(attributes, "range", range);
    setPointAttribute(attributes, "offset", offset);
    setIntAttribute(attributes, "step", step);
    setAttribute(attributes, "condition", condition.text());
    setStyleAttribute(attributes, "style", style, kLoopStyleWords);
}
