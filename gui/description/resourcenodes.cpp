// Resource elements: what they read and write.
#include "description/resourcenodes.h"

void FAnimationNode::readAttributes(const FXmlAttributeList& attributes) {
    FTagNode::readAttributes(attributes);
    extra.keep(attributes);
}

bool FAnimationNode::getBitmapName(Orvanta::String& out) const {
    out.assign(extra.get("bitmap"));
    return !out.isEmpty();
}

bool FAnimationNode::getClassName(Orvanta::String& out) const {
    out.assign(extra.getList() ? extra.get("class") : "filmstrip");
    return true;
}
