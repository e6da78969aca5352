/*
 * Guesses from a field's text what kind of value it holds, for the costs of lining fields up, and
 * reads a single field back as the program would read it. programValues builds a record with only
 * that field set, turns it into a playlist line through script_reader and parses it with
 * SlideValues::fromPlaylistLine, so the picture name, font size and bold flag come out as the
 * program makes them.
 */
#include "checker/field_kinds.h"

#include "content/script_reader.h"
#include "content/slide_values.h"

#include <QStringList>

namespace dmo_check {

namespace {

// The text after the last dot of the trimmed text, lowercased, when it is 1 to 5 letters or digits
// with at least one letter: "Bild.JPG" gives "jpg", "1.5" and ".jpg" give nothing.
QString extensionOf(QStringView text)
{
    const QStringView name = text.trimmed();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0)
        return {};
    const QStringView extension = name.mid(dot + 1);
    if (extension.isEmpty() || extension.size() > 5)
        return {};
    bool letter = false;
    for (QChar c : extension) {
        if (!c.isLetterOrNumber())
            return {};
        letter = letter || c.isLetter();
    }
    return letter ? extension.toString().toLower() : QString();
}

// The values of a record whose other fields are empty, read back as the program reads them.
SlideValues programValues(int index, QStringView field)
{
    script_reader::Record record{};
    record[static_cast<std::size_t>(index)] = field;
    return SlideValues::fromPlaylistLine(script_reader::playlistLine(1, record));
}

} // namespace

// An optional sign, then digits with at most one point and at least one digit: "-3.5", ".5" and
// "5." are numbers; "+", "1.2.3" and "1e3" are not.
bool isNumber(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            ++digits;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digits > 0;
}

bool isBoldWord(QStringView text)
{
    const QStringView word = text.trimmed();
    return word.compare(u"wahr", Qt::CaseInsensitive) == 0 ||
           word.compare(u"falsch", Qt::CaseInsensitive) == 0;
}

bool hasExtension(QStringView text)
{
    return !extensionOf(text).isEmpty();
}

bool hasPictureExtension(QStringView text)
{
    static const QStringList pictures = {
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jpe"),
        QStringLiteral("png"), QStringLiteral("bmp"),  QStringLiteral("gif"),
        QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("webp"),
        QStringLiteral("ico"), QStringLiteral("pcx"),  QStringLiteral("wmf"),
        QStringLiteral("ppm"), QStringLiteral("pgm"),  QStringLiteral("pbm"),
        QStringLiteral("xpm"), QStringLiteral("svg")};
    // An empty extension, from text with none, is not in the list.
    return pictures.contains(extensionOf(text));
}

QString programPictureName(QStringView field)
{
    // Places 0, 3 and 4 are the picture name, font size and bold flag.
    return programValues(0, field).pictureName;
}

double programFontSize(QStringView field)
{
    return programValues(3, field).fontSize;
}

bool programBold(QStringView field)
{
    return programValues(4, field).bold;
}

} // namespace dmo_check
