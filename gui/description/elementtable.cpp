// The element table: element names, kinds and the classes they make.
#include "description/customlayoutnodes.h"
#include "description/fcontrolnode.h"
#include "description/logicnodes.h"
#include "description/resourcenodes.h"
#include "description/structurenodes.h"
#include "description/viewelements.h"

#include <cstring>

namespace {

struct ElementEntry {
    const char* name;
    FTagNode* (*create)();
};

template <typename Node>
FTagNode* make() {
    return new Node;
}

constexpr ElementEntry kElements[kElementKindCount] = {
    {"unknown", make<FTagNode>},
    {"comment", make<FCommentNode>},
    {"skin", make<FSkinNode>},
    {"header", make<FHeaderNode>},
    {"info", make<FInfoNode>},
    {"include", make<FIncludeNode>},
    {"resources", make<FResourcesNode>},
    {"res", make<FResNode>},
    {"bitmap", make<FBitmapNode>},
    {"filmstrip", make<FFilmStripNode>},
    {"dbitmap", make<FDynamicBitmapNode>},
    {"themebitmap", make<FThemeBitmapNode>},
    {"collection", make<FCollectionNode>},
    {"section", make<FSectionNode>},
    {"cursor", make<FCursorNode>},
    {"animation", make<FAnimationNode>},
    {"fontresource", nullptr},
    {"bitmapfont", make<FBitmapFontNode>},
    {"shape", make<FShapeNode>},
    {"area", make<FAreaNode>},
    {"preset", make<FPresetNode>},
    {"scheme", make<FSchemeNode>},
    {"color", make<FColorNode>},
    {"size", make<FSizeNode>},
    {"brush", nullptr},
    {"pen", nullptr},
    {"translations", make<FTranslationsNode>},
    {"scripts", make<FScriptsNode>},
    {"script", make<FScriptNode>},
    {"definitions", make<FDefinitionsNode>},
    {"define", make<FDefinitionNode>},
    {"customsettings", make<FCustomSettingsNode>},
    {"customitem", make<FCustomItemNode>},
    {"customgroup", make<FCustomGroupNode>},
    {"templates", make<FTemplatesNode>},
    {"frame", make<FFrameNode>},
    {"row", make<FFrameRowNode>},
    {"col", make<FFrameColNode>},
    {"font", make<FFontNode>},
    {"variant", make<FVariantNode>},
    {"controller", make<FControllerNode>},
    {"separated", make<FSeparatorViewNode>},
    {"property", make<FPropertyNode>},
    {"for", make<FForLoopNode>},
    {"set", make<FConditionNode>},
    {"mutable", make<FMutableNode>},
    {"view", make<FViewNode>},
    {"template", make<FTemplateNode>},
    {"control", make<FControlNode>},
    {"align", make<FAlignViewNode>},
    {"alternative", make<FAlternateViewNode>},
    {"button", make<FButtonNode>},
    {"helpbutton", make<FHelpButtonNode>},
    {"switch", make<FSwitchNode>},
    {"checkbox", make<FCheckBoxNode>},
    {"radiobutton", make<FRadioButtonNode>},
    {"radiogroup", make<FRadioGroupNode>},
    {"scrollbar", make<FScrollBarNode>},
    {"slider", make<FSliderNode>},
    {"knob", make<FKnobNode>},
    {"text", make<FTextDisplayNode>},
    {"edit", make<FEditNode>},
    {"valuebox", make<FValueBoxNode>},
    {"rationalbox", make<FRationalBoxNode>},
    {"updownbox", make<FUpDownBoxNode>},
    {"optmenu", make<FOptionMenuNode>},
    {"opttoggle", make<FOptionToggleNode>},
    {"bitmaptext", make<FBitmapTextDisplayNode>},
    {"image", make<FImageNode>},
    {"label", make<FLabelNode>},
    {"textview", make<FTextViewNode>},
    {"expandable", make<FExpandViewNode>},
    {"rowcol", make<FRowColumnNode>},
    {"rack", make<FRackViewNode>},
    {"bitmapscale", make<FBitmapScaleNode>},
    {"bitmapdisplay", make<FBitmapDisplayNode>},
    {"decor", make<FFrameDecorNode>},
    {"multipane", make<FMultiPaneNode>},
    {"listbox", make<FListBoxNode>},
    {"progressbar", make<FProgressBarNode>},
    {"bitmapradiobutton", make<FBitmapRadioButtonNode>},
    {"graphics", make<FGraphicsViewNode>},
    {"a", make<FLinkViewNode>},
    {"customview", make<FCustomViewNode>},
    {"scrolldisplay", make<FScrollDisplayNode>},
    {"texteditor", make<FTextEditorNode>},
    {"pathselector", make<FPathSelectorNode>},
    {"matrix", make<FMatrixViewNode>},
    {"columns", make<FColumnListNode>},
    {"column", make<FColumnNode>},
    {"extensible", make<FExtensibleViewNode>},
    {"hoverpad", make<FHoverPadNode>},
    {"sizehandle", make<FSizeHandleNode>},
};

}  // namespace

FTagNode* createNodeByKind(int32 kind) {
    if (kind < 0 || kind >= kElementKindCount || !kElements[kind].create) return nullptr;
    return kElements[kind].create();
}

const char* getElementName(int32 kind) { return kind >= 0 && kind < kElementKindCount ? kElements[kind].name : ""; }

int32 findElementKind(const char* elementName) {
    if (!elementName) return -1;
    for (int32 kind = 0; kind < kElementKindCount; ++kind)
        if (std::strcmp(kElements[kind].name, elementName) == 0) return kind;
    return -1;
}
