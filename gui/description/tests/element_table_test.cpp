// The element table: every name maps to its kind, and each node answers
// isKind for exactly its own kind, its base kinds and 0.
#include "description/ftagnode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <set>
#include <string>

namespace {

struct Row {
    int32 kind;
    const char* name;
    std::set<int32> alsoKinds;  // besides its own and 0
};

const Row kRows[] = {
    {0, "unknown", {}},         {1, "comment", {}},        {2, "skin", {}},           {3, "header", {}},
    {4, "info", {}},            {5, "include", {}},        {6, "resources", {}},      {7, "res", {}},
    {8, "bitmap", {7}},         {9, "filmstrip", {8, 7}},  {10, "dbitmap", {8, 7}},   {11, "themebitmap", {8, 7}},
    {12, "collection", {}},     {13, "section", {8, 7}},   {14, "cursor", {7}},       {15, "animation", {}},
    {17, "bitmapfont", {}},     {18, "shape", {}},         {19, "area", {}},          {20, "preset", {7}},
    {21, "scheme", {}},         {22, "color", {}},         {23, "size", {}},          {26, "translations", {5}},
    {27, "scripts", {}},        {28, "script", {}},        {29, "definitions", {}},   {30, "define", {}},
    {31, "customsettings", {}}, {32, "customitem", {}},    {33, "customgroup", {}},   {34, "templates", {}},
    {35, "frame", {}},          {36, "row", {35}},         {37, "col", {35}},         {38, "font", {}},
    {39, "variant", {}},        {40, "controller", {}},    {41, "separated", {46}},   {42, "property", {}},
    {43, "for", {}},            {44, "set", {}},           {45, "mutable", {}},       {46, "view", {}},
    {47, "template", {46}},     {48, "control", {46}},     {49, "align", {46}},       {50, "alternative", {46}},
    {51, "button", {46}},       {52, "helpbutton", {46}},  {53, "switch", {46}},      {54, "checkbox", {46}},
    {55, "radiobutton", {46}},  {56, "radiogroup", {46}},  {57, "scrollbar", {46}},   {58, "slider", {46}},
    {59, "knob", {46}},         {60, "text", {46}},        {61, "edit", {60, 46}},    {62, "valuebox", {60, 46}},
    {63, "rationalbox", {60, 46}}, {64, "updownbox", {46}}, {65, "optmenu", {60, 46}}, {66, "opttoggle", {60, 46}},
    {67, "bitmaptext", {60, 46}}, {68, "image", {46}},     {69, "label", {46}},       {70, "textview", {46}},
    {71, "expandable", {46}},   {72, "rowcol", {46}},      {73, "rack", {72, 46}},    {74, "bitmapscale", {46}},
    {75, "bitmapdisplay", {46}}, {76, "decor", {46}},      {77, "multipane", {46}},   {78, "listbox", {46}},
    {79, "progressbar", {46}},  {80, "bitmapradiobutton", {46}}, {81, "graphics", {46}}, {82, "a", {46}},
    {83, "customview", {46}},   {84, "scrolldisplay", {46}}, {85, "texteditor", {46}}, {86, "pathselector", {46}},
    {87, "matrix", {78, 46}},   {88, "columns", {}},       {89, "column", {}},        {90, "extensible", {46}},
    {91, "hoverpad", {46}},     {92, "sizehandle", {46}},
};

// The element name stands for the row in failure messages.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class ElementTable : public testing::TestWithParam<Row> {};

TEST_P(ElementTable, NameKindAndKinds) {
    const Row& row = GetParam();
    EXPECT_EQ(findElementKind(row.name), row.kind);
    EXPECT_STREQ(getElementName(row.kind), row.name);
    std::unique_ptr<FTagNode> node(createNodeByKind(row.kind));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getKind(), row.kind);
    std::unique_ptr<FTagNode> twin(node->newInstance());
    EXPECT_EQ(twin->getKind(), row.kind);
    std::set<int32> expected = row.alsoKinds;
    expected.insert({row.kind, 0});
    for (int32 kind = 0; kind < kElementKindCount; ++kind)
        EXPECT_EQ(node->isKind(kind), expected.contains(kind)) << row.name << " isKind " << kind;
}

// Named by the element name, kept to letters, digits and "_".
std::string rowName(const testing::TestParamInfo<Row>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(AllClasses, ElementTable, testing::ValuesIn(kRows), rowName);

TEST(ElementTable, NamesWithoutClassOrInAnotherCaseMakeNoNode) {
    for (const char* name : {"brush", "pen", "fontresource"}) {
        const int32 kind = findElementKind(name);
        EXPECT_GE(kind, 0) << name;
        EXPECT_EQ(createNodeByKind(kind), nullptr) << name;
    }
    for (const char* name : {"Bitmap", "VIEW", "bitmaps", ""}) EXPECT_EQ(findElementKind(name), -1) << name;
    EXPECT_EQ(createNodeByKind(93), nullptr);
    EXPECT_EQ(createNodeByKind(-1), nullptr);
}

}  // namespace
