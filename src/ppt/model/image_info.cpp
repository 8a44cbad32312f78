#include "ppt/model/image_info.h"

#include <cstdint>
#include <cstdlib>

namespace ppt::model {

namespace {

std::uint32_t be16(std::string_view b, std::size_t at)
{
    return (std::uint32_t(std::uint8_t(b[at])) << 8) | std::uint8_t(b[at + 1]);
}

std::uint32_t be32(std::string_view b, std::size_t at)
{
    return (be16(b, at) << 16) | be16(b, at + 2);
}

std::uint32_t le16(std::string_view b, std::size_t at)
{
    return std::uint8_t(b[at]) | (std::uint32_t(std::uint8_t(b[at + 1])) << 8);
}

std::uint32_t le32(std::string_view b, std::size_t at)
{
    return le16(b, at) | (le16(b, at + 2) << 16);
}

double dpiFromPerMetre(std::uint32_t perMetre)
{
    return perMetre > 0 ? perMetre * 0.0254 : 96.0;
}

std::optional<ImageInfo> jpegInfo(std::string_view b)
{
    ImageInfo info{ImageFormat::Jpeg};
    std::size_t pos = 2;
    while (pos + 4 <= b.size()) {
        if (std::uint8_t(b[pos]) != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = std::uint8_t(b[pos + 1]);
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            pos += 2;
            continue;
        }
        const std::size_t length = be16(b, pos + 2);
        const std::size_t data = pos + 4;
        if (length < 2 || data + length - 2 > b.size())
            return std::nullopt;
        if (marker == 0xE0 && length >= 14 && b.substr(data, 5) == std::string_view("JFIF\0", 5)) {
            const int units = std::uint8_t(b[data + 7]);
            const double x = be16(b, data + 8);
            const double y = be16(b, data + 10);
            if (units == 1 && x > 0 && y > 0)
                info.dpiX = x, info.dpiY = y;
            else if (units == 2 && x > 0 && y > 0)
                info.dpiX = x * 2.54, info.dpiY = y * 2.54;
        }
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && length >= 7) {
            info.height = static_cast<int>(be16(b, data + 1));
            info.width = static_cast<int>(be16(b, data + 3));
            return info;
        }
        if (marker == 0xDA)  // scan data follows; no frame header came before it
            return std::nullopt;
        pos = data + length - 2;
    }
    return std::nullopt;
}

std::optional<ImageInfo> pngInfo(std::string_view b)
{
    if (b.size() < 24 || b.substr(12, 4) != "IHDR")
        return std::nullopt;
    ImageInfo info{ImageFormat::Png};
    const std::uint32_t w = be32(b, 16), h = be32(b, 20);
    if (w > 0x7fffffff || h > 0x7fffffff)
        return std::nullopt;
    info.width = static_cast<int>(w);
    info.height = static_cast<int>(h);
    std::size_t pos = 8;
    while (pos + 8 <= b.size()) {
        const std::size_t length = be32(b, pos);
        const std::string_view type = b.substr(pos + 4, 4);
        if (type == "IDAT" || type == "IEND" || length > b.size())
            break;
        if (type == "pHYs" && length >= 9 && pos + 17 <= b.size() && b[pos + 16] == 1) {
            info.dpiX = dpiFromPerMetre(be32(b, pos + 8));
            info.dpiY = dpiFromPerMetre(be32(b, pos + 12));
        }
        pos += 12 + length;
    }
    return info;
}

std::optional<ImageInfo> bmpInfo(std::string_view b)
{
    if (b.size() < 26)
        return std::nullopt;
    ImageInfo info{ImageFormat::Bmp};
    const std::uint32_t headerSize = le32(b, 14);
    if (headerSize == 12) {
        info.width = static_cast<int>(le16(b, 18));
        info.height = static_cast<int>(le16(b, 20));
        return info;
    }
    if (headerSize < 40 || b.size() < 46)
        return std::nullopt;
    info.width = std::abs(static_cast<std::int32_t>(le32(b, 18)));
    // A negative height stores the rows top down.
    info.height = std::abs(static_cast<std::int32_t>(le32(b, 22)));
    info.dpiX = dpiFromPerMetre(le32(b, 38));
    info.dpiY = dpiFromPerMetre(le32(b, 42));
    return info;
}

std::optional<ImageInfo> gifInfo(std::string_view b)
{
    if (b.size() < 10)
        return std::nullopt;
    ImageInfo info{ImageFormat::Gif};
    info.width = static_cast<int>(le16(b, 6));
    info.height = static_cast<int>(le16(b, 8));
    return info;
}

} // namespace

std::optional<ImageInfo> readImageInfo(std::string_view b)
{
    std::optional<ImageInfo> info;
    if (b.size() >= 3 && b.substr(0, 3) == "\xFF\xD8\xFF")
        info = jpegInfo(b);
    else if (b.size() >= 8 && b.substr(0, 8) == "\x89PNG\r\n\x1A\n")
        info = pngInfo(b);
    else if (b.size() >= 2 && b.substr(0, 2) == "BM")
        info = bmpInfo(b);
    else if (b.size() >= 6 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a"))
        info = gifInfo(b);
    if (!info || info->width <= 0 || info->height <= 0)
        return std::nullopt;
    return info;
}

std::string_view imageExtension(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Jpeg:
        return "jpeg";
    case ImageFormat::Png:
        return "png";
    case ImageFormat::Bmp:
        return "bmp";
    case ImageFormat::Gif:
        return "gif";
    }
    return {};
}

std::string_view imageContentType(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Jpeg:
        return "image/jpeg";
    case ImageFormat::Png:
        return "image/png";
    case ImageFormat::Bmp:
        return "image/bmp";
    case ImageFormat::Gif:
        return "image/gif";
    }
    return {};
}

double naturalWidthPoints(const ImageInfo& info)
{
    return info.width * 72.0 / info.dpiX;
}

double naturalHeightPoints(const ImageInfo& info)
{
    return info.height * 72.0 / info.dpiY;
}

} // namespace ppt::model
