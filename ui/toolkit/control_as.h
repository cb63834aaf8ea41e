#pragma once

#include "ui/toolkit/control_ui.h"

// The control as the class behind one of its interfaces, the one way pages look their controls
// up by interface.
//
// Thread: the UI thread only.

namespace ui {

// The control's interface of the name (GetInterface) as T; nullptr for a null control or one
// without that interface.
template <class T>
T* As(CControlUI* control, const char* interfaceName) {
    return control != nullptr ? static_cast<T*>(control->GetInterface(interfaceName)) : nullptr;
}

}  // namespace ui
