// Helpers of the element tests: attribute lists made in place, the text of
// what a node writes, nodes read from attributes and copies through the
// binary node record.
#pragma once

#include "description/attributevalues.h"
#include "storage/fmemorystream.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

struct AttributeListDeleter {
    void operator()(FXmlAttributeList* list) const { freeAttributeList(list); }
};
using AttributeListPtr = std::unique_ptr<FXmlAttributeList, AttributeListDeleter>;
using AttributePairs = std::initializer_list<std::pair<const char*, const char*>>;

inline AttributeListPtr listOf(AttributePairs pairs) {
    AttributeListPtr list(initAttributeList());
    for (const auto& [key, value] : pairs) setAttribute(*list, key, value);
    return list;
}

// "key=value;key=value" of what the node writes, in order.
inline std::string written(const FTagNode& node) {
    AttributeListPtr list(initAttributeList());
    node.writeAttributes(*list);
    std::string text;
    for (int32 index = 0; index < attributeCount(*list); ++index) {
        const char* key = attributeNameAt(*list, index);
        text += std::string(index ? ";" : "") + key + "=" + findAttribute(*list, key);
    }
    return text;
}

template <typename Node>
std::unique_ptr<Node> readFrom(AttributePairs pairs) {
    auto node = std::make_unique<Node>();
    node->readAttributes(*listOf(pairs));
    return node;
}

template <typename Node>
std::unique_ptr<Node> binaryCopy(const Node& node) {
    FMemoryStream stream;
    writeNodeRecord(node, stream);
    stream.rewind();
    return std::unique_ptr<Node>(static_cast<Node*>(readNodeRecord(stream)));
}
