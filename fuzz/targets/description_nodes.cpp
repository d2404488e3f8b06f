// Binary records of GUI description trees (the compiled form of a skin) and
// binary attribute lists. The first byte chooses the reader (bit 0) and the
// byte order (bit 2); each record must read or fail without harm.
#include "description/attributevalues.h"
#include "description/customlayoutnodes.h"
#include "description/fcontrolnode.h"
#include "description/resourcenodes.h"
#include "drawing/udibitmap.h"
#include "description/logicnodes.h"
#include "description/structurenodes.h"
#include "description/viewelements.h"
#include "fuzzinput.h"
#include "fuzztarget.h"
#include "storage/fmemorystream.h"

namespace {

std::string withOptions(uint8_t options, const FMemoryStream& stream) {
    return std::string(1, char(options)) + fuzz::bytesOf(stream);
}

FSkinNode* sampleTree() {
    auto* root = new FSkinNode;
    root->getHeaderNode()->addChild(new FInfoNode("Version", "1"));
    auto* script = new FScriptNode;
    script->setText("run();");
    root->getScriptsNode()->addChild(script);
    auto* loop = new FForLoopNode;
    loop->setName("i");
    auto* templ = new FTemplateNode;
    templ->setName("Main");
    templ->addChild(loop);
    loop->addChild(new FKnobNode);
    root->getTemplatesNode()->addChild(templ);
    auto* bitmap = new FBitmapNode("Knob", "knob.png");
    auto* pixels = new UDIBitmap(UPoint(2, 2), 32);
    bitmap->setBitmap(pixels);
    pixels->release();
    root->getResourcesNode()->addChild(bitmap);
    root->getResourcesNode()->addChild(new FAnimationNode);
    auto* settings = new FCustomSettingsNode("Tools");
    settings->addChild(new FCustomItemNode("Save"));
    root->getResourcesNode()->addChild(settings);
    return root;
}

}  // namespace

LUMORA_FUZZ_SEEDS(description_nodes) {
    fuzz::Seeds seeds;
    FSkinNode* tree = sampleTree();
    for (uint8_t order : {uint8_t(0), fuzz::kBigEndianOption}) {
        FMemoryStream nodes;
        nodes.byteOrder = order ? Orvanta::FStreamer::kBigEndian : Orvanta::FStreamer::kLittleEndian;
        writeNodeRecord(*tree, nodes);
        seeds.push_back(withOptions(order, nodes));

        FMemoryStream attributes;
        attributes.byteOrder = nodes.byteOrder;
        FXmlAttributeList* list = initAttributeList();
        tree->getHeaderNode()->childAt(0)->writeAttributes(*list);
        writeAttributeList(*list, attributes);
        freeAttributeList(list);
        seeds.push_back(withOptions(uint8_t(order | 1), attributes));
    }
    delete tree;
    return seeds;
}

LUMORA_FUZZ_TARGET(description_nodes) {
    if (size < 1) return 0;
    fuzz::InputStream input(data + 1, size - 1, data[0]);
    if (data[0] & 1) {
        FXmlAttributeList* list = initAttributeList();
        readAttributeList(*list, input.get());
        FControlNode control;
        control.readAttributes(*list);
        freeAttributeList(list);
    } else {
        FTagNode* tree = readNodeRecord(input.get());
        if (tree) {
            tree->resolve();
            delete tree;
        }
    }
    return 0;
}
