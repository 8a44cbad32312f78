#pragma once
// The fill of a background: a solid colour, a picture (stretched over the slide) or none,
// with its foreground and background colours and its transparency.

#include <QString>

#include "ppt/om/object_handle.h"

namespace ppt {

enum PpColorSchemeIndex : int {
    ppSchemeColorMixed = -2,
    ppNotSchemeColor = 0,
    ppBackground = 1,
    ppForeground = 2,
    ppShadow = 3,
    ppTitle = 4,
    ppFill = 5,
    ppAccent1 = 6,
    ppAccent2 = 7,
    ppAccent3 = 8,
};

class ColorFormat {
public:
    ColorFormat() = default;
    ColorFormat(detail::ObjectHandle background, bool foreground) : handle_(std::move(background)), fore_(foreground) {}

    // Red + green * 256 + blue * 65536, as PowerPoint counts colours.
    int RGB() const;
    // The foreground colour of a solid fill (another fill becomes a solid one); the
    // background colour matters only to a pattern and is kept by nothing else.
    void setRGB(int value);
    // A PpColorSchemeIndex; ppNotSchemeColor for a colour given by its value.
    int SchemeColor() const;
    void setSchemeColor(int value);

private:
    detail::ObjectHandle handle_;
    bool fore_ = true;
};

class FillFormat {
public:
    FillFormat() = default;
    explicit FillFormat(detail::ObjectHandle background) : handle_(std::move(background)) {}

    // msoFalse when the background is not filled.
    int Visible() const;
    void setVisible(int value);
    ColorFormat ForeColor() const;
    ColorFormat BackColor() const;
    // 0 (opaque) to 1 (clear).
    float Transparency() const;
    void setTransparency(float value);
    // The picture file (JPEG, PNG, BMP or GIF, named exactly as given) stretched over the
    // whole background.
    void UserPicture(const QString& PictureFile);

private:
    detail::ObjectHandle handle_;
};

} // namespace ppt
