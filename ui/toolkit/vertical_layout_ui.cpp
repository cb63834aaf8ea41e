#include "ui/toolkit/vertical_layout_ui.h"

namespace ui {

std::string CVerticalLayoutUI::GetClass() const {
    return "VerticalLayout";
}

void* CVerticalLayoutUI::GetInterface(std::string_view name) {
    return name == "VerticalLayout" ? this : CBoxLayoutUI::GetInterface(name);
}

// A second pass when the scroll bar came or went, or the scroll position had to change.
void CVerticalLayoutUI::SetPos(QRect rect, bool needInvalidate) {
    CControlUI::SetPos(rect, needInvalidate);
    for (int pass = 0; pass < 2; ++pass) {
        const QRect content = ContentRect();
        if (!ProcessScrollBar(content, LayOutChildren(Axis::kVertical, content, scrollPos_.y()))) {
            return;
        }
    }
}

}  // namespace ui
