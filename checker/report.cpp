/*
 * Turns a Report into text for a person, JSON for a tool, a list of every kind of finding, or the
 * one line for a folder that cannot be read. The text report first counts the findings of each
 * code. Then, in verbose mode, for a kind without a summary, or for at most summedUpAbove alike
 * findings, it writes each finding on its own line. Otherwise it writes the summary once, where
 * the first of them stands. JSON lists every finding. Both formats build paths with shownPath and
 * take the totals from Report.
 */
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
    // Every severity other than Error is named "warning".
    return severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

namespace {

// "1 error", "0 errors", "2 errors": only exactly one takes the singular.
QString count(int n, const char* one, const char* many)
{
    return QString::number(n) + u' ' + QString::fromLatin1(n == 1 ? one : many);
}

QString findingLine(const Output& output, const Finding& f, const QString& message)
{
    // Location and message are passed through printableText; the code name and severity are fixed
    // text and are not.
    return printableText(location(output.folder, f)) + QStringLiteral(": ") +
           severityName(f.severity) + QStringLiteral(" [") + codeName(f.code) +
           QStringLiteral("]: ") + printableText(message) + u'\n';
}

} // namespace

// ("", "") gives "."; ("", "tv_1.dmo") gives "tv_1.dmo"; ("demo", "") gives "demo"; ("demo/", "x")
// and ("demo", "x") both give "demo/x".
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
    // A line of zero or less marks a finding about a whole file and is left out.
    if (finding.line > 0)
        out += u':' + QString::number(finding.line);
    return out;
}

QString textReport(const Report& report, const Output& output)
{
    // Counted over all findings before any is written, so the summary line can give the total
    // where the first of the group stands.
    std::map<Code, int> alikeOf;
    for (const Finding& f : report.findings)
        ++alikeOf[f.code];
    std::set<Code> summedUp;

    QString out;
    for (const Finding& f : report.findings) {
        const char* summary = kindOf(f.code).summary;
        const int alike = alikeOf[f.code];
        // With summedUpAbove at 3, three alike findings are still listed one by one, and four
        // become one summary line whose "%1" is replaced by 4.
        if (output.verbose || !summary || alike <= summedUpAbove)
            out += findingLine(output, f, f.message);
        else if (summedUp.insert(f.code).second)
            out += findingLine(output, f, QString::fromUtf8(summary).arg(alike));
    }
    if (!report.findings.empty())
        out += u'\n';

    if (!report.modules.empty()) {
        out += QStringLiteral("Module        Script      Slides  Minutes\n");
        for (const ModuleSummary& m : report.modules) {
            // Module 0 stands for the whole demo.
            const QString name =
                m.module == 0 ? QStringLiteral("Gesamte Demo") : QString::number(m.module);
            // The widths 14, 10, 8 and 9 line up with the header; a longer name or script is not
            // cut and pushes the columns after it to the right.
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
        // The line is null where the text report would omit it.
        findings.append(
            QJsonObject{{QStringLiteral("code"), codeName(f.code)},
                        {QStringLiteral("file"), f.file},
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

QString codesText()
{
    // The widest name plus two spaces sets the first column, so every severity starts in the same
    // column.
    qsizetype width = 0;
    for (const FindingKind& kind : findingKinds())
        width = std::max(width, qsizetype(qstrlen(kind.name)));
    QString out;
    for (const FindingKind& kind : findingKinds())
        out += QString::fromLatin1(kind.name).leftJustified(width + 2) +
               severityName(kind.severity).leftJustified(9) + QString::fromUtf8(kind.description) +
               u'\n';
    return out;
}

QString unreadableText(const QString& directory, const Report& report)
{
    // The reason is the message of the first finding, or empty when the report holds none.
    const QString why = report.findings.empty() ? QString() : report.findings.front().message;
    return QStringLiteral("dmo-check: \"%1\": %2\n")
        .arg(printableText(directory), printableText(why));
}

} // namespace dmo_check
