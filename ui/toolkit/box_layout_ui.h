#pragma once

#include "ui/toolkit/container_ui.h"

// CBoxLayoutUI: the layout pass of the vertical and horizontal layouts, one pass for either axis.
//
// Thread: the UI thread only.

namespace ui {

class CBoxLayoutUI : public CContainerUI {
protected:
    enum class Axis { kHorizontal, kVertical };

    // Places the visible children one after another along the axis inside content, starting
    // scroll units before it, and each across it by the child alignment; floating children take
    // their "pos". Returns the extent the children need along the axis.
    int LayOutChildren(Axis axis, const QRect& content, int scroll);
};

}  // namespace ui
