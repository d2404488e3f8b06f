// Custom layout elements: attributes and binary fields.
#include "description/customlayoutnodes.h"

#include "description/attributevalues.h"
#include "storage/fstream.h"

namespace {

constexpr StyleWord kSettingsStyleWords[] = {{"grouping", 0x1},  {"reorder", 0x2},    {"sizewindow", 0x4},
                                             {"extended", 0x8},  {"nomenu", 0x10},    {"vertical", 0x20},
                                             {"commands", 0x80}, {"default", 0x100},  {"separators", 0x200}};
constexpr StyleWord kGroupStyleWords[] = {{"vertical", FCustomGroupNode::kVertical}};
constexpr StyleWord kItemStyleWords[] = {
    {"fixed", 0x1}, {"hidden", 0x2}, {"variant", 0x8}, {"sizable", 0x10}, {"floating", 0x20}};

uint32 readStyle(const FXmlAttributeList& attributes, StyleWords table) {
    return parseStyleWords(findAttribute(attributes, "style"), table);
}

bool readStyleField(FStream& stream, uint32& style) {
    int32 words = 0;
    const bool read = stream.readInt32(words);
    style = uint32(words);
    return read;
}

}  // namespace

void FCustomSettingsNode::readAttributes(const FXmlAttributeList& attributes) {
    FTagNode::readAttributes(attributes);
    readTextAttribute(attributes, "title", title);
    style = readStyle(attributes, kSettingsStyleWords);
    readTextAttribute(attributes, "category", category);
}

void FCustomSettingsNode::writeAttributes(FXmlAttributeList& attributes) const {
    FTagNode::writeAttributes(attributes);
    setAttribute(attributes, "title", title.text());
    setStyleAttribute(attributes, "style", style, kSettingsStyleWords);
    setAttribute(attributes, "category", category.text());
}

bool FCustomSettingsNode::read(FStream& stream) {
    if (name.readFromStream(stream)) data.readFromStream(stream);
    readStyleField(stream, style);
    title.readFromStream(stream);
    return category.readFromStream(stream);
}

bool FCustomSettingsNode::write(FStream& stream) const {
    if (name.writeToStream(stream)) data.writeToStream(stream);
    stream.writeInt32(int32(style));
    title.writeToStream(stream);
    return category.writeToStream(stream);
}

void FCustomGroupNode::readAttributes(const FXmlAttributeList& attributes) {
    FTagNode::readAttributes(attributes);
    readTextAttribute(attributes, "parent", parentGroup);
    style = readStyle(attributes, kGroupStyleWords);
    readAttachAttribute(attributes, "attach", attach);
}

void FCustomGroupNode::writeAttributes(FXmlAttributeList& attributes) const {
    FTagNode::writeAttributes(attributes);
    setAttribute(attributes, "parent", parentGroup.text());
    setStyleAttribute(attributes, "style", style, kGroupStyleWords);
    setAttachAttribute(attributes, "attach", attach);
}

bool FCustomGroupNode::read(FStream& stream) {
    if (!FTagNode::read(stream)) return false;
    readStyleField(stream, style);
    return parentGroup.readFromStream(stream);
}

bool FCustomGroupNode::write(FStream& stream) const {
    if (!FTagNode::write(stream)) return false;
    stream.writeInt32(int32(style));
    return parentGroup.writeToStream(stream);
}

void FCustomItemNode::readAttributes(const FXmlAttributeList& attributes) {
    FTagNode::readAttributes(attributes);
    readTitleAttribute(attributes, "title", title);
    style = readStyle(attributes, kItemStyleWords);
    readTextAttribute(attributes, "group", group);
    readTextAttribute(attributes, "condition", condition);
    readTextAttribute(attributes, "command", command);
    readTextAttribute(attributes, "alternative", alternative);
    const char* key = findAttribute(attributes, "shortcut");
    shortcut.fromText(key ? key : "", false);
}

void FCustomItemNode::writeAttributes(FXmlAttributeList& attributes) const {
    FTagNode::writeAttributes(attributes);
    setAttribute(attributes, "title", title.text());
    setStyleAttribute(attributes, "style", style, kItemStyleWords);
    setAttribute(attributes, "group", group.text());
    setAttribute(attributes, "condition", condition.text());
    setAttribute(attributes, "command", command.text());
    setAttribute(attributes, "alternative", alternative.text());
    setAttribute(attributes, "shortcut", shortcut.toText(false).c_str());
}

bool FCustomItemNode::read(FStream& stream) {
    if (!FTagNode::read(stream)) return false;
    readStyleField(stream, style);
    title.readFromStream(stream);
    group.readFromStream(stream);
    return condition.readFromStream(stream);
}

bool FCustomItemNode::write(FStream& stream) const {
    if (!FTagNode::write(stream)) return false;
    stream.writeInt32(int32(style));
    title.writeToStream(stream);
    group.writeToStream(stream);
    return condition.writeToStream(stream);
}
