#include "ui/toolkit/status_look_ui.h"

#include "ui/toolkit/ui_parse.h"

namespace ui {
namespace {

bool IsSet(const std::string& image) {
    return !image.empty();
}

bool IsSet(std::uint32_t colour) {
    return colour != 0;
}

// The one rule for every state value; T is an image or a colour.
template <class T>
const T& ForState(const TLookStateUI& state, const T& normal, const T& hot, const T& pushed, const T& focused,
                  const T& disabled) {
    if (!state.enabled) {
        return IsSet(disabled) ? disabled : normal;
    }
    if (state.pushed && IsSet(pushed)) {
        return pushed;
    }
    if ((state.pushed || state.hot) && IsSet(hot)) {
        return hot;
    }
    if (state.focused && IsSet(focused)) {
        return focused;
    }
    return normal;
}

}  // namespace

bool TStatusLookUI::SetAttribute(std::string_view key, std::string_view value) {
    if (key == "normalimage") {
        normalImage = value;
    } else if (key == "hotimage") {
        hotImage = value;
    } else if (key == "pushedimage") {
        pushedImage = value;
    } else if (key == "focusedimage") {
        focusedImage = value;
    } else if (key == "disabledimage") {
        disabledImage = value;
    } else if (key == "hotbkcolor") {
        hotBkColor = ParseColor(value);
    } else if (key == "pushedbkcolor") {
        pushedBkColor = ParseColor(value);
    } else if (key == "disabledbkcolor") {
        disabledBkColor = ParseColor(value);
    } else {
        return false;
    }
    return true;
}

const std::string& TStatusLookUI::Image(const TLookStateUI& state) const {
    return ForState(state, normalImage, hotImage, pushedImage, focusedImage, disabledImage);
}

std::uint32_t TStatusLookUI::BkColor(const TLookStateUI& state, std::uint32_t normal) const {
    const std::uint32_t none = 0;
    return ForState(state, normal, hotBkColor, pushedBkColor, none, disabledBkColor);
}

}  // namespace ui
