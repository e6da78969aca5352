#include "tools/testkit/hostile_pictures.h"

#include "tools/testkit/picture_bytes.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cstdio> // jpeglib.h uses FILE and size_t without including what declares them
#include <functional>
#include <jpeglib.h>
#include <vector>

namespace testkit {

namespace {

// A JPEG written by libjpeg itself, for what Qt's writer cannot make: scan scripts of our own,
// CMYK. `pixel` gives each pixel's components (3 for RGB, 4 for CMYK).
QByteArray libjpegFile(QSize size, int components,
                       const std::function<void(int x, int y, JSAMPLE* out)>& pixel,
                       const std::function<void(jpeg_compress_struct&)>& configure = {})
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = components;
    info.in_color_space = components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    if (configure)
        configure(info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(size.width() * components));
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < size.width(); ++x)
            pixel(x, int(info.next_scanline), &row[size_t(x * components)]);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(length));
    free(buffer);
    return bytes;
}

QByteArray rgbJpeg(const QImage& picture,
                   const std::function<void(jpeg_compress_struct&)>& configure)
{
    return libjpegFile(
        picture.size(), 3,
        [&picture](int x, int y, JSAMPLE* out) {
            const QRgb p = picture.pixel(x, y);
            out[0] = JSAMPLE(qRed(p));
            out[1] = JSAMPLE(qGreen(p));
            out[2] = JSAMPLE(qBlue(p));
        },
        configure);
}

// Sets the height and width of the frame header that starts with the marker `sof`.
QByteArray claiming(QByteArray jpeg, char sof, QSize claimed)
{
    const qsizetype at = jpeg.indexOf(QByteArray("\xff") + sof);
    if (at < 0)
        qFatal("no frame header 0xff%02x", static_cast<unsigned char>(sof));
    jpeg[at + 5] = char(claimed.height() >> 8);
    jpeg[at + 6] = char(claimed.height() & 0xff);
    jpeg[at + 7] = char(claimed.width() >> 8);
    jpeg[at + 8] = char(claimed.width() & 0xff);
    return jpeg;
}

} // namespace

QImage noise(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = random.generate() | 0xff000000;
    }
    return image;
}

QByteArray progressiveJpeg(QSize size, quint32 seed)
{
    return rgbJpeg(noise(size, seed),
                   [](jpeg_compress_struct& info) { jpeg_simple_progression(&info); });
}

QImage grainy(QSize size, QColor colour, int grain, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    const int span = 2 * grain + 1;
    const auto grained = [&](int component, quint32 byte) {
        return std::clamp(component - grain + int(byte % quint32(span)), 0, 255);
    };
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const quint32 r = random.generate();
            line[x] =
                qRgb(grained(colour.red(), r & 0xff), grained(colour.green(), (r >> 8) & 0xff),
                     grained(colour.blue(), (r >> 16) & 0xff));
        }
    }
    return image;
}

QByteArray photographJpeg(QSize size, QColor colour, quint32 seed)
{
    return rgbJpeg(grainy(size, colour, 64, seed), [](jpeg_compress_struct& info) {
        jpeg_set_quality(&info, 95, TRUE);
        info.comp_info[0].h_samp_factor = 1;
        info.comp_info[0].v_samp_factor = 1;
        jpeg_simple_progression(&info);
    });
}

QByteArray progressiveClaiming(QSize claimed)
{
    return claiming(progressiveJpeg({16, 16}), '\xc2', claimed);
}

QByteArray baselineClaiming(QSize claimed)
{
    return claiming(encoded(noise({96, 64}), "JPEG"), '\xc0', claimed);
}

QByteArray manyScans(QSize size)
{
    std::vector<jpeg_scan_info> script;
    script.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
    for (int c = 0; c < 3; ++c)
        for (int k = 1; k < 64; ++k)
            script.push_back({1, {c, 0, 0, 0}, k, k, 0, 0});
    return rgbJpeg(noise(size), [&script](jpeg_compress_struct& info) {
        info.scan_info = script.data();
        info.num_scans = int(script.size());
    });
}

QByteArray cutJpegWithEnd()
{
    const QByteArray jpeg = encoded(noise({96, 64}), "JPEG");
    return jpeg.left(jpeg.size() * 6 / 10) + "\xff\xd9";
}

QByteArray twelveBitJpeg()
{
    QByteArray jpeg = encoded(noise({32, 32}), "JPEG");
    jpeg[jpeg.indexOf("\xff\xc0") + 4] = 12;
    return jpeg;
}

QByteArray sixteenBitPng(QSize size)
{
    QImage image(size, QImage::Format_RGBA64);
    image.fill(QColor(10, 200, 30));
    return encoded(image, "PNG");
}

QByteArray cmykJpeg(QSize size, int c, int m, int y, int k)
{
    return libjpegFile(size, 4, [=](int, int, JSAMPLE* out) {
        out[0] = JSAMPLE(c);
        out[1] = JSAMPLE(m);
        out[2] = JSAMPLE(y);
        out[3] = JSAMPLE(k);
    });
}

} // namespace testkit
