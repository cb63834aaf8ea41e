#include "ui/toolkit/box_layout_ui.h"

#include "ui/toolkit/box_layout.h"
#include "ui/toolkit/render_engine.h"

namespace ui {
namespace {

QRect Transposed(const QRect& rect) {
    return QRect(rect.top(), rect.left(), rect.height(), rect.width());
}

QMargins Transposed(const QMargins& margins) {
    return QMargins(margins.top(), margins.left(), margins.bottom(), margins.right());
}

// 0 start, 1 centre, 2 end.
unsigned CrossAlign(unsigned align, unsigned centre, unsigned end) {
    return align == centre ? 1 : align == end ? 2 : 0;
}

}  // namespace

// The box arithmetic is written for the vertical axis: the horizontal pass runs it on transposed
// sizes and rectangles.
int CBoxLayoutUI::LayOutChildren(Axis axis, const QRect& content, int scroll) {
    const bool across = axis == Axis::kHorizontal;
    std::vector<BoxItem> boxes;
    std::vector<CControlUI*> placed;
    for (CControlUI* item : items_) {
        if (!item->IsVisible()) {
            continue;
        }
        if (item->IsFloat()) {
            SetFloatPos(item);
            continue;
        }
        QSize size = item->EstimateSize(content.size());
        QSize minimum(item->GetMinWidth(), item->GetMinHeight());
        QSize maximum(item->GetMaxWidth(), item->GetMaxHeight());
        QMargins padding = item->GetPadding();
        if (across) {
            size.transpose();
            minimum.transpose();
            maximum.transpose();
            padding = Transposed(padding);
        }
        boxes.push_back(BoxItem{size.height(), size.width(), minimum.height(), maximum.height(),
                                minimum.width(), maximum.width(), padding});
        placed.push_back(item);
    }
    const unsigned align = across ? CrossAlign(childVAlign_, DT_VCENTER, DT_BOTTOM)
                                  : CrossAlign(childAlign_, DT_CENTER, DT_RIGHT);
    int required = 0;
    const std::vector<QRect> rects =
        LayOutBox(boxes, across ? Transposed(content) : content, GetChildPadding(), scroll, align, required);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        placed[i]->SetPos(across ? Transposed(rects[i]) : rects[i], false);
    }
    return required;
}

}  // namespace ui
