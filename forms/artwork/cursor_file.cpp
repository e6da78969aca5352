/*
 * Reads a cursor's hot spot straight from the bytes of a .cur file, checking only the directory
 * header and that one full entry follows it.
 */
#include "forms/artwork/cursor_file.h"

#include <QtEndian>

std::optional<QPoint> cursorHotSpot(const QByteArray& file)
{
    // ICONDIR: reserved 0, type 2 (cursor), count; then 16-byte entries.
    constexpr qsizetype dirSize = 6;
    constexpr qsizetype entrySize = 16;
    if (file.size() < dirSize + entrySize)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    if (qFromLittleEndian<quint16>(bytes) != 0 || qFromLittleEndian<quint16>(bytes + 2) != 2 ||
        qFromLittleEndian<quint16>(bytes + 4) == 0)
        return std::nullopt;
    const uchar* entry = bytes + dirSize;
    // Bytes 4 and 6 of the first entry hold x, then y.
    return QPoint(qFromLittleEndian<quint16>(entry + 4), qFromLittleEndian<quint16>(entry + 6));
}
