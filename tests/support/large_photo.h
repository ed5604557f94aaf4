// A photo as a camera takes it, for the tests and benchmarks of pictures:
// 6000 x 4000, colours changing across it and grain in every pixel, so that
// it compresses no better than a real one.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <string>

namespace quotexa::test_support {

// The photo's JPEG bytes (quality 90); empty when it could not be encoded.
inline std::string LargeJpegBytes() {
    QImage photo(6000, 4000, QImage::Format_RGB32);
    std::uint32_t grain = 12345;
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            grain = grain * 1664525u + 1013904223u;
            const int noise = static_cast<int>(grain >> 28);
            line[x] = qRgb(x * 239 / photo.width() + noise, y * 239 / photo.height() + noise,
                           (x + y) * 239 / (photo.width() + photo.height()) + noise);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!photo.save(&buffer, "JPEG", 90)) return {};
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace quotexa::test_support
