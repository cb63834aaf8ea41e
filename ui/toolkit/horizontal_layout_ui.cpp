#include "ui/toolkit/horizontal_layout_ui.h"

namespace ui {

std::string CHorizontalLayoutUI::GetClass() const {
    return "HorizontalLayout";
}

void* CHorizontalLayoutUI::GetInterface(std::string_view name) {
    return name == "HorizontalLayout" ? this : CBoxLayoutUI::GetInterface(name);
}

void CHorizontalLayoutUI::SetPos(QRect rect, bool needInvalidate) {
    CControlUI::SetPos(rect, needInvalidate);
    LayOutChildren(Axis::kHorizontal, ContentRect(), 0);
}

}  // namespace ui
