#pragma once
// What the engine needs to know of a picture file before it goes into a presentation: its
// format (the ones PowerPoint and LibreOffice both show: JPEG, PNG, BMP, GIF), its size in
// pixels and its resolution, from which its natural size on a slide follows. Only the
// file's header is read; the picture is stored as it is.

#include <optional>
#include <string_view>

namespace ppt::model {

enum class ImageFormat { Jpeg, Png, Bmp, Gif };

struct ImageInfo {
    ImageFormat format;
    int width = 0;   // pixels
    int height = 0;
    double dpiX = 96; // 96 when the file states none
    double dpiY = 96;
};

// nullopt for bytes that are none of the formats, or whose header gives no usable size.
std::optional<ImageInfo> readImageInfo(std::string_view bytes);

// "jpeg", "png", "bmp", "gif": the extension of a stored picture part.
std::string_view imageExtension(ImageFormat format);
std::string_view imageContentType(ImageFormat format);

// The natural size in points (pixels at the picture's resolution).
double naturalWidthPoints(const ImageInfo& info);
double naturalHeightPoints(const ImageInfo& info);

} // namespace ppt::model
