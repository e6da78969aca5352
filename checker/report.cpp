#include "checker/report.h"

#include "content/printable_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <set>

namespace dmo_check {

QString severityName(Severity severity)
{
    return severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

namespace {

QString count(int n, const char* one, const char* many)
{
    return QString::number(n) + u' ' + QString::fromLatin1(n == 1 ? one : many);
}

QString groupSummary(Group group, int members)
{
    switch (group) {
    case Group::PictureLetterCase:
        return QStringLiteral("%1 picture names differ in letter case from their files in "
                              "tvpics/, this one the first: the program finds the files, but the "
                              "names should match; rename them to the script's spelling "
                              "(--verbose lists each)")
            .arg(members);
    case Group::None:
        break;
    }
    return {};
}

QString findingLine(const Output& output, const Finding& f, const QString& message)
{
    return printableText(location(output.folder, f)) + QStringLiteral(": ") +
           severityName(f.severity) + QStringLiteral(": ") + printableText(message) + u'\n';
}

} // namespace

QString shownPath(const QString& folder, const QString& file)
{
    if (folder.isEmpty())
        return file.isEmpty() ? QStringLiteral(".") : file;
    if (file.isEmpty() || folder.endsWith(u'/'))
        return folder + file;
    return folder + u'/' + file;
}

QString location(const QString& folder, const Finding& finding)
{
    QString out = shownPath(folder, finding.file);
    if (finding.line > 0)
        out += u':' + QString::number(finding.line);
    return out;
}

QString textReport(const Report& report, const Output& output)
{
    std::map<Group, int> members;
    for (const Finding& f : report.findings)
        ++members[f.group];
    std::set<Group> summedUp;

    QString out;
    for (const Finding& f : report.findings) {
        const int alike = members[f.group];
        if (output.verbose || f.group == Group::None || alike <= summedUpAbove)
            out += findingLine(output, f, f.message);
        else if (summedUp.insert(f.group).second)
            out += findingLine(output, f, groupSummary(f.group, alike));
    }
    if (!report.findings.empty())
        out += u'\n';

    if (!report.modules.empty()) {
        out += QStringLiteral("Module        Script      Slides  Minutes\n");
        for (const ModuleSummary& m : report.modules) {
            const QString name =
                m.module == 0 ? QStringLiteral("Gesamte Demo") : QString::number(m.module);
            out += name.leftJustified(14) + m.script.leftJustified(10) +
                   QString::number(m.slides).rightJustified(8) +
                   QString::number(m.minutes).rightJustified(9) + u'\n';
        }
        out += u'\n';
    }

    const int errors = report.errors();
    const int warnings = report.warnings();
    if (errors == 0 && warnings == 0)
        out += QStringLiteral("No mistakes found.\n");
    else
        out += count(errors, "error", "errors") + QStringLiteral(", ") +
               count(warnings, "warning", "warnings") + QStringLiteral(".\n");
    return out;
}

QByteArray jsonReport(const Report& report, const Output& output)
{
    QJsonArray findings;
    for (const Finding& f : report.findings) {
        findings.append(
            QJsonObject{{QStringLiteral("file"), f.file},
                        {QStringLiteral("path"), shownPath(output.folder, f.file)},
                        {QStringLiteral("line"), f.line > 0 ? QJsonValue(f.line) : QJsonValue()},
                        {QStringLiteral("severity"), severityName(f.severity)},
                        {QStringLiteral("message"), f.message}});
    }
    QJsonArray modules;
    for (const ModuleSummary& m : report.modules) {
        modules.append(QJsonObject{
            {QStringLiteral("module"), m.module},
            {QStringLiteral("script"), m.module == 0 ? QJsonValue() : QJsonValue(m.script)},
            {QStringLiteral("slides"), m.slides},
            {QStringLiteral("minutes"), m.minutes}});
    }
    const QJsonObject root{{QStringLiteral("findings"), findings},
                           {QStringLiteral("modules"), modules},
                           {QStringLiteral("errors"), report.errors()},
                           {QStringLiteral("warnings"), report.warnings()}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString unreadableText(const QString& directory, const Report& report)
{
    const QString why = report.findings.empty() ? QString() : report.findings.front().message;
    return QStringLiteral("dmo-check: \"%1\": %2\n")
        .arg(printableText(directory), printableText(why));
}

} // namespace dmo_check
