// The README's table of the show's keys is the program's: every key the program binds has its
// row, every row names a key the program binds, and pressing each key in a running show does
// what its row says.

#include "forms/controls/face_button.h"
#include "show/transport_keys.h"
#include "support/demo_window.h"
#include "support/temp_app_dir.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The rows of the README's table "Keys during a show": key name → what it does.
QMap<QString, QString> readmeRows()
{
    QFile readme(TVDEMO_SOURCE_DIR "/README.md");
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype section = text.indexOf(QStringLiteral("## Keys during a show"));
    const qsizetype next = text.indexOf(QStringLiteral("\n## "), section + 1);
    QMap<QString, QString> rows;
    static const QRegularExpression row(QStringLiteral("^\\| (.+?) \\| (.+) \\|$"),
                                        QRegularExpression::MultilineOption);
    auto it = row.globalMatch(text.mid(section, next - section));
    while (it.hasNext()) {
        const auto match = it.next();
        if (match.captured(1) != QStringLiteral("key"))
            rows.insert(match.captured(1), match.captured(2));
    }
    return rows;
}

} // namespace

class TestReadmeKeys : public QObject {
    Q_OBJECT
private slots:
    void everyKeyIsDocumented();
    void everyKeyDoesWhatItsRowSays_data();
    void everyKeyDoesWhatItsRowSays();
};

void TestReadmeKeys::everyKeyIsDocumented()
{
    const QMap<QString, QString> rows = readmeRows();
    QVERIFY(!rows.isEmpty());
    QSet<QString> bound;
    for (const transport::Key& key : transport::keys()) {
        QVERIFY2(rows.contains(key.name), key.name);
        QCOMPARE(rows.value(key.name), QString::fromUtf8(key.description));
        bound.insert(key.name);
    }
    for (const QString& name : rows.keys())
        QVERIFY2(bound.contains(name), qPrintable(name + " is in the README only"));
}

void TestReadmeKeys::everyKeyDoesWhatItsRowSays_data()
{
    QTest::addColumn<int>("index");
    const auto keys = transport::keys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        QTest::newRow(keys[i].name) << static_cast<int>(i);
}

void TestReadmeKeys::everyKeyDoesWhatItsRowSays()
{
    QFETCH(int, index);
    const transport::Key& key = transport::keys()[static_cast<std::size_t>(index)];
    TempAppDir dir;
    dir.write("tv_1.dmo", "a.jpg,0,0,12,wahr,0,0,0,0,Eins\r\n"
                          "b.jpg,0,0,12,wahr,0,0,0,0,Zwei\r\n"
                          "c.jpg,0,0,12,wahr,0,0,0,0,Drei\r\n");
    DemoWindow w(dir.path());
    SlideShow& show = w.show();
    w.window().show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window()));
    show.selectModule(1);
    show.start();
    show.tick(); // on slide 2, so that back and forward both have somewhere to go

    const QKeyCombination pressed = key.sequence[0];
    QTest::keyClick(&w.window(), pressed.key(), pressed.keyboardModifiers());

    using transport::Operation;
    switch (key.operation) {
    case Operation::Pause: // its first press runs on at once
        QCOMPARE(show.stage().caption(), QString("Drei"));
        QCOMPARE(w.controls().transportButtons[0]->caption(), QString("STOP"));
        break;
    case Operation::Back:
        QCOMPARE(show.stage().caption(), QString("Eins"));
        QVERIFY(!show.transport().running());
        break;
    case Operation::Forward:
        QCOMPARE(show.stage().caption(), QString("Drei"));
        QVERIFY(show.transport().running());
        break;
    case Operation::Faster:
        QCOMPARE(show.transport().interval(), 8000);
        break;
    case Operation::Slower:
        QCOMPARE(show.transport().interval(), 12000);
        break;
    case Operation::Cancel:
        QCOMPARE(show.screen(), SlideShow::Screen::Menu);
        break;
    }
}

QTEST_MAIN(TestReadmeKeys)
#include "test_readme_keys.moc"
