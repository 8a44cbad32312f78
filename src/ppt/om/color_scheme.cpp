#include "ppt/om/color_scheme.h"

#include "ppt/model/color_scheme.h"

namespace ppt {

int ColorScheme::Count() const
{
    handle_.check("ColorScheme.Count");
    return 8;
}

int ColorScheme::Colors(int SchemeColorIndex) const
{
    constexpr const char* member = "ColorScheme.Colors";
    handle_.check(member);
    static constexpr const char* roles[] = {"bg1", "tx1", "bg2", "tx2", "accent1", "accent2", "hlink", "folHlink"};
    if (SchemeColorIndex < ppBackground || SchemeColorIndex > ppAccent3)
        throw detail::indexOutOfRange(member, SchemeColorIndex, 8);
    const std::int64_t rgb =
        detail::guarded(member, [&] { return model::slideColor(*handle_.part, roles[SchemeColorIndex - 1]); });
    if (rgb < 0)
        throw detail::invalidRequest(member, QStringLiteral("幻灯片的主题没有这种颜色"));
    // 0xRRGGBB as written in the theme; automation colours put red in the low byte.
    const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
              b = static_cast<int>(rgb & 0xFF);
    return r + g * 256 + b * 65536;
}

} // namespace ppt
