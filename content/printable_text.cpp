/*
 * Copies text one UTF-16 unit at a time and turns each character that would act on a terminal into
 * an escape.
 */
#include "content/printable_text.h"

QString printableText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Each half of a surrogate pair has category Other_Surrogate, falls to the default branch and
    // is copied, so pairs stay whole.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t') {
            out += QStringLiteral("\\t");
        } else if (u == u'\r') {
            out += QStringLiteral("\\r");
        } else if (u == u'\n') {
            out += QStringLiteral("\\n");
        } else {
            switch (c.category()) {
            case QChar::Other_Control:
            case QChar::Other_Format:
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph:
                out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QChar(u'0'));
                break;
            default:
                out += c;
            }
        }
    }
    return out;
}
