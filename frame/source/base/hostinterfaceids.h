// The interface identifiers the host defines for its plug-in interfaces,
// in the order they are built. Plug-in bundles define the same values and
// compare them byte for byte, so they never change.
#pragma once

#include "base/fuid.h"

namespace Orvanta::HostInterfaceIds {

inline constexpr FUID kValue{0x0466B780, 0xA08611D5, 0xBECC00A0, 0xC9A636BC};
inline constexpr FUID kPlugController{0x0466B781, 0xA08611D5, 0xBECC00A0, 0xC9A636BC};
inline constexpr FUID kPlugController2{0x4C9BD1A4, 0x68FB4D77, 0x8DEDCCF9, 0x4F01415D};
inline constexpr FUID kPlugController3{0xE9E38A1D, 0xBFA84FBF, 0xA35B5F00, 0x907B66E1};
inline constexpr FUID kPlugController4{0xFD4E5827, 0xC8984306, 0xB49DF0B7, 0x8A80AF22};
inline constexpr FUID kUnused6{0x0466B782, 0xA08611D5, 0xBECC00A0, 0xC9A636BC};
inline constexpr FUID kPluginEditorObject{0x4E1CA221, 0x835F4145, 0xAA605EE8, 0x1C07BE14};
inline constexpr FUID kViewBuilder{0x53D29FE8, 0xED00400B, 0x9E6D4DD8, 0x0444B116};
inline constexpr FUID kConsole{0xD2AA03D2, 0x38EA4B55, 0x92271884, 0x71F765D7};
inline constexpr FUID kHostView{0xFE89F65F, 0xC2784099, 0xAD9C9424, 0xA61BC938};
inline constexpr FUID kHostView2{0xD47F0778, 0x0AAA4C74, 0x897CA808, 0xAC43B590};
inline constexpr FUID kHostViewClient{0x3FD38672, 0xA1AF419C, 0xAD4952AF, 0x0E5667E1};
inline constexpr FUID kScheme{0xA142ACAC, 0xFCE644C3, 0x9771DD29, 0x5901F67F};
inline constexpr FUID kDrawContext{0x16F6C1B5, 0x6D8948E9, 0xAAF45D33, 0xB5EE82F2};
inline constexpr FUID kPolygon{0x5C208435, 0xB7864DC6, 0xBD23ED67, 0x324F04E1};
inline constexpr FUID kPluginValueObject{0x6A1937C8, 0x5B9B4C5F, 0xBAA6082C, 0xEEAB330F};
inline constexpr FUID kPluginValue{0xAF872C18, 0x62314AFF, 0xB5865060, 0x90323835};
inline constexpr FUID kOldEditor1{0xBB0E69FE, 0x9D7242C8, 0xB875F92A, 0xBE66FAAA};
inline constexpr FUID kOldEditor2{0x0466B783, 0xA08611D5, 0xBECC00A0, 0xC9A636BC};
inline constexpr FUID kOldEditor3{0x4B99140E, 0x67E44D4C, 0xA93F8F4F, 0xCEE79F70};
inline constexpr FUID kPluginEditorController{0x5DB44BA4, 0xF1F741D5, 0xBD3121B9, 0x58BA994B};
inline constexpr FUID kUnused22{0xBA4A5357, 0x7FBD4845, 0xAC119E97, 0xFE77D756};

// All 22, in the order above.
inline constexpr const FUID* kAll[] = {
    &kValue,         &kPlugController,     &kPlugController2,   &kPlugController3, &kPlugController4,
    &kUnused6,       &kPluginEditorObject, &kViewBuilder,       &kConsole,         &kHostView,
    &kHostView2,     &kHostViewClient,     &kScheme,            &kDrawContext,     &kPolygon,
    &kPluginValueObject, &kPluginValue,    &kOldEditor1,        &kOldEditor2,      &kOldEditor3,
    &kPluginEditorController, &kUnused22,
};

}  // namespace Orvanta::HostInterfaceIds
