#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The images and background colours a control shows for its states, as the skin names them:
// normalimage, hotimage, pushedimage, focusedimage, disabledimage, hotbkcolor, pushedbkcolor,
// disabledbkcolor. A disabled control shows its disabled value or the normal one; an enabled
// one the first that is set of pushed (while pushed), hot (while pushed or hot), focused (while
// focused), else the normal one.
//
// Thread: the UI thread only.

namespace ui {

struct TLookStateUI {
    bool enabled = true;
    bool pushed = false;
    bool hot = false;
    bool focused = false;
};

struct TStatusLookUI {
    std::string normalImage;
    std::string hotImage;
    std::string pushedImage;
    std::string focusedImage;
    std::string disabledImage;
    std::uint32_t hotBkColor = 0;
    std::uint32_t pushedBkColor = 0;
    std::uint32_t disabledBkColor = 0;

    // Applies one of the attributes above (name in lower case); false for other names.
    bool SetAttribute(std::string_view key, std::string_view value);
    const std::string& Image(const TLookStateUI& state) const;
    // normal: the control's own background colour.
    std::uint32_t BkColor(const TLookStateUI& state, std::uint32_t normal) const;
};

}  // namespace ui
