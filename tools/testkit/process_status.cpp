/*
 * Reads the kernel's status text for this process and returns the number after a named field.
 */
#include "tools/testkit/process_status.h"

#include <QByteArray>
#include <QFile>

namespace testkit {

long statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    // The colon keeps one name from matching a longer name that starts with it.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name)) {
            bool ok = false;
            // A line reads "VmHWM:   123456 kB"; trimming and splitting on spaces leaves 123456
            // first.
            const long kilobytes = line.mid(name.size()).trimmed().split(' ').value(0).toLong(&ok);
            return ok ? kilobytes : -1;
        }
    return -1;
}

} // namespace testkit
